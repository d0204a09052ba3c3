// Moving the pointer with keys or a controller, over the targets the game handed down.
#pragma once
#include "types.h"
#include "wpad.h"

// Where the pointer goes when it is moved by keys before anything else has placed it: the
// middle of the picture.
#define POINTER_START_X 320.0f
#define POINTER_START_Y 240.0f

// What a press steps over: boxes and the roaming step, as WPAD_SetPointerTargets takes them.
struct PointerTargets {
  const WPADTarget *boxes;
  u32 count;
  u32 roam;
};

// One press in direction (dx, dy), each -1, 0 or 1, of the pointer at (x, y) over targets, as
// WPAD_SetPointerTargets describes. Without boxes and roaming it stays.
void POINTER_Step(const PointerTargets &targets, f32 *x, f32 *y, int dx, int dy);

// The targets of the last WPAD_SetPointerTargets call; none before the first.
PointerTargets POINTER_Targets(void);

// A backend, for an arrow key or a controller's step: POINTER_Step over POINTER_Targets.
void POINTER_StepByKey(f32 *x, f32 *y, int dx, int dy);
