// Threads and thread queues over std::thread, mutexes and condition variables.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "lwp.h"

namespace {

struct Thread {
  std::thread thread;
  void *result = nullptr;
};

struct Queue {
  std::mutex lock;
  std::condition_variable wake;
  int sleepers = 0;
  int wakeups = 0;  // wake-ups sent and not yet taken
  bool closed = false;
};

// The tables are made once and never destroyed: a thread still running when the program
// ends must not take a joinable std::thread down with the statics.
struct Threads {
  std::mutex lock;
  u32 next_id = 1;
  std::map<lwp_t, std::unique_ptr<Thread>> threads;
  std::map<lwpq_t, std::shared_ptr<Queue>> queues;
};

Threads &threads() {
  static Threads *table = new Threads;
  return *table;
}

// A fresh id, never LWP_THREAD_NULL; the caller holds the table's lock.
u32 new_id(Threads &t) {
  u32 id = t.next_id++;
  if (id == LWP_THREAD_NULL) id = t.next_id++;
  return id;
}

std::shared_ptr<Queue> find_queue(lwpq_t id) {
  Threads &t = threads();
  std::lock_guard<std::mutex> hold(t.lock);
  auto it = t.queues.find(id);
  return it == t.queues.end() ? nullptr : it->second;
}

// A sleep on the queue, until a wake-up comes, the queue closes or (with a deadline) the
// deadline passes.
s32 sleep_on(lwpq_t thequeue, const std::chrono::steady_clock::time_point *deadline) {
  std::shared_ptr<Queue> q = find_queue(thequeue);
  if (!q) return -1;
  std::unique_lock<std::mutex> hold(q->lock);
  auto woken = [&] { return q->wakeups > 0 || q->closed; };
  q->sleepers++;
  if (deadline)
    q->wake.wait_until(hold, *deadline, woken);
  else
    q->wake.wait(hold, woken);
  q->sleepers--;
  if (q->wakeups > 0) {
    q->wakeups--;
    return 0;
  }
  return q->closed ? -1 : LWP_TIMED_OUT;
}

}  // namespace

s32 LWP_CreateThread(lwp_t *thethread, void *(*entry)(void *), void *arg, void *, u32, u8) {
  if (thethread) *thethread = LWP_THREAD_NULL;
  if (!entry) return -1;
  Threads &t = threads();
  auto record = std::make_unique<Thread>();
  Thread *self = record.get();
  std::lock_guard<std::mutex> hold(t.lock);
  try {
    // The record outlives the thread: only LWP_JoinThread, after the join, lets it go.
    record->thread = std::thread([self, entry, arg] { self->result = entry(arg); });
  } catch (const std::system_error &) {
    return -1;
  }
  lwp_t id = new_id(t);
  t.threads.emplace(id, std::move(record));
  if (thethread) *thethread = id;
  return 0;
}

s32 LWP_JoinThread(lwp_t thethread, void **value_ptr) {
  Threads &t = threads();
  std::unique_ptr<Thread> record;
  {
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.threads.find(thethread);
    if (it == t.threads.end()) return -1;
    if (it->second->thread.get_id() == std::this_thread::get_id()) return -1;
    record = std::move(it->second);
    t.threads.erase(it);
  }
  record->thread.join();
  if (value_ptr) *value_ptr = record->result;
  return 0;
}

s32 LWP_InitQueue(lwpq_t *thequeue) {
  if (!thequeue) return -1;
  Threads &t = threads();
  std::lock_guard<std::mutex> hold(t.lock);
  lwpq_t id = new_id(t);
  t.queues.emplace(id, std::make_shared<Queue>());
  *thequeue = id;
  return 0;
}

void LWP_CloseQueue(lwpq_t thequeue) {
  std::shared_ptr<Queue> q;
  {
    Threads &t = threads();
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.queues.find(thequeue);
    if (it == t.queues.end()) return;
    q = std::move(it->second);
    t.queues.erase(it);
  }
  // Sleepers still on it wake up with -1; they hold their own reference to it.
  std::lock_guard<std::mutex> hold(q->lock);
  q->closed = true;
  q->wake.notify_all();
}

s32 LWP_ThreadSleep(lwpq_t thequeue) { return sleep_on(thequeue, nullptr); }

s32 LWP_ThreadTimedSleep(lwpq_t thequeue, u32 timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  return sleep_on(thequeue, &deadline);
}

void LWP_ThreadSignal(lwpq_t thequeue) {
  std::shared_ptr<Queue> q = find_queue(thequeue);
  if (!q) return;
  std::lock_guard<std::mutex> hold(q->lock);
  // Wake one sleeper; with nobody asleep keep one wake-up for the next (not more, so a burst
  // of signals to an idle queue lets through a single sleep).
  if (q->wakeups < q->sleepers + 1) q->wakeups++;
  q->wake.notify_one();
}
