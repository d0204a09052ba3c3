// The clip stream between the player's thread and the mixer: a ring of 48 kHz stereo frames,
// the sleeps of its writer and readers on platform thread queues, and the faded tail of a
// clip that was cut off.
#include "stream_ring.h"

#include <stdint.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "numbers.h"
#include "queue_sleep.h"

namespace {

// Everything the game's thread, the player's thread and the audio side share, behind one
// lock. Helpers named *_locked expect it held.
struct Ring {
  std::mutex lock;
  QueueSleeper writer;  // the player's thread, while the ring is full
  QueueSleeper reader;  // the mixer, while the clip owes it frames
  QueueSleeper cutter;  // a fading cut, likewise
  s16 frames[STREAM_RING_FRAMES * 2];
  size_t head;   // first frame held
  size_t level;  // frames held
  bool live;     // a clip is in the stream and not yet played out or cut
  bool ended;    // its writer has no more frames
  bool cut;      // the clip was dropped: its writer gives up
  // The faded tail of a clip that was cut off, still to be played.
  int32_t fade[STREAM_FADE_FRAMES * 2];
  size_t fade_pos;
  size_t fade_left;
};

// Made once and never destroyed: a player's thread still asleep on its queue when the
// program ends must not find the ring torn down under it.
Ring &ring = *new Ring();

// Gain of the cut-off fade, Q15: a raised cosine from just under one down to just over zero.
struct FadeCurve {
  int32_t gain[STREAM_FADE_FRAMES];
  FadeCurve() {
    for (int i = 0; i < STREAM_FADE_FRAMES; ++i) {
      double x = kPi * (i + 1) / (STREAM_FADE_FRAMES + 1);
      gain[i] = static_cast<int32_t>(std::lround(0.5 * (1.0 + std::cos(x)) * 32768.0));
    }
  }
};
const FadeCurve fade_curve;

s16 saturate(int32_t v) { return static_cast<s16>(std::min(32767, std::max(-32768, v))); }

// The stream changed: frames came, or the clip began, ended or was cut.
void changed_locked() {
  queue_wake_locked(ring.writer);
  queue_wake_locked(ring.reader);
  queue_wake_locked(ring.cutter);
}

// An empty ring that a new clip starts to fill, or that a cut clip left: its writer gives up.
void empty_locked(bool new_clip) {
  ring.head = 0;
  ring.level = 0;
  ring.live = new_clip;
  ring.ended = false;
  ring.cut = !new_clip;
  changed_locked();
}

const s16 *frame_locked(size_t i) {
  return &ring.frames[2 * ((ring.head + i) % STREAM_RING_FRAMES)];
}

}  // namespace

void STREAM_Begin(void) {
  std::lock_guard<std::mutex> hold(ring.lock);
  empty_locked(true);
}

bool STREAM_Write(const s16 *frames, size_t count) {
  std::unique_lock<std::mutex> hold(ring.lock);
  while (count > 0) {
    if (ring.cut) return false;
    size_t room = STREAM_RING_FRAMES - ring.level;
    if (room == 0) {
      // Full: sleep until the mixer has played half of it (or the clip is dropped).
      queue_sleep_until(hold, ring.writer,
                        [] { return ring.cut || ring.level <= STREAM_RING_FRAMES / 2; });
      continue;
    }
    size_t n = std::min(room, count);
    size_t at = (ring.head + ring.level) % STREAM_RING_FRAMES;
    size_t first = std::min(n, STREAM_RING_FRAMES - at);
    std::memcpy(&ring.frames[2 * at], frames, first * 4);
    std::memcpy(&ring.frames[0], frames + 2 * first, (n - first) * 4);
    ring.level += n;
    frames += 2 * n;
    count -= n;
    changed_locked();
  }
  return !ring.cut;
}

void STREAM_End(void) {
  std::lock_guard<std::mutex> hold(ring.lock);
  if (!ring.cut) ring.ended = true;
  changed_locked();
}

void STREAM_Cut(bool fade) {
  std::unique_lock<std::mutex> hold(ring.lock);
  if (!fade) {
    ring.fade_left = 0;
  } else if (ring.live) {
    // The frames that would have played next, faded out, added to what is left of any
    // earlier fade. A clip that has not ended owes them: wait as the mixer would.
    queue_sleep_until(hold, ring.cutter,
                      [] { return ring.ended || ring.level >= STREAM_FADE_FRAMES; },
                      STREAM_STARVE_WAIT_MS);
    int32_t tail[STREAM_FADE_FRAMES * 2] = {};
    for (size_t i = 0; i < ring.fade_left; ++i) {
      tail[2 * i] = ring.fade[2 * (ring.fade_pos + i)];
      tail[2 * i + 1] = ring.fade[2 * (ring.fade_pos + i) + 1];
    }
    size_t n = std::min<size_t>(ring.level, STREAM_FADE_FRAMES);
    for (size_t i = 0; i < n; ++i) {
      const s16 *f = frame_locked(i);
      int32_t g = fade_curve.gain[i];
      tail[2 * i] += (f[0] * g) >> 15;
      tail[2 * i + 1] += (f[1] * g) >> 15;
    }
    std::memcpy(ring.fade, tail, sizeof tail);
    ring.fade_pos = 0;
    ring.fade_left = std::max(ring.fade_left, n);
  }
  empty_locked(false);
}

bool STREAM_Busy(void) {
  std::lock_guard<std::mutex> hold(ring.lock);
  return ring.live || ring.fade_left > 0;
}

bool STREAM_Read(s16 *out, size_t frames) {
  std::unique_lock<std::mutex> hold(ring.lock);
  if (!ring.live && ring.fade_left == 0) return false;
  if (ring.live && !ring.ended && ring.level < frames) {
    queue_sleep_until(hold, ring.reader,
                      [frames] { return !ring.live || ring.ended || ring.level >= frames; },
                      STREAM_STARVE_WAIT_MS);
  }
  size_t n = ring.live ? std::min(ring.level, frames) : 0;
  for (size_t i = 0; i < frames; ++i) {
    int32_t l = 0, r = 0;
    if (i < n) {
      const s16 *f = frame_locked(i);
      l = f[0];
      r = f[1];
    }
    if (ring.fade_left > 0) {
      l += ring.fade[2 * ring.fade_pos];
      r += ring.fade[2 * ring.fade_pos + 1];
      ring.fade_pos++;
      ring.fade_left--;
    }
    out[2 * i] = saturate(l);
    out[2 * i + 1] = saturate(r);
  }
  ring.head = (ring.head + n) % STREAM_RING_FRAMES;
  ring.level -= n;
  if (ring.level <= STREAM_RING_FRAMES / 2) queue_wake_locked(ring.writer);
  if (ring.live && ring.ended && ring.level == 0) ring.live = false;
  return true;
}
