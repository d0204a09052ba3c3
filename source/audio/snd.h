// The voice mixer over the audio DMA: 16-bit stereo at 48 kHz.
#pragma once
#include "types.h"

#define SND_RATE_48000 1

// main, once at start-up: 1 selects 48000 Hz. The output stays paused (silent) until
// SND_Pause(0).
void SND_Init(u32 rate);
// main: 0 lets the output run (silent while nothing plays); nonzero pauses it.
void SND_Pause(s32 paused);
// main, in the exit sequence after StopOgg: the output stops.
void SND_End(void);
