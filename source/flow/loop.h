// The frame loop's state and the frame's input, shared by the menus, the placement and the
// battle. Everything here is used on the frame loop's thread only.
#pragma once
#include "types.h"
#include "wpad.h"

struct LoopState {
  bool isgamemenu;    // the main menu is the active screen (false: the game screen)
  bool isingamemenu;  // the in-game menu is open over the game screen
  bool issound;       // clips are started only while this is true
  bool isready;       // all five human ships are placed: the battle runs
  bool horvert;       // orientation of the next ship to place (true: to the right)
  bool playerturn;    // the human's turn to fire (false: the computer's turn is pending)
  int whowon;         // 0 undecided, 1 the human won, 2 the computer won
  int intcount;       // frames counted since the human's last shot
  bool blexit;        // an exit entry was pressed in this frame
  int xpoint;         // left edge of cell (0, 0) of the grid walked in this frame
};

extern LoopState loop;

// Buttons that went down in this frame, and the remote's record of this frame.
extern u32 wpaddown;
extern WPADData *wPad;
