// Video start-up. The frame itself belongs to the graphics processor stand-in (gpu.h).
#pragma once
#include "types.h"

// Called once by main at start-up, before the 2D kit sets up its drawing space.
// The desktop backend opens its window here.
void VIDEO_Init(void);

// Called once by main after VIDEO_Init: the player's help card, width x height pixels of
// bytes R, G, B, A (straight alpha, rows packed, top row first), kept until the program
// ends. The desktop shows it over the picture while F1 is toggled on; other backends
// ignore it.
void VIDEO_SetHelp(const u8 *rgba, u32 width, u32 height);

// main, once per frame before the frame is rendered: the line telling the player what is
// happening, plain UTF-8 text (copied). Backends act only when it changes: the desktop
// shows it under the picture, the page in its live line, headless runs write it to the
// file BROADSIDE_STATUS names.
void VIDEO_SetStatus(const char *text);

// main, once per frame: the help card covers the picture (the desktop's F1); false where
// the platform shows no help of its own.
bool VIDEO_HelpShown(void);

// main, once per frame before GFX_Render: true when the next frame cannot differ from this
// one unless input comes (no button went down in it, nothing is left to be heard, nothing
// is being counted). The desktop and the page then sleep until input instead of ticking on;
// headless never sleeps.
void VIDEO_SetQuiet(bool quiet);

// One glyph of the status line's font: its box in the sheet, drawn for one picture scale.
struct VIDEO_Glyph {
  u32 code;                 // the character, a Unicode code point
  u16 scale;                // the whole picture scale it is drawn for
  u16 x, y, width, height;  // its box in the sheet
  u16 pen;                  // the pen starts this far into the box...
  u16 advance;              // ...and moves on this far
};

// The status line's font: a sheet of width x height pixels, 4 bytes each (R, G, B, A,
// straight alpha, rows packed), and its glyphs; all kept until the program ends.
struct VIDEO_Font {
  const u8 *rgba;
  u32 width, height;
  const VIDEO_Glyph *glyphs;
  u32 count;
  u32 line_height;  // the line's height at picture scale 1, s times as much at scale s
  u32 plain_foot;   // rows at the picture's foot (at scale 1) that every screen leaves
                    // plain black: the line may lie over them where no band fits beside
};

// main, once before start-up (before VIDEO_Init): the font the desktop draws the status
// line with, under the picture. Other backends ignore it.
void VIDEO_SetStatusFont(const VIDEO_Font *font);
