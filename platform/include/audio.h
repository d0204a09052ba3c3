// Audio DMA: blocks of 16-bit stereo samples at 48 kHz played one after another.
#pragma once
#include "types.h"

#define AI_SAMPLERATE_48KHZ 1

typedef void (*AIDCallback)(void);

// The voice mixer, at SND_Init: open the output.
void AUDIO_Init(void *unused);
// The voice mixer: AI_SAMPLERATE_48KHZ is the only rate the desktop knows.
void AUDIO_SetDSPSampleRate(u8 rate);
// The voice mixer, from its DMA callback or at start: the next block to play, interleaved
// left/right s16, len in bytes (a multiple of 32). The buffer must stay valid until the
// callback reports that this block finished. The address is a host pointer, so it is
// carried as uintptr_t (a 32-bit integer cannot hold one on a 64-bit desktop).
void AUDIO_InitDMA(uintptr_t start_addr, u32 len);
// The voice mixer, to tell whether what it queues will be heard: false when no sound
// output pulls the blocks (no device), so nothing queued ever plays.
bool AUDIO_OutputOpen(void);
// The voice mixer: start and stop pulling blocks.
void AUDIO_StartDMA(void);
void AUDIO_StopDMA(void);
// The voice mixer: called on the audio side each time a block starts to play, which is
// when the previous one finished; it must queue the next with AUDIO_InitDMA.
AIDCallback AUDIO_RegisterDMACallback(AIDCallback callback);
