// The audio DMA stand-in as the backends see it: they pull its output, it asks them to open
// the sound device.
#pragma once
#include <stdint.h>

#include "types.h"

// Output format of the DMA: interleaved left/right s16 frames at this rate.
#define DMA_SAMPLE_RATE 48000
// Stereo frames the desktop's sound device asks for at a time (21.3 ms). Each request wakes
// the device's thread, which is what keeping the output open costs while nothing plays: at
// this size about a quarter of what one DMA block a request (256 frames) cost, for at most
// 16 ms more before a clip is heard. The device stays open and running through silence:
// paused, SDL's thread still wakes as often to write silence itself; four times the request
// wakes it a quarter as often but delays each clip by up to 64 ms more (and changing it means
// reopening); closed, the next clip waits for the sound server to open it again.
#define DMA_DEVICE_FRAMES 1024

// Backends, from their audio side (the sound device's callback on the desktop, the frame
// tick headless): fill out with the next frames stereo frames. Plays the queued blocks one
// after another; each time a block starts, the registered callback runs on the caller's
// thread before this returns. Silence while the DMA is stopped or nothing was queued.
void DMA_Pull(s16 *out, u32 frames);
// Stereo frames played from queued blocks since the program started (silence while stopped
// does not count).
uint64_t DMA_FramesPlayed(void);

// Each backend: open the sound output that pulls from DMA_Pull, called once by AUDIO_Init;
// true when it will pull. A backend without a usable device leaves the DMA unpulled and
// returns false: the program runs silent.
bool DMA_OpenOutput(void);
