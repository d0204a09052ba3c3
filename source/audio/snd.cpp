// The voice mixer: fills the DMA's blocks from the clip stream, on the audio side.
#include "snd.h"

#include <stdint.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "audio.h"
#include "mixer.h"
#include "oggplayer.h"

namespace {

// Everything the audio side shares with the game's thread and the player's thread, behind
// one lock. Helpers named *_locked expect it held.
struct Mixer {
  std::mutex lock;
  // Signalled when frames come or go and when the stream begins, ends or is cut.
  std::condition_variable changed;
  // The two DMA blocks: the DMA plays one while the callback fills the other.
  alignas(32) s16 blocks[2][MIX_BLOCK_FRAMES * 2];
  int fill;  // the block the callback fills next
  // The clip stream: a ring of stereo frames at 48 kHz.
  s16 ring[MIX_STREAM_FRAMES * 2];
  size_t head;   // first frame held
  size_t level;  // frames held
  bool live;     // a clip is in the stream and not yet played out or cut
  bool ended;    // its writer has no more frames
  bool cut;      // the clip was dropped: its writer gives up
  bool writer_waiting;
  // The faded tail of a clip that was cut off, still to be played.
  int32_t fade[MIX_FADE_FRAMES * 2];
  size_t fade_pos;
  size_t fade_left;
};

// Made once and never destroyed: a player thread still asleep on the condition variable when
// the program ends must not find it torn down under it.
Mixer &mix = *new Mixer();

// Gain of the cut-off fade, Q15: a raised cosine from just under one down to just over zero.
struct FadeCurve {
  int32_t gain[MIX_FADE_FRAMES];
  FadeCurve() {
    for (int i = 0; i < MIX_FADE_FRAMES; ++i) {
      double x = M_PI * (i + 1) / (MIX_FADE_FRAMES + 1);
      gain[i] = static_cast<int32_t>(std::lround(0.5 * (1.0 + std::cos(x)) * 32768.0));
    }
  }
};
const FadeCurve fade_curve;

s16 saturate(int32_t v) { return static_cast<s16>(std::min(32767, std::max(-32768, v))); }

// Take the next n frames of the stream out of the ring.
void take_locked(size_t n) {
  mix.head = (mix.head + n) % MIX_STREAM_FRAMES;
  mix.level -= n;
  if (mix.writer_waiting && mix.level <= MIX_STREAM_FRAMES / 2) mix.changed.notify_all();
}

// The DMA callback: a block has started to play; mix the one after it into the other
// buffer and queue that.
void mix_block(void) {
  s16 *out;
  {
    std::unique_lock<std::mutex> hold(mix.lock);
    out = mix.blocks[mix.fill];
    mix.fill ^= 1;
    // A clip that has not ended owes its frames: wait for the player's thread rather than
    // play a gap, so the output never depends on how fast that thread happens to run.
    if (mix.live && !mix.ended && mix.level < MIX_BLOCK_FRAMES) {
      mix.changed.wait_for(hold, std::chrono::milliseconds(MIX_STARVE_WAIT_MS), [] {
        return !mix.live || mix.ended || mix.level >= MIX_BLOCK_FRAMES;
      });
    }
    size_t n = mix.live ? std::min<size_t>(mix.level, MIX_BLOCK_FRAMES) : 0;
    for (size_t i = 0; i < MIX_BLOCK_FRAMES; ++i) {
      int32_t l = 0, r = 0;
      if (i < n) {
        const s16 *f = &mix.ring[2 * ((mix.head + i) % MIX_STREAM_FRAMES)];
        l = f[0];
        r = f[1];
      }
      if (mix.fade_left > 0) {
        l += mix.fade[2 * mix.fade_pos];
        r += mix.fade[2 * mix.fade_pos + 1];
        mix.fade_pos++;
        mix.fade_left--;
      }
      out[2 * i] = saturate(l);
      out[2 * i + 1] = saturate(r);
    }
    take_locked(n);
    if (mix.live && mix.ended && mix.level == 0) mix.live = false;
  }
  AUDIO_InitDMA(reinterpret_cast<uintptr_t>(out), MIX_BLOCK_FRAMES * 4);
}

}  // namespace

