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
// HELD is "-" for no button, button names joined by "+" (A, B, 1, 2, HOME, e.g. "A+B" or
// "1+A"), or a number (decimal or 0x hex) of WPAD_BUTTON_* bits. VALID is 0 or 1; X, Y and
// ANGLE (default 0) are numbers; "*COUNT" repeats the line COUNT times. Blank lines and
// text from "#" to the end of a line are ignored. Example: "A 1 320 240" then
// "- 1 320 240 *59" holds A for one frame over the centre and waits there for 59 more.
// ARROW is Left, Right, Up or Down: an arrow key press in each of COUNT frames (step_x,
// step_y above).
//
// "@SECONDS,..." gives the clock's answers in that frame (whole seconds, at most 100, in
// the order the game reads the clock; see HeadlessInput::clock); such a line cannot repeat.
// Recordings of real play (BROADSIDE_RECORD) write it wherever the game read the clock and
// got something else than the last answer written, and write each button only in the
// frame it went down.
//
// A line that begins with a lower-case word is not a frame:
//
//   frames LIST   write these frames as PNG files (see BROADSIDE_FRAMES below)
//
// A script holds at most 1000000 frames; its file at most HEADLESS_MAX_SCRIPT_BYTES.

// Frames first to last, both included, counted from 0 as the frame files are.
struct HeadlessFrameRange {
  uint64_t first;
  uint64_t last;
};
using HeadlessFrameList = std::vector<HeadlessFrameRange>;

// A parsed script: each frame's input, and the frames its "frames" lines named.
struct HeadlessScript {
  std::vector<HeadlessInput> input;
  HeadlessFrameList write;
};

#define HEADLESS_MAX_SCRIPT_BYTES (64u << 20)

// Parse that text; false with a one-line reason (naming the line) on error, the script
// left alone. The reason quotes at most a short, printable part of a field.
bool HEADLESS_ParseInput(const std::string &text, HeadlessScript *script, std::string *error);
// Read and parse a script file (stopping at HEADLESS_MAX_SCRIPT_BYTES) and make it the
// script; false with a one-line reason on error. Unless a script was set before, the
// program's start loads the file named by the environment variable BROADSIDE_INPUT this
// way (a file that cannot be used ends the program with that line and status 1).
bool HEADLESS_LoadInputFile(const char *path, std::string *error);

// A list of frames, "N" or "FIRST-LAST" separated by commas or spaces (e.g. "0,12,40-45"),
// added to list; false with a reason, list left alone, on error.
bool HEADLESS_ParseFrameList(const std::string &text, HeadlessFrameList *list,
                             std::string *error);
// Whether the list holds the frame index.
bool HEADLESS_FrameListHas(const HeadlessFrameList &list, uint64_t index);

// The last frame shown: 640x480 pixels 0xAARRGGBB, rows packed, top row first, alpha 255.
// Black before the first frame.
const u32 *HEADLESS_Frame(void);
// Frames shown so far (calls of GPU_EndFrame).
uint64_t HEADLESS_FrameCount(void);

// Called at every shown frame with its index (0 for the first) and its pixels; an empty
// function removes it.
void HEADLESS_SetFrameHook(std::function<void(uint64_t index, const u32 *pixels)> hook);

// PNG files of frames. With BROADSIDE_FRAMES_DIR naming a folder in the environment, shown
// frames are written there as frame-NNNNN.png (NNNNN its index): all of them, or, when the
// environment variable BROADSIDE_FRAMES or the script's "frames" lines name frames, those
// alone. A file appears under its name only once it is whole (written under a temporary
// name, then renamed). The folder is checked at start-up; a folder that cannot be written,
// or a write that fails later, ends the run with one line on stderr and status 1. Encoding
// is deterministic and fast (zlib's fastest level, no filter): the same pixels give the
// same bytes.
//
// Encode width x height pixels 0xAARRGGBB as an RGBA PNG; false on failure.
bool HEADLESS_EncodePng(const u32 *pixels, int width, int height, std::vector<u8> *png);
// Write pixels (640x480) as a PNG file, under a temporary name then renamed to path;
// false with errno set on failure, nothing left under either name.
bool HEADLESS_WritePng(const char *path, const u32 *pixels);
// Read a PNG file written by HEADLESS_WritePng (or any 8-bit PNG) as 0xAARRGGBB pixels;
// false if it cannot be read.
bool HEADLESS_ReadPng(const char *path, std::vector<u32> *pixels, int *width, int *height);
