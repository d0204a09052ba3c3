// What each backend implements for the shared platform code, and what it may call there.
#pragma once
#include <stddef.h>

#include <string>

#include "types.h"
#include "wpad.h"

// What the backend saw since the previous read. Edges are worked out from it in wpad.cpp.
struct BackendInput {
  u32 held;     // buttons down right now (WPAD_BUTTON_* bits)
  u32 pressed;  // buttons that went down since the previous read, even if already released
  int valid;    // the pointer is over the picture
  f32 x;        // pointer position in the 640x480 space; ignored while not valid
  f32 y;
  f32 angle;    // roll in degrees
};

// WPAD_ScanPads, once per frame: the current held buttons and pointer. The desktop takes
// the window's events here, its one place for them.
void BACKEND_ReadInput(BackendInput *input);

// A rectangle of the 640x480 frame: x0 <= x < x1 and y0 <= y < y1.
struct FrameRect {
  int x0, y0, x1, y1;
};

// GPU_EndFrame, once per frame: show the finished 640x480 frame (0xAARRGGBB, rows packed).
// changed lists count disjoint rectangles outside which the frame equals the one handed
// over last time (count 0: the same frame again). The desktop returns at the next 1/60 s
// tick; headless returns at once.
void BACKEND_ShowFrame(const u32 *pixels, const FrameRect *changed, int count);

// Recordings and replays of real play (record.cpp, clock.cpp).
//
// WPAD_ScanPads, for each frame the game goes on with: the record it made. With
// BROADSIDE_RECORD=FILE in the environment (looked at in the first frame, when the backend
// asked with RECORD_FromEnvironment) the frames are written there as a headless input
// script.
void RECORD_Frame(const WPADData &record);
// PLATFORM_Start: have the first frame look at BROADSIDE_RECORD.
void RECORD_FromEnvironment(void);
// record.cpp, once, when the recording cannot be written (it has said so on stderr and
// stops recording, its file holding whole lines): headless ends the run with status 1, the
// desktop plays on.
void BACKEND_RecordingFailed(void);
// SYS_Seconds: each answer it gives, which the recording writes with its frame.
void RECORD_Clock(long seconds);
// The browser's entry, before the first frame: record in memory rather than to a file.
void RECORD_ToMemory(void);
// The recording in memory so far, its last scanned frame included (call it between frames,
// once that frame's clock reads are done). Empty unless RECORD_ToMemory was called.
const std::string &RECORD_Text(void);
// The headless replay, at each scan: the answers of the clock reads that follow, in turn.
// When they run out (or none are given) the clock keeps answering the last one given this
// way; before the first it answers as without a replay.
void CLOCK_Replay(const long *seconds, size_t count);

// Backends, first thing in VIDEO_Init: check BROADSIDE_CLOCK (anything but whole seconds in
// range ends the program with one line on stderr and status 1; without this call it is not
// looked at), have the first frame look at BROADSIDE_RECORD, and catch SIGINT, SIGTERM and
// SIGHUP so that they end the program through its exit sequence at the end of the frame,
// as closing the window does; a file size limit fails writes rather than killing.
void PLATFORM_Start(void);
// The signal that asked the program to end, 0 if none did.
int SYS_ExitSignal(void);
// A backend that sleeps until input: a descriptor that becomes readable when one of those
// signals came, to wait on beside its own (-1 if there is none).
int PLATFORM_ExitSignalFd(void);
