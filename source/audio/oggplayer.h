// The clip player: one Ogg Vorbis clip at a time from memory, decoded on its own thread.
#pragma once

// The game, to play a clip: a handle on size bytes at ogg, or -1 when all four are taken.
// The player releases the handle when the clip ends, is stopped or fails to open.
int mem_open(const char *ogg, int size);
// The game: stop any clip playing (as StopOgg), then play the clip behind fd once from its
// start. time_pos and mode are 0. Returns 0 once it plays; -1 for a bad handle, data that
// is not Ogg Vorbis, or no thread.
int PlayOgg(int fd, int time_pos, int mode);
// The game: silence the clip at once; returns after the player's thread has ended.
// Harmless with nothing playing.
void StopOgg(void);