void SND_Init(u32) {
  // From here no callback is in flight, so the blocks are ours to reset.
  AUDIO_StopDMA();
  AUDIO_Init(nullptr);
  AUDIO_SetDSPSampleRate(AI_SAMPLERATE_48KHZ);
  {
    std::lock_guard<std::mutex> hold(mix.lock);
    std::memset(mix.blocks, 0, sizeof mix.blocks);
    mix.fill = 1;
  }
  AUDIO_RegisterDMACallback(mix_block);
  // The first block played after SND_Pause(0) is silence; the callback mixes from the second.
  AUDIO_InitDMA(reinterpret_cast<uintptr_t>(mix.blocks[0]), MIX_BLOCK_FRAMES * 4);
}

void SND_Pause(s32 paused) {
  if (paused)
    AUDIO_StopDMA();
  else
    AUDIO_StartDMA();
}

void SND_End(void) {
  AUDIO_StopDMA();
  AUDIO_RegisterDMACallback(nullptr);
  // The clip player is the mixer's only voice: its thread ends here too, and nothing of the
  // clip is left to play if the output starts again.
  StopOgg();
  MIX_StreamCut(false);
}

void MIX_StreamBegin(void) {
  std::lock_guard<std::mutex> hold(mix.lock);
  mix.head = 0;
  mix.level = 0;
  mix.live = true;
  mix.ended = false;
  mix.cut = false;
  mix.changed.notify_all();
}

bool MIX_StreamWrite(const s16 *frames, size_t count) {
  std::unique_lock<std::mutex> hold(mix.lock);
  while (count > 0) {
    if (mix.cut) return false;
    size_t room = MIX_STREAM_FRAMES - mix.level;
    if (room == 0) {
      // Full: sleep until the mixer has played half of it (or the clip is dropped).
      mix.writer_waiting = true;
      mix.changed.wait(hold, [] { return mix.cut || mix.level <= MIX_STREAM_FRAMES / 2; });
      mix.writer_waiting = false;
      continue;
    }
    size_t n = std::min(room, count);
    size_t at = (mix.head + mix.level) % MIX_STREAM_FRAMES;
    size_t first = std::min(n, MIX_STREAM_FRAMES - at);
    std::memcpy(&mix.ring[2 * at], frames, first * 4);
    std::memcpy(&mix.ring[0], frames + 2 * first, (n - first) * 4);
    mix.level += n;
    frames += 2 * n;
    count -= n;
    mix.changed.notify_all();
  }
  return !mix.cut;
}

void MIX_StreamEnd(void) {
  std::lock_guard<std::mutex> hold(mix.lock);
  if (!mix.cut) mix.ended = true;
  mix.changed.notify_all();
}

void MIX_StreamCut(bool fade) {
  std::unique_lock<std::mutex> hold(mix.lock);
  if (!fade) {
    mix.fade_left = 0;
  } else if (mix.live) {
    // The frames that would have played next, faded out, added to what is left of any
    // earlier fade. A clip that has not ended owes them: wait as the mixer would.
    mix.changed.wait_for(hold, std::chrono::milliseconds(MIX_STARVE_WAIT_MS), [] {
      return mix.ended || mix.level >= MIX_FADE_FRAMES;
    });
    int32_t tail[MIX_FADE_FRAMES * 2] = {};
    for (size_t i = 0; i < mix.fade_left; ++i) {
      tail[2 * i] = mix.fade[2 * (mix.fade_pos + i)];
      tail[2 * i + 1] = mix.fade[2 * (mix.fade_pos + i) + 1];
    }
    size_t n = std::min<size_t>(mix.level, MIX_FADE_FRAMES);
    for (size_t i = 0; i < n; ++i) {
      const s16 *f = &mix.ring[2 * ((mix.head + i) % MIX_STREAM_FRAMES)];
      int32_t g = fade_curve.gain[i];
      tail[2 * i] += (f[0] * g) >> 15;
      tail[2 * i + 1] += (f[1] * g) >> 15;
    }
    std::memcpy(mix.fade, tail, sizeof tail);
    mix.fade_pos = 0;
    mix.fade_left = std::max(mix.fade_left, n);
  }
  mix.head = 0;
  mix.level = 0;
  mix.live = false;
  mix.ended = false;
  mix.cut = true;
  mix.changed.notify_all();
}
