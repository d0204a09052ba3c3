// Audio DMA: the queued blocks of 16-bit stereo played one after another, with the
// completion callback run on the audio side as each new block starts.
#include "audio_dma.h"

#include <cstring>
#include <mutex>

#include "audio.h"

static struct {
  // Held for a whole pull, callback included, so AUDIO_StopDMA can wait out a callback in
  // flight. Recursive so that a callback may itself stop the DMA.
  std::recursive_mutex pull;
  std::mutex lock;  // guards the fields below
  AIDCallback callback;
  bool opened;
  bool output;  // a sound output pulls the blocks
  bool running;
  bool latch_due;       // the next pull loads the queued block (set by AUDIO_StartDMA)
  uintptr_t next_addr;  // the block queued by AUDIO_InitDMA
  u32 next_frames;
  const s16 *cur;  // the block playing
  u32 cur_frames;
  u32 cur_pos;
  uint64_t played;
} dma;

void AUDIO_Init(void *) {
  {
    std::lock_guard<std::mutex> hold(dma.lock);
    if (dma.opened) return;
    dma.opened = true;
  }
  const bool output = DMA_OpenOutput();
  std::lock_guard<std::mutex> hold(dma.lock);
  dma.output = output;
}

bool AUDIO_OutputOpen(void) {
  std::lock_guard<std::mutex> hold(dma.lock);
  return dma.output;
}

void AUDIO_SetDSPSampleRate(u8) {}

void AUDIO_InitDMA(uintptr_t start_addr, u32 len) {
  std::lock_guard<std::mutex> hold(dma.lock);
  dma.next_addr = start_addr;
  dma.next_frames = len / 4;
}

void AUDIO_StartDMA(void) {
  std::lock_guard<std::mutex> hold(dma.lock);
  if (dma.running) return;
  dma.running = true;
  dma.latch_due = true;
}

void AUDIO_StopDMA(void) {
  std::lock_guard<std::recursive_mutex> wait_out_pull(dma.pull);
  std::lock_guard<std::mutex> hold(dma.lock);
  dma.running = false;
}

AIDCallback AUDIO_RegisterDMACallback(AIDCallback callback) {
  std::lock_guard<std::mutex> hold(dma.lock);
  AIDCallback old = dma.callback;
  dma.callback = callback;
  return old;
}

void DMA_Pull(s16 *out, u32 frames) {
  std::lock_guard<std::recursive_mutex> pulling(dma.pull);
  while (frames > 0) {
    AIDCallback started = nullptr;
    {
      std::lock_guard<std::mutex> hold(dma.lock);
      if (!dma.running) break;
      if (dma.latch_due || dma.cur_pos >= dma.cur_frames) {
        // The block playing is done (or the DMA just started): load the queued one, as the
        // hardware does, and let the callback queue the one after it.
        dma.latch_due = false;
        dma.cur = reinterpret_cast<const s16 *>(dma.next_addr);
        dma.cur_frames = dma.cur ? dma.next_frames : 0;
        dma.cur_pos = 0;
        if (dma.cur_frames == 0) break;  // nothing queued: silence, never a spin
        started = dma.callback;
      } else {
        u32 n = dma.cur_frames - dma.cur_pos;
        if (n > frames) n = frames;
        std::memcpy(out, dma.cur + 2 * dma.cur_pos, n * 4);
        dma.cur_pos += n;
        dma.played += n;
        out += 2 * n;
        frames -= n;
      }
    }
    if (started) started();
  }
  if (frames > 0) std::memset(out, 0, frames * 4);
}

uint64_t DMA_FramesPlayed(void) {
  std::lock_guard<std::mutex> hold(dma.lock);
  return dma.played;
}
