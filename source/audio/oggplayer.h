// The clip player: one Ogg Vorbis clip at a time from memory, decoded on its own thread.
#pragma once

// The game, to play a clip: a handle on size bytes at ogg, or -1 when all four are taken.
// The player releases the handle when the clip ends, is stopped or fails to open.
int mem_open(const char *ogg, int size);
// The game: stop any clip playing (as StopOgg), then play the clip behind fd once from its
// start. time_pos and mode are 0. Returns 0 once it plays; -1 for a bad handle, data that
// is not Ogg Vorbis, or no thread.
// Reach it by direct calls only. In the browser the clip's thread starts on a stack switch,
// which works only along calls Asyncify rewrote, and of the calls through a function
// pointer it rewrites none but those web/CMakeLists.txt names: a pointer call on the way
// here stops the browser build at that moment (the browser test web/e2e/clips.test.js takes
// every way the game starts a clip).
int PlayOgg(int fd, int time_pos, int mode);
// The game: silence the clip at once; returns after the player's thread has ended.
// Harmless with nothing playing.
void StopOgg(void);
