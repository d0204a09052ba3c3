// The headless backend's controls for tests, tools and benchmarks: scripted input, the
// finished frames, and PNG files of them.
#pragma once
#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "gpu.h"
#include "input_script.h"
#include "types.h"

// The input script: WPAD_ScanPads takes one record per call. When the script has run out,
// the scan that finds no record asks the program to end (SYS_RequestExit) and from then on
// reports nothing held and the last pointer, so a scripted run ends by itself. Without any
// script nothing is held, the pointer is not valid and no end is asked for.
//
// Replace the script; the next scan takes its first record.
void HEADLESS_SetInput(const std::vector<ScriptFrame> &script);

// The script's text form is in input_script.h.
//
// Read and parse a script file (stopping at SCRIPT_MAX_BYTES) and make it the
// script; false with a one-line reason on error. Unless a script was set before, the
// program's start loads the file named by the environment variable BROADSIDE_INPUT this
// way (a file that cannot be used ends the program with that line and status 1).
bool HEADLESS_LoadInputFile(const char *path, std::string *error);

// The last frame shown: 640x480 pixels 0xAARRGGBB, rows packed, top row first, alpha 255.
// Black before the first frame.
const u32 *HEADLESS_Frame(void);
// Frames shown so far (calls of GPU_EndFrame).
uint64_t HEADLESS_FrameCount(void);

// What the game said of the last frame through VIDEO_SetQuiet: the next cannot differ from
// it without input. Headless runs every frame all the same.
bool HEADLESS_Quiet(void);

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
