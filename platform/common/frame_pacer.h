// The 60 Hz frame tick: when the next frame is due, from a monotonic clock in nanoseconds.
#pragma once
#include <stdint.h>

// The desktop backend's pacing. Frames fall on a fixed grid of ticks, exactly `frames` of
// them in every `interval_ns` (60 in a second: ticks 16666666 or 16666667 ns apart), so
// the game runs at exactly that rate whatever the display's refresh rate; the display's
// vertical retrace is never waited for.
struct FramePacer {
  int64_t interval_ns;
  int64_t frames;
  int64_t base_ns;  // the grid's origin, moved on by whole intervals
  int64_t index;    // the tick the frame being drawn is due at, counted from base_ns
  bool started;
};

FramePacer FramePacer_Make(int64_t interval_ns, int frames);

// The backend, when a frame is finished: the time to sleep until (never earlier than now).
// The first frame is due at once and starts the grid. A frame finished before its tick
// waits for it; one finished a little late goes at once and the grid stands, so the next
// frame catches up; after a stall of a whole frame time or more the grid starts afresh from
// now, so missed ticks are skipped rather than run back to back.
int64_t FramePacer_Next(FramePacer *pacer, int64_t now_ns);

// The backend's whole wait at the end of a frame: reads the clock once and, when the tick
// is still ahead, sleeps once until it. Never polls the clock in a loop.
void FramePacer_Wait(FramePacer *pacer, int64_t (*now_ns)(void), void (*sleep_until_ns)(int64_t));
