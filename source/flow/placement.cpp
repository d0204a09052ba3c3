// Setting down the human's five ships: the ship to place follows the pointer, B turns it,
// A sets it down where it fits and covers no ship.
#include "gfx.h"
#include "board.h"
#include "fleet.h"
#include "loop.h"
#include "placement.h"

void userselection(boat *playerBoat, bool blPressA, bool horvert, const u8 *texImgBoat, int xpoint,
                   int ypoint, int x, int y, int width, int height, int boatheight) {
  const int n = playerBoat->boatlength;
  if (horvert) {
    if (x > 10 - n) return;
    // The picture is turned about its centre, so its corner lies half its length up and to
    // the right of the first cell; even lengths land on half pixels.
    const int h = boatheight / 2, r = boatheight % 2;
    f32 px, py;
    if (r == 1) {
      px = xpoint + 27 * (x + h);
      py = ypoint + 27 * (y - h);
    } else {
      px = static_cast<f32>(xpoint + 27 * (x + h - 0.5));
      py = static_cast<f32>(ypoint + 27 * (y - h + 0.5));
    }
    GFX_DrawImg(px, py, width, height, texImgBoat, 90, 1, 1, 255);
    if (!blPressA) return;
    for (int i = 0; i < n; i++)
      if (player[x + i][y] == CELL_SHIP) return;
    for (int i = 0; i < n; i++) player[x + i][y] = CELL_SHIP;
  } else {
    if (y > 10 - n) return;
    GFX_DrawImg(xpoint + 27 * x, ypoint + 27 * y, width, height, texImgBoat, 0, 1, 1, 255);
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
    userselection(ship.record, (wpaddown & WPAD_BUTTON_A) != 0, loop.horvert, *ship.texture, 36,
                  124, x, y, 24, ship.height, ship.record->boatlength);
    return;
  }
  loop.isready = true;
}
