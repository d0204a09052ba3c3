// Moving the pointer with keys: one cell pitch per press, onto the middle of a grid's cell.
#pragma once
#include "types.h"

// Where the pointer goes when it is moved by keys before anything else has placed it: the
// middle of the picture.
#define POINTER_START_X 320.0f
#define POINTER_START_Y 240.0f

// A backend, for an arrow key press (dx, dy each -1, 0 or 1): move (x, y) by one cell pitch
// (27 pixels) of the 640x480 space, kept on the picture. If it then lies within either
// 10x10 grid (its cells and the gaps between them), it lands on the middle of the nearest
// cell of that grid, so repeated presses step from cell to cell.
void POINTER_StepByCell(f32 *x, f32 *y, int dx, int dy);
