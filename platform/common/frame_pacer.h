// The 60 Hz frame tick: when the next frame is due, from a monotonic clock in nanoseconds.
#pragma once
#include <stdint.h>

// The desktop backend's pacing. Frames fall on a fixed grid of ticks one period apart.
struct FramePacer {
  int64_t period_ns;
  int64_t next_tick_ns;  // the tick the frame being drawn is due at; 0 before the first
};

FramePacer FramePacer_Make(int64_t period_ns);

// The backend, when a frame is finished: the time to sleep until (never earlier than now).
// The first frame is due at once and starts the grid. A frame finished before its tick
// waits for it; one finished a little late goes at once and the grid stands, so the next
// frame catches up; after a stall of a whole period or more the grid starts afresh from
// now, so missed ticks are skipped rather than run back to back.
int64_t FramePacer_Next(FramePacer *pacer, int64_t now_ns);
