// Inside the audio kit: a thread sleeps on a platform thread queue until a condition on state
// behind a std::mutex holds, with the lock released while it sleeps.
#pragma once
#include <chrono>
#include <mutex>

#include "lwp.h"

// One thread sleeps on it at a time: each wait of the kit has its own.
struct QueueSleeper {
  lwpq_t queue = LWP_TQUEUE_NULL;
  bool asleep = false;  // under the state's lock: the sleeper is on the queue, or going there

  QueueSleeper() { LWP_InitQueue(&queue); }
};

// No bound on a sleep.
constexpr u32 kSleepForever = ~0u;

// With the lock held, after changing what the sleeper waits for: wake it if it sleeps. A
// wake-up sent before it reaches the queue is kept there for it, so none is lost.
inline void queue_wake_locked(QueueSleeper &s) {
  if (s.asleep) LWP_ThreadSignal(s.queue);
}

// With hold locked: sleep until done() holds, or for at most bound_ms in all. Returns done().
// A wake-up only means "look again", so done() is checked after each.
template <typename Done>
bool queue_sleep_until(std::unique_lock<std::mutex> &hold, QueueSleeper &s, Done done,
                       u32 bound_ms = kSleepForever) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point deadline;
  if (bound_ms != kSleepForever) deadline = Clock::now() + std::chrono::milliseconds(bound_ms);
  while (!done()) {
    u32 left = kSleepForever;
    if (bound_ms != kSleepForever) {
      auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (ms <= 0) break;
      left = static_cast<u32>(ms);
    }
    s.asleep = true;
    hold.unlock();
    s32 woken = left == kSleepForever ? LWP_ThreadSleep(s.queue)
                                      : LWP_ThreadTimedSleep(s.queue, left);
    hold.lock();
    s.asleep = false;
    if (woken != 0) break;  // the time ran out (or the queue is gone)
  }
  return done();
}
