// The voice mixer over the audio DMA: 16-bit stereo at 48 kHz.
#pragma once
#include "types.h"

#define SND_RATE_48000 1
// Stereo frames the mixer hands the DMA at a time (5.33 ms at 48 kHz): a clip started by
// PlayOgg begins with the first block mixed after the call.
#define SND_BLOCK_FRAMES 256

// main, once at start-up: 1 selects 48000 Hz. The output stays paused (silent) until
// SND_Pause(0).
void SND_Init(u32 rate);
// main: 0 lets the output run (silent while nothing plays); nonzero pauses it.
void SND_Pause(s32 paused);
// main, once per frame: whether anything is still to be heard, a clip or the fade of one
// cut off, in the stream or in the blocks mixed from it and not yet played out. False
// while no sound output plays the blocks (no device): nothing queued is ever heard.
bool SND_Sounding(void);
// main, in the exit sequence after StopOgg: the output stops and any clip still in the
// stream is dropped (its player's thread gives up; StopOgg or the next PlayOgg joins it).
void SND_End(void);
