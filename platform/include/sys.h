// The system clock and the program's way out.
#pragma once

// The rules, at the start of every random ship placement: the current time in whole
// seconds. BROADSIDE_CLOCK (whole seconds) in the environment fixes it on the desktop and
// headless (read when the backend starts); tests may fix it with SYS_FixSeconds; a
// replayed recording gives the answers the recorded game got.
long SYS_Seconds(void);
// Tests: make SYS_Seconds return this value from now on.
void SYS_FixSeconds(long seconds);

// main, at the end of every frame: the user closed the desktop window (or the page), so
// the program ends through its normal exit sequence.
bool SYS_ExitRequested(void);
// Backends: ask the program to end at the end of the current frame.
void SYS_RequestExit(void);
// Tests: withdraw an exit request, as at program start, before starting the game again in
// the same process.
void SYS_ClearExitRequest(void);

// The kits, before reading a file built into the program (an image, a clip): whether its
// bytes are in memory yet. Always on the desktop; in the browser the page writes some of
// the program's files in after start-up, as they arrive.
bool SYS_BytesHere(const void *file);
