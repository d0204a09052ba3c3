// Inside the audio kit: the clip stream, a ring of 48 kHz stereo frames that the player's
// thread writes and the mixer reads, and the fade that ends a clip cut off early.
#pragma once
#include <stddef.h>

#include "types.h"

// Stereo frames the ring holds between the player's thread and the mixer (341 ms).
#define STREAM_RING_FRAMES 16384
// Length of the fade that ends a clip cut off before its end (4 ms).
#define STREAM_FADE_FRAMES 192
// Longest the mixer, or a cut, waits for frames that a clip still owes before going on
// without them (milliseconds). It waits whenever the player's thread is behind (headless
// runs faster than real time, so that happens there); the bound only matters if that
// thread is starved. So a block's contents depend on the calls made and the blocks pulled,
// never on how fast the player's thread runs, unless it stalls for a whole second.
#define STREAM_STARVE_WAIT_MS 1000

// PlayOgg, before the player's thread starts: a new clip begins with the next read. Any
// earlier clip must have been cut.
void STREAM_Begin(void);
// The player's thread: append frames (interleaved stereo), waiting for room while the ring
// is full. False once the clip was cut: the thread should give up.
bool STREAM_Write(const s16 *frames, size_t count);
// The player's thread: the clip has no more frames; the reader plays out what is held.
void STREAM_End(void);
// StopOgg, PlayOgg and SND_End: drop the clip; its writer gives up. With fade, the frames
// that would have played next fade out over STREAM_FADE_FRAMES; without, it stops dead
// (along with what is left of an earlier fade).
void STREAM_Cut(bool fade);
// The mixer: true while the stream holds something to play, a clip (from STREAM_Begin until
// its last frame was read or it was cut) or the fade of one cut off.
bool STREAM_Busy(void);
// The mixer, once per output block: the next frames stereo frames of the clip and of the
// fade of a cut one, summed into out. A clip that has not ended owes its frames: this waits
// for them (at most STREAM_STARVE_WAIT_MS) rather than play a gap. False, with out left as
// it was, while there is nothing to play: no clip and no fade.
bool STREAM_Read(s16 *out, size_t frames);
