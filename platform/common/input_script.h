// Input scripts: the text form of what the remote reported, frame by frame. The recorder
// (record.cpp) writes it through SCRIPT_FrameLine and the headless backend reads it
// through SCRIPT_Parse, so this file is the format's one owner.
//
// One frame per line:
//
//   HELD VALID X Y [ANGLE] [@SECONDS,...] [*COUNT]
//   ARROW [@SECONDS,...] [*COUNT]
//
// HELD is "-" for no button, button names joined by "+" (A, B, 1, 2, HOME, e.g. "A+B" or
// "1+A"), or a number (decimal or 0x hex) of WPAD_BUTTON_* bits. VALID is 0 or 1; X, Y and
// ANGLE (default 0) are finite numbers; "*COUNT" repeats the line COUNT times. Blank lines
// and text from "#" to the end of a line are ignored. Example: "A 1 320 240" then
// "- 1 320 240 *59" holds A for one frame over the centre and waits there for 59 more.
// ARROW is Left, Right, Up or Down: an arrow key press in each of COUNT frames (step_x,
// step_y below).
//
// "@SECONDS,..." gives the clock's answers in that frame (whole seconds, at most 100, in
// the order the game reads the clock; see ScriptFrame::clock); such a line cannot repeat.
// Recordings of real play (BROADSIDE_RECORD) write it wherever the game read the clock and
// got something else than the last answer written, and write each button only in the
// frame it went down.
//
// A line that begins with a lower-case word is not a frame:
//
//   frames LIST   write these frames as PNG files (BROADSIDE_FRAMES in headless.h)
//
// A script holds at most 1000000 frames; its file at most SCRIPT_MAX_BYTES.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "types.h"

// What the remote reports in one frame: the buttons held (WPAD_BUTTON_* bits) and the
// pointer. A button counts as pressed in the first frame it is held. With step_x or step_y
// set the record is an arrow key pressed before this frame instead: the pointer takes one
// step that way from where it was (from the picture's middle if it was never valid) over
// the targets the game handed down, as the desktop's arrow keys move it, and is valid; the
// record's own pointer is not used and nothing is held.
struct ScriptFrame {
  u32 held;
  int valid;
  f32 x;
  f32 y;
  f32 angle;
  int step_x = 0;  // -1, 0 or 1
  int step_y = 0;
  // Replays of recorded play: what the clock reads after this frame's scan answer, in turn
  // (SYS_Seconds). After the last, and in frames with none, the clock keeps answering the
  // last answer given this way; before the first it answers as without a script.
  std::vector<long> clock = {};
};

// Frames first to last, both included, counted from 0 as the frame files are.
struct ScriptFrameRange {
  uint64_t first;
  uint64_t last;
};
using ScriptFrameList = std::vector<ScriptFrameRange>;

// A parsed script: each frame's input, and the frames its "frames" lines named.
struct InputScript {
  std::vector<ScriptFrame> input;
  ScriptFrameList write;
};

#define SCRIPT_MAX_BYTES (64u << 20)

// Parse that text; false with a one-line reason (naming the line) on error, the script
// left alone. The reason quotes at most a short, printable part of a field.
bool SCRIPT_Parse(const std::string &text, InputScript *script, std::string *error);

// A list of frames, "N" or "FIRST-LAST" separated by commas or spaces (e.g. "0,12,40-45"),
// added to list; false with a reason, list left alone, on error.
bool SCRIPT_ParseFrameList(const std::string &text, ScriptFrameList *list, std::string *error);
// Whether the list holds the frame index.
bool SCRIPT_FrameListHas(const ScriptFrameList &list, uint64_t index);

// The recorder, once per frame: that frame as one line, "\n" included, that SCRIPT_Parse
// reads back as the same frame (held, valid, x, y, angle and clock; no arrow, no repeat).
std::string SCRIPT_FrameLine(const ScriptFrame &frame);
