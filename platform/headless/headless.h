// The headless backend's controls for tests, tools and benchmarks: scripted input, the
// finished frames, and PNG files of them.
#pragma once
#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "types.h"

#define HEADLESS_FRAME_WIDTH 640
#define HEADLESS_FRAME_HEIGHT 480

// What the remote reports in one frame: the buttons held (WPAD_BUTTON_* bits) and the
// pointer. A button counts as pressed in the first frame it is held. With step_x or step_y
// set the record is an arrow key pressed before this frame instead: the pointer takes one
// step that way from where it was (from the picture's middle if it was never valid) over
// the targets the game handed down, as the desktop's arrow keys move it, and is valid; the
// record's own pointer is not used and nothing is held.
struct HeadlessInput {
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

// The input script: WPAD_ScanPads takes one record per call. When the script has run out,
// the scan that finds no record asks the program to end (SYS_RequestExit) and from then on
// reports nothing held and the last pointer, so a scripted run ends by itself. Without any
// script nothing is held, the pointer is not valid and no end is asked for.
//
// Replace the script; the next scan takes its first record.
void HEADLESS_SetInput(const std::vector<HeadlessInput> &script);

// The script's text form, one frame per line:
//
//   HELD VALID X Y [ANGLE] [@SECONDS,...] [*COUNT]
//   ARROW [@SECONDS,...] [*COUNT]
//
// HELD is "-" for no button, button names joined by "+" (A, B, 1, 2, HOME, e.g. "A+B"),
// or a number (decimal or 0x hex) of WPAD_BUTTON_* bits. VALID is 0 or 1; X, Y and ANGLE
// (default 0) are numbers; "*COUNT" repeats the line COUNT times. Blank lines and text from
// "#" to the end of a line are ignored. Example: "A 1 320 240" then "- 1 320 240 *59" holds
// A for one frame over the centre and waits there for 59 more. ARROW is Left, Right, Up or
// Down: an arrow key press in each of COUNT frames (step_x, step_y above).
//
// "@SECONDS,..." gives the clock's answers in that frame (whole seconds, at most 100, in
// the order the game reads the clock; see HeadlessInput::clock); such a line cannot repeat.
// Recordings of real play (BROADSIDE_RECORD) write it wherever the game read the clock and
// got something else than the last answer written, and write each button only in the
// frame it went down.
//
// Parse that text; false with a one-line reason (naming the line) on error.
bool HEADLESS_ParseInput(const std::string &text, std::vector<HeadlessInput> *script,
                         std::string *error);
// Read and parse a script file and make it the script; false with a reason on error.
// Unless a script was set before, the first scan loads the file named by the environment
// variable BROADSIDE_INPUT this way (a file that cannot be used ends the program with a
// message on stderr and status 1).
bool HEADLESS_LoadInputFile(const char *path, std::string *error);

// The last frame shown: 640x480 pixels 0xAARRGGBB, rows packed, top row first, alpha 255.
// Black before the first frame.
const u32 *HEADLESS_Frame(void);
// Frames shown so far (calls of GPU_EndFrame).
uint64_t HEADLESS_FrameCount(void);

// Called at every shown frame with its index (0 for the first) and its pixels; an empty
// function removes it.
void HEADLESS_SetFrameHook(std::function<void(uint64_t index, const u32 *pixels)> hook);

// PNG files of frames. With BROADSIDE_FRAMES_DIR naming a folder in the environment, every
// shown frame is written there as frame-NNNNN.png (NNNNN its index). Encoding is
// deterministic: the same pixels give the same bytes.
//
// Encode width x height pixels 0xAARRGGBB as an RGBA PNG; false on failure.
bool HEADLESS_EncodePng(const u32 *pixels, int width, int height, std::vector<u8> *png);
// Write pixels (640x480) as a PNG file; false on failure.
bool HEADLESS_WritePng(const char *path, const u32 *pixels);
// Read a PNG file written by HEADLESS_WritePng (or any 8-bit PNG) as 0xAARRGGBB pixels;
// false if it cannot be read.
bool HEADLESS_ReadPng(const char *path, std::vector<u32> *pixels, int *width, int *height);
