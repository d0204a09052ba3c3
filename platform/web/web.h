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
