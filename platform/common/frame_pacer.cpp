// The 60 Hz frame tick on an exact grid, with skipping after stalls.
#include "frame_pacer.h"

FramePacer FramePacer_Make(int64_t interval_ns, int frames) {
  FramePacer p;
  p.interval_ns = interval_ns > 0 ? interval_ns : 1;
  p.frames = frames > 0 ? frames : 1;
  p.base_ns = 0;
  p.index = 0;
  p.started = false;
  return p;
}

// Tick i of the grid; i runs below 2 * frames, so the product cannot overflow.
static int64_t tick(const FramePacer *p, int64_t i) {
  return p->base_ns + i * p->interval_ns / p->frames;
}

// Move on to the next tick, carrying whole intervals into the origin.
static void advance(FramePacer *p) {
  if (++p->index == p->frames) {
    p->index = 0;
    p->base_ns += p->interval_ns;
  }
}

int64_t FramePacer_Next(FramePacer *p, int64_t now_ns) {
  const int64_t frame_ns = p->interval_ns / p->frames;
  if (!p->started || now_ns - tick(p, p->index) >= frame_ns) {
    // This frame goes now and is tick 0 of a fresh grid.
    p->started = true;
    p->base_ns = now_ns;
    p->index = 0;
    advance(p);
    return now_ns;
  }
  const int64_t due = tick(p, p->index);
  advance(p);
  return now_ns < due ? due : now_ns;
}

void FramePacer_Wait(FramePacer *p, int64_t (*now_ns)(void), void (*sleep_until_ns)(int64_t)) {
  const int64_t now = now_ns();
  const int64_t wake = FramePacer_Next(p, now);
  if (wake > now) sleep_until_ns(wake);
}
