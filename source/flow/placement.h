// Placing one of the human's ships.
#pragma once
#include "fleet.h"
#include "types.h"

// Preview playerBoat with its first cell at (x, y) of the grid whose cell (0, 0) is at
// (xpoint, ypoint), and set it down there when blPressA and it fits and covers no ship.
void userselection(boat *playerBoat, bool blPressA, bool horvert, const u8 *texImgBoat, int xpoint,
                   int ypoint, int x, int y, int width, int height, int boatheight);
// The ship, with its first cell at (x, y) of the human's grid and lying that way, is inside
// the grid and covers no ship already placed: A would set it down there.
bool shipfits(const boat *ship, bool horvert, int x, int y);
// The placement step for the cell (x, y) of the human's grid under the pointer.
void placementstep(int x, int y);
