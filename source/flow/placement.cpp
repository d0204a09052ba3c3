// Setting down the human's five ships: the ship to place follows the pointer, B turns it,
// A sets it down where it fits and covers no ship.
#include "placement.h"

#include "board.h"
#include "fleet.h"
#include "gfx.h"
#include "layout.h"
#include "loop.h"

// The ship of length n with its first cell at (x, y) lies inside the grid.
static bool inside(int n, bool horvert, int x, int y) {
  return (horvert ? x : y) <= kGridCells - n;
}

// Some cell of that ship, inside the grid, already holds a ship.
static bool coversship(int n, bool horvert, int x, int y) {
  for (int i = 0; i < n; i++)
    if (player[horvert ? x + i : x][horvert ? y : y + i] == CELL_SHIP) return true;
  return false;
}

bool shipfits(const boat *ship, bool horvert, int x, int y) {
  return inside(ship->boatlength, horvert, x, y) && !coversship(ship->boatlength, horvert, x, y);
}

void userselection(boat *playerBoat, bool blPressA, bool horvert, const u8 *texImgBoat, int xpoint,
                   int ypoint, int x, int y, int width, int height, int boatheight) {
  const int n = playerBoat->boatlength;
  if (!inside(n, horvert, x, y)) return;
  if (horvert) {
    // The picture is turned about its centre, so its corner lies half its length up and to
    // the right of the first cell; even lengths land on half pixels.
    const int h = boatheight / 2, r = boatheight % 2;
    f32 px, py;
    if (r == 1) {
      px = xpoint + kCellPitch * (x + h);
      py = ypoint + kCellPitch * (y - h);
    } else {
      px = static_cast<f32>(xpoint + kCellPitch * (x + h - 0.5));
      py = static_cast<f32>(ypoint + kCellPitch * (y - h + 0.5));
    }
    GFX_DrawImg(px, py, width, height, texImgBoat, 90, 1, 1, 255);
    if (!blPressA || coversship(n, horvert, x, y)) return;
    for (int i = 0; i < n; i++) player[x + i][y] = CELL_SHIP;
  } else {
    GFX_DrawImg(xpoint + kCellPitch * x, ypoint + kCellPitch * y, width, height, texImgBoat, 0, 1,
                1, 255);
    if (!blPressA || coversship(n, horvert, x, y)) return;
    for (int i = 0; i < n; i++) player[x][y + i] = CELL_SHIP;
  }
  playerBoat->xpos = x;
  playerBoat->ypos = y;
  playerBoat->horvert = horvert;
  playerBoat->init = true;
}

void placementstep(int x, int y) {
  if (wpaddown & WPAD_BUTTON_B) loop.horvert = horizontalorvertical(loop.horvert);
  for (const ShipImage &ship : humanships) {
    if (ship.record->init) continue;
    userselection(ship.record, (wpaddown & WPAD_BUTTON_A) != 0, loop.horvert, *ship.texture,
                  kHumanGridLeft, kGridTop, x, y, kCellSize, ship.height, ship.record->boatlength);
    return;
  }
  loop.isready = true;
}
