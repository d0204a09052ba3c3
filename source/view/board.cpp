// Drawing both sides' state over the board image.
#include "board.h"

#include "gfx.h"
#include "layout.h"
#include "textures.h"

// Pairs each of the human's ship records, in fleet order, with its image and the height that image
// is drawn at. drawplayer draws the ship images from this table.
const ShipImage humanships[5] = {{&playerCarrier, &texCarrierBoat, 132},
                                 {&playerBattleship, &texBattleshipBoat, 104},
                                 {&playerDestroyer, &texDestroyerBoat, 80},
                                 {&playerSubmarine, &texSubmarineBoat, 80},
                                 {&playerPatrol, &texPatrolBoat, 48}};

static void draw(const u8 *tex, f32 x, f32 y, u16 w, u16 h) {
  // Angle 0 here, where a horizontal ship passes 90 and is drawn turned.
  GFX_DrawImg(x, y, w, h, tex, 0, 1, 1, 255);
}

void drawletter(int num, int x, int y) {
  // Texture pointers are read through their addresses when drawn, so each call uses whatever image
  // each holds at that moment.
  u8 **const letters[10] = {&texA, &texB, &texC, &texD, &texE, &texF, &texG, &texH, &texI, &texJ};
  // A value outside 0..9 draws nothing: before the first shot the last shot is -1, so the status
  // line shows no letter or digit.
  if (num >= 0 && num <= 9) draw(*letters[num], x, y, 20, 20);
}

void drawnum(int num, int x, int y) {
  u8 **const digits[10] = {&tex0, &tex1, &tex2, &tex3, &tex4, &tex5, &tex6, &tex7, &tex8, &tex9};
  if (num >= 0 && num <= 9) draw(*digits[num], x, y, 20, 20);
}

void drawlight(boat *boatCarrier, boat *boatBattleship, boat *boatDestroyer, boat *boatSubmarine,
               boat *boatPatrol, int x) {
  boat *const fleet[5] = {boatCarrier, boatBattleship, boatDestroyer, boatSubmarine, boatPatrol};
  u8 **const lights[5] = {&texCarrierLight, &texBattleshipLight, &texDestroyerLight,
                          &texSubmarineLight, &texPatrolLight};
  // Ship k's light is drawn at x + kLightPitch * k, and only once that ship is sunk.
  for (int k = 0; k < 5; k++)
    if (hasdied(fleet[k])) draw(*lights[k], x + kLightPitch * k, kLightsTop, 16, 16);
}

// A side's status line: its last shot as row letter and column digit, and its shot count
// with leading zeros.
static void drawstatus(int lastx, int lasty, int tries, int letterx, int digitx, int countx) {
  drawletter(lasty, letterx, kStatusTop);
  drawnum(lastx, digitx, kStatusTop);
  // A count of 57 draws 0, 5, 7. From 1000 shots on, tries / 100 exceeds 9 and the hundreds digit
  // is left blank.
  drawnum(tries / 100, countx, kStatusTop);
  drawnum((tries / 10) % 10, countx + kCountPitch, kStatusTop);
  drawnum(tries % 10, countx + 2 * kCountPitch, kStatusTop);
}

void drawoponent(void) {
  for (int x = 0; x < kGridCells; x++)
    for (int y = 0; y < kGridCells; y++) {
      const f32 cx = cellleft(kComputerGridLeft, x), cy = celltop(y);
      // CELL_SHIP cells are not drawn here, so the computer's ships stay hidden.
      if (oponent[x][y] == CELL_MISS) draw(texMiss, cx, cy, kCellSize, kCellSize);
      if (oponent[x][y] == CELL_HIT) draw(texFire, cx, cy, kCellSize, kCellSize);
    }
  drawstatus(oponentlastx, oponentlasty, oponenttry, kComputerLetterLeft, kComputerDigitLeft,
             kComputerCountLeft);
}

void drawplayer(void) {
  for (int x = 0; x < kGridCells; x++)
    for (int y = 0; y < kGridCells; y++) {
      const f32 cx = cellleft(kHumanGridLeft, x), cy = celltop(y);
      if (player[x][y] == CELL_HIT) draw(texFire, cx, cy, kCellSize, kCellSize);
      if (player[x][y] == CELL_SHIP) draw(texBoat, cx, cy, kCellSize, kCellSize);
      if (player[x][y] == CELL_MISS) draw(texMiss, cx, cy, kCellSize, kCellSize);
    }
  for (const ShipImage &ship : humanships) {
    const boat &b = *ship.record;
    // Only ships the human has set down are drawn. The computer's records keep init false.
    if (!b.init) continue;
    const f32 x0 = cellleft(kHumanGridLeft, b.xpos), y0 = celltop(b.ypos);
    if (b.horvert) {
      // Turned a quarter clockwise about its centre, lying across the ship's cells.
      const f32 shift = kCellPitch / 2.0f * (b.boatlength - 1);
      GFX_DrawImg(x0 + shift, y0 - shift, 24, ship.height, *ship.texture, 90, 1, 1, 255);
    } else {
      draw(*ship.texture, x0, y0, 24, ship.height);
    }
  }
  drawstatus(playerlastx, playerlasty, playertry, kHumanLetterLeft, kHumanDigitLeft,
             kHumanCountLeft);
}
