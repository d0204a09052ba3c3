// The voice mixer on the audio DMA: fills the DMA's blocks from the clip stream.
#include "snd.h"

#include <stdint.h>

#include <mutex>

#include "audio.h"
#include "stream_ring.h"

namespace {

constexpr u32 kBlockBytes = SND_BLOCK_FRAMES * 4;

// The DMA's blocks, shared by the audio side's callback and SND_Init, behind one lock.
struct Output {
  std::mutex lock;
  // The two blocks that are mixed into: the DMA plays one while the callback fills the
  // other. The one filled next is never the one playing, which is either the other or
  // the silent block.
  alignas(32) s16 blocks[2][SND_BLOCK_FRAMES * 2];
  int fill;  // the block the callback fills next
  // Silent blocks queued in a row: from two on, the block playing and the one queued after
  // it are both silence, so nothing mixed is left to be heard.
  int silent_run;
};

Output output;

// What the DMA plays while nothing sounds: no mixing, no clearing.
alignas(32) const s16 silence[SND_BLOCK_FRAMES * 2] = {};

// The DMA callback: a block has started to play; mix the one after it and queue that, or
// queue silence while there is nothing to mix. A clip started by PlayOgg before this runs
// begins in the block it mixes.
void mix_block(void) {
  const s16 *next = silence;
  {
    std::lock_guard<std::mutex> hold(output.lock);
    s16 *out = output.blocks[output.fill];
    if (STREAM_Read(out, SND_BLOCK_FRAMES)) {
      output.fill ^= 1;
      next = out;
      output.silent_run = 0;
    } else if (output.silent_run < 2) {
      output.silent_run++;
    }
  }
  AUDIO_InitDMA(reinterpret_cast<uintptr_t>(next), kBlockBytes);
}

}  // namespace

void SND_Init(u32) {
  // From here no callback is in flight.
  AUDIO_StopDMA();
  AUDIO_Init(nullptr);
  AUDIO_SetDSPSampleRate(AI_SAMPLERATE_48KHZ);
  {
    std::lock_guard<std::mutex> hold(output.lock);
    output.fill = 0;
    output.silent_run = 2;
  }
  AUDIO_RegisterDMACallback(mix_block);
  // The first block played after SND_Pause(0) is silence; the callback mixes from the second.
  AUDIO_InitDMA(reinterpret_cast<uintptr_t>(silence), kBlockBytes);
}

void SND_Pause(s32 paused) {
  if (paused)
    AUDIO_StopDMA();
  else
    AUDIO_StartDMA();
}

bool SND_Sounding(void) {
  if (!AUDIO_OutputOpen()) return false;
  // The stream first: once it is empty only PlayOgg, on this thread, fills it again, so the
  // blocks mixed after this look are silence.
  if (STREAM_Busy()) return true;
  std::lock_guard<std::mutex> hold(output.lock);
  return output.silent_run < 2;
}

void SND_End(void) {
  AUDIO_StopDMA();
  AUDIO_RegisterDMACallback(nullptr);
  // The clip is the mixer's only voice: it is dropped without a fade, nothing of it is left
  // to play if the output starts again, and the player's thread gives up and ends (StopOgg,
  // which the game calls first, or the next PlayOgg joins it).
  STREAM_Cut(false);
}
