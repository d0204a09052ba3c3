// The main menu and the in-game menu.
#include "menus.h"

#include "game.h"
#include "gfx.h"
#include "layout.h"
#include "loop.h"
#include "pointer.h"
#include "textures.h"

static void draw(const u8 *tex, f32 x, f32 y, u16 w, u16 h) {
  GFX_DrawImg(x, y, w, h, tex, 0, 1, 1, 255);
}

static void drawentry(const u8 *tex, int top) { draw(tex, kMenuLeft, top, kEntryWidth, kEntryHeight); }

// Choosing is a plain switch rather than a call through a pointer kept in the table: a new
// game starts a clip, whose player thread the browser's backend can only start from code
// that reaches it by direct calls.
static void choose(MenuChoice choice) {
  switch (choice) {
    case MENU_SINGLEPLAYER:
      startnewgame();
      loop.isgamemenu = false;
      break;
    case MENU_EXIT:
      loop.blexit = true;
      break;
    case MENU_SOUND:
      // Only flips the sound: a clip that is playing goes on to its end.
      loop.issound = !loop.issound;
      break;
    case MENU_BACKTOMENU:
      // The game stays as it stood; only a new game leaves the main menu again.
      loop.isgamemenu = true;
      loop.isingamemenu = false;
      break;
    case MENU_NONE:
      break;
  }
}

const MenuEntry mainmenuentries[4] = {
    {kSinglePlayerTop, &texSinglePlayer_i, &texSinglePlayer_a, &texSinglePlayer_p,
     MENU_SINGLEPLAYER},
    {kMultiPlayerTop, &texMultiPlayer_i, nullptr, nullptr, MENU_NONE},
    {kMainExitTop, &texExitGame_i, &texExitGame_a, &texExitGame_p, MENU_EXIT},
    {kMainSoundTop, &texSound_i, &texSound_a, &texSound_a, MENU_SOUND},
};

// The in-game menu's sound entry keeps its idle picture in the frame it is chosen.
const MenuEntry ingamemenuentries[3] = {
    {kBackToMenuTop, &texBacktoMenu_i, &texBacktoMenu_a, &texBacktoMenu_p, MENU_BACKTOMENU},
    {kInGameExitTop, &texExitGame_i, &texExitGame_a, &texExitGame_p, MENU_EXIT},
    {kInGameSoundTop, &texSound_i, &texSound_a, nullptr, MENU_SOUND},
};

// A menu's backdrop and entries, idle, top to bottom; then, with the pointer valid and in
// the entries' column, every entry whose box holds it, in the same order: chosen when A went
// down (its pressed picture drawn first), hovered otherwise. Every entry is tested with the
// same pointer, also after one was chosen.
static void drawmenu(const u8 *backdrop, const MenuEntry *entries, int count) {
  draw(backdrop, 0, 0, 640, 480);
  for (int i = 0; i < count; i++) drawentry(*entries[i].idle, entries[i].top);
  loop.blexit = false;
  const f32 x = wPad->ir.x, y = wPad->ir.y;
  // Written as "inside", so that a point that is not a number is inside nothing.
  if (!wPad->ir.valid || !(x >= kMenuLeft && x <= kMenuLeft + kEntryWidth)) return;
  for (int i = 0; i < count; i++) {
    const MenuEntry &e = entries[i];
    if (e.choice == MENU_NONE || !(y >= e.top && y <= e.top + kEntryHeight)) continue;
    if (wpaddown & WPAD_BUTTON_A) {
      if (e.pressed) drawentry(*e.pressed, e.top);
      choose(e.choice);
    } else {
      drawentry(*e.over, e.top);
    }
  }
}

void mainmenu(void) {
  drawmenu(texGameMenu, mainmenuentries, 4);
  if (loop.issound) draw(texCheck, kMainCheckLeft, kMainCheckTop, 36, 36);
  // The main menu shows the pointer also while it is not valid, where it was last seen.
  drawpointer();
}

void ingamemenu(void) {
  drawmenu(texInGameMenu, ingamemenuentries, 3);
  // Without a valid pointer neither the tick nor the pointer is drawn.
  if (!wPad->ir.valid) return;
  if (loop.issound) draw(texCheck, kInGameCheckLeft, kInGameCheckTop, 36, 36);
  drawpointer();
}
