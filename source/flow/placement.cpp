// Setting down the human's five ships: the ship to place follows the pointer, B turns it,
// A sets it down where it fits and covers no ship.
#include "placement.h"

#include "board.h"
#include "fleet.h"
#include "gfx.h"
#include "layout.h"
#include "loop.h"

void userselection(boat *playerBoat, bool blPressA, bool horvert, const u8 *texImgBoat, int xpoint,
                   int ypoint, int x, int y, int width, int height, int boatheight) {
  const int n = playerBoat->boatlength;
  if (horvert) {
    if (x > kGridCells - n) return;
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
    if (!blPressA) return;
    for (int i = 0; i < n; i++)
      if (player[x + i][y] == CELL_SHIP) return;
    for (int i = 0; i < n; i++) player[x + i][y] = CELL_SHIP;
  } else {
    if (y > kGridCells - n) return;
    GFX_DrawImg(xpoint + kCellPitch * x, ypoint + kCellPitch * y, width, height, texImgBoat, 0, 1,
                1, 255);
    if (!blPressA) return;
    for (int i = 0; i < n; i++)
      if (player[x][y + i] == CELL_SHIP) return;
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
