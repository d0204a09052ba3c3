// The battle's two steps: the human's shot at the cell under the pointer, and the computer's
// answer after its pause.
#include "battle.h"

#include "computer.h"
#include "fleet.h"
#include "gfx.h"
#include "layout.h"
#include "loop.h"
#include "sound.h"
#include "textures.h"

void firingstep(int x, int y) {
  const int over = kCellSize + 2 * kOverMargin;
  GFX_DrawImg(cellleft(kComputerGridLeft, x) - kOverMargin, celltop(y) - kOverMargin, over, over,
              texOver, 0, 1, 1, 255);
  if (!(wpaddown & WPAD_BUTTON_A)) return;
  int32_t &cell = oponent[x][y];
  if (cell == CELL_WATER) {
    cell = CELL_MISS;
    playertry++;
    playclip(CLIP_SPLASH);
    loop.intcount = 0;
    loop.playerturn = false;
  } else if (cell == CELL_SHIP) {
    cell = CELL_HIT;
    playertry++;
    for (boat *b : computerfleet) checkshoot(b, x, y);
    if (fleetsunk(computerfleet)) {
      playclip(CLIP_WIN);
      loop.whowon = 1;
    } else {
      playclip(CLIP_XPLODE);
    }
    loop.intcount = 0;
    loop.playerturn = false;
  }
  // A cell already fired at is no shot, but it still becomes the last one picked.
  playerlastx = x;
  playerlasty = y;
}

void computerturnstep(void) {
  // Frames 1 to 51 of the wait only count; the computer fires in the 52nd.
  if (loop.intcount <= 50) {
    loop.intcount++;
    return;
  }
  const bool isshoot = computershot();
  if (fleetsunk(humanfleet)) {
    loop.whowon = 2;
    playclip(CLIP_LOSE);
  } else {
    playclip(isshoot ? CLIP_XPLODE : CLIP_SPLASH);
  }
  loop.playerturn = true;
}
