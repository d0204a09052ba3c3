// Inside the audio kit: the clip stream that the player's thread feeds into the voice mixer.
#pragma once
#include <stddef.h>

#include "types.h"

// Output block: stereo frames the mixer hands to the DMA at a time (5.33 ms at 48 kHz).
#define MIX_BLOCK_FRAMES 256
// Stereo frames the stream holds between the player's thread and the mixer (341 ms).
#define MIX_STREAM_FRAMES 16384
// Length of the fade that ends a clip cut off before its end (4 ms).
#define MIX_FADE_FRAMES 192
// Longest the mixer, or a cut, waits for frames that a clip still owes before going on
// without them (milliseconds). It waits whenever the player's thread is behind (headless
// runs faster than real time, so that happens there); the bound only matters if that
// thread is starved. So a block's contents depend on the calls made and the blocks pulled,
// never on how fast the player's thread runs, unless it stalls for a whole second.
#define MIX_STARVE_WAIT_MS 1000

// PlayOgg, before the player's thread starts: a new clip begins with the next block mixed.
// Any earlier stream must have been cut.
void MIX_StreamBegin(void);
// The player's thread: append frames (interleaved stereo at 48 kHz), waiting for room
// while the stream is full. False once the stream was cut: the thread should give up.
bool MIX_StreamWrite(const s16 *frames, size_t count);
// The player's thread: the clip has no more frames; the mixer plays out what it holds.
void MIX_StreamEnd(void);
// StopOgg and PlayOgg: drop the clip. With fade, the frames that would have played next
// fade out over MIX_FADE_FRAMES; without, it stops dead (the output is stopped anyway).
void MIX_StreamCut(bool fade);
