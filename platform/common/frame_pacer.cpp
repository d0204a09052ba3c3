// The 60 Hz frame tick on a fixed grid, with skipping after stalls.
#include "frame_pacer.h"

FramePacer FramePacer_Make(int64_t period_ns) {
  FramePacer p;
  p.period_ns = period_ns > 0 ? period_ns : 1;
  p.next_tick_ns = 0;
  return p;
}

int64_t FramePacer_Next(FramePacer *p, int64_t now_ns) {
  if (p->next_tick_ns == 0 || now_ns - p->next_tick_ns >= p->period_ns) {
    p->next_tick_ns = now_ns + p->period_ns;
    return now_ns;
  }
  if (now_ns < p->next_tick_ns) {
    int64_t wake = p->next_tick_ns;
    p->next_tick_ns += p->period_ns;
    return wake;
  }
  p->next_tick_ns += p->period_ns;
  return now_ns;
}
