// The main menu and the in-game menu: entries drawn idle, hovered or pressed under the
// pointer, and what choosing each one does.
#pragma once
#include "types.h"

// What choosing an entry does. MENU_NONE: the entry never reacts and has no hit box.
enum MenuChoice { MENU_NONE, MENU_SINGLEPLAYER, MENU_EXIT, MENU_SOUND, MENU_BACKTOMENU };

// One entry: an image at (kMenuLeft, top), kEntryWidth x kEntryHeight, its pictures when
// idle, with the pointer over it and in the frame A went down over it (nullptr: it keeps the
// idle one), and what choosing it does.
struct MenuEntry {
  int top;
  u8 **idle, **over, **pressed;
  MenuChoice choice;
};

// Top to bottom: single player, multiplayer (never reacts), exit, sound.
extern const MenuEntry mainmenuentries[4];
// Top to bottom: back to the main menu, exit, sound.
extern const MenuEntry ingamemenuentries[3];

// The main menu, as the active screen.
void mainmenu(void);
// The in-game menu, laid over the game screen while it is open.
void ingamemenu(void);
