// What the browser backend's files share, and what the page's entry and the tests call.
#pragma once
#include <stdint.h>

#include "types.h"

// The page's entry, after each frame and each audio pull: run every thread that can run
// until all of them wait again (threads here are fibers that only run when the page's own
// context lets them).
void WEB_RunThreads(void);
// Tests: threads created and not yet joined.
int WEB_ThreadsAlive(void);

// The page's entry, after start-up: the pointer starts in the middle of the picture, as on
// the desktop, so the main menu shows it there before the mouse, a key or a finger moved it.
void WEB_PointerAtStart(void);

// The page's entry, once the game's exit sequence has run: stop the frame loop and the sound.
void WEB_GameEnded(void);
// Frames handed to the page so far (calls of GPU_EndFrame that were shown).
uint64_t WEB_FramesShown(void);

// A file of the program's that the page fetches beside it instead of the program carrying
// it: where the page finds it (a path beside the program) and the room it is written into.
struct WEB_File {
  const char *path;
  const unsigned char *bytes;
  u32 size;
};
// The page's entry, before start-up: the files that arrive after the program, in the
// order the page asks for them. Until the page says one has arrived, SYS_BytesHere is
// false for it.
void WEB_SetFiles(const WEB_File *const *files, int count);
// The page's entry: file number index (of those set) is written in.
void WEB_FileArrived(int index);
