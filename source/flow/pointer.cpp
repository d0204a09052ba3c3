// The pointer image and the pointer targets the platform's key step uses.
#include "pointer.h"

#include "gfx.h"
#include "layout.h"
#include "loop.h"
#include "menus.h"
#include "textures.h"
#include "wpad.h"

void drawpointer(void) {
  GFX_DrawImg(wPad->ir.x - 30, wPad->ir.y - 30, 60, 60, texPointer, wPad->ir.angle, 1, 1, 255);
}

bool pointeroncell(int gridleft, int x, int y) {
  const int x0 = cellleft(gridleft, x), y0 = celltop(y);
  return wPad->ir.valid && wPad->ir.x >= x0 && wPad->ir.x <= x0 + kCellSize && wPad->ir.y >= y0 &&
         wPad->ir.y <= y0 + kCellSize;
}

// The entries that react, for the keys to go from one to the next.
static u32 menutargets(const MenuEntry *entries, int count, WPADTarget *out) {
  u32 n = 0;
  for (int i = 0; i < count; i++) {
    if (entries[i].choice == MENU_NONE) continue;
    out[n++] = {kMenuLeft, static_cast<s16>(entries[i].top), kEntryWidth, kEntryHeight};
  }
  return n;
}

// The hundred cells of one grid, for the keys to roam a cell pitch at a time.
static u32 gridtargets(int gridleft, WPADTarget *out) {
  u32 n = 0;
  for (int x = 0; x < kGridCells; x++)
    for (int y = 0; y < kGridCells; y++)
      out[n++] = {static_cast<s16>(cellleft(gridleft, x)), static_cast<s16>(celltop(y)), kCellSize,
                  kCellSize};
  return n;
}

void handpointertargets(void) {
  static WPADTarget targets[kGridCells * kGridCells];
  if (loop.isgamemenu) {
    WPAD_SetPointerTargets(WPAD_CHAN_0, targets, menutargets(mainmenuentries, 4, targets), 0);
  } else if (loop.isingamemenu) {
    WPAD_SetPointerTargets(WPAD_CHAN_0, targets, menutargets(ingamemenuentries, 3, targets), 0);
  } else {
    const int gridleft = loop.isready ? kComputerGridLeft : kHumanGridLeft;
    WPAD_SetPointerTargets(WPAD_CHAN_0, targets, gridtargets(gridleft, targets), kCellPitch);
  }
}
