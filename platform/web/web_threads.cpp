// Threads and thread queues for the browser: cooperative fibers on the page's one thread.
//
// A page cannot block and, without cross-origin isolation, cannot share memory with a
// worker, so a "thread" here is a fiber: its own C stack, switched to and from with
// Asyncify. Only the page's own context (main) schedules: a thread runs until it waits
// (queue or join) or ends, and then hands control back to main. Main runs the threads when
// it waits itself and, through WEB_RunThreads, after every frame and every audio pull.
// Mutexes stay the single-threaded no-ops of the C library: a switch happens only inside a
// wait, and a thread releases its locks before it sleeps on a queue.
//
// No clock runs out a timed sleep: the page's thread must never stand still. A timed sleep
// ends with a wake-up, or as soon as nothing else can run, when no wake-up can come.
#include <emscripten/fiber.h>
#include <stdio.h>
#include <stdlib.h>

#include "lwp.h"
#include "web.h"

namespace {

// Threads alive at once (the clip player needs one, briefly two during a hand-over).
constexpr int kMaxThreads = 8;
constexpr int kMaxQueues = 16;
// A thread's C stack: the Vorbis decoder keeps some of its work there.
constexpr size_t kStackSize = 512 * 1024;
// Where Asyncify saves a suspended context's frames; they are few and small.
constexpr size_t kSaveSize = 32 * 1024;
constexpr int kMain = 0;

enum class Wait {
  kNone,   // runnable
  kQueue,  // a sleep: until the queue holds a wake-up or is closed (or, timed, until
           // nothing else can run)
  kJoin,   // LWP_JoinThread: until the thread has ended
  kEnded,  // a thread whose entry returned; never runs again
};

struct Context {
  bool used;
  lwp_t id;
  emscripten_fiber_t fiber;
  void *(*entry)(void *);
  void *arg;
  void *result;
  Wait wait;
  u32 wait_on;     // queue or thread id
  bool timed;      // the sleep may time out
  bool timed_out;  // the timed sleep ran out
  char *memory;    // C stack then save area; main's save area lives in main_save
};

struct Queue {
  bool used;
  lwpq_t id;
  int sleepers;
  int wakeups;  // sent and not yet taken
  bool closed;
};

struct Threads {
  bool started;
  Context ctx[kMaxThreads + 1];  // [kMain] is the page's own context
  int current;
  int next_pick;  // round robin among the threads
  Queue queues[kMaxQueues];
  u32 next_id;
  alignas(16) char main_save[kSaveSize];
};

Threads threads;

void start() {
  if (threads.started) return;
  threads.started = true;
  threads.next_id = 1;
  threads.current = kMain;
  threads.ctx[kMain].used = true;
  emscripten_fiber_init_from_current_context(&threads.ctx[kMain].fiber, threads.main_save,
                                             sizeof threads.main_save);
}

u32 new_id() {
  u32 id = threads.next_id++;
  if (id == LWP_THREAD_NULL) id = threads.next_id++;
  return id;
}

int find_thread(lwp_t id) {
  for (int i = 1; i <= kMaxThreads; ++i)
    if (threads.ctx[i].used && threads.ctx[i].id == id) return i;
  return -1;
}

Queue *find_queue(lwpq_t id) {
  for (Queue &q : threads.queues)
    if (q.used && q.id == id) return &q;
  return nullptr;
}

// Whether the context's wait is over, so it may be switched to.
bool ready(const Context &c) {
  switch (c.wait) {
    case Wait::kNone: return true;
    case Wait::kQueue: {
      const Queue *q = find_queue(c.wait_on);
      return !q || q->wakeups > 0 || q->closed || c.timed_out;
    }
    case Wait::kJoin: {
      int t = find_thread(c.wait_on);
      return t < 0 || threads.ctx[t].wait == Wait::kEnded;
    }
    case Wait::kEnded: return false;
  }
  return false;
}

// The next thread whose wait is over, round robin; -1 if none.
int pick() {
  for (int n = 0; n < kMaxThreads; ++n) {
    int i = 1 + (threads.next_pick + n) % kMaxThreads;
    if (threads.ctx[i].used && ready(threads.ctx[i])) {
      threads.next_pick = i % kMaxThreads;
      return i;
    }
  }
  return -1;
}

// A thread in a timed sleep whose time may as well run out now that nothing else can run;
// -1 if none.
int pick_timed() {
  for (int i = 1; i <= kMaxThreads; ++i) {
    const Context &c = threads.ctx[i];
    if (c.used && c.wait == Wait::kQueue && c.timed && !ready(c)) return i;
  }
  return -1;
}

void switch_to(int to) {
  int from = threads.current;
  threads.current = to;
  emscripten_fiber_swap(&threads.ctx[from].fiber, &threads.ctx[to].fiber);
  threads.current = from;
}

[[noreturn]] void deadlock() {
  fputs("broadside: every thread waits and none can wake the others\n", stderr);
  abort();
}

// The current context waits until ready() holds for it. A thread hands control to main;
// main runs threads until its own wait is over.
void block() {
  Context &self = threads.ctx[threads.current];
  if (threads.current != kMain) {
    switch_to(kMain);
    return;
  }
  while (!ready(self)) {
    int t = pick();
    if (t < 0) {
      t = pick_timed();
      if (t >= 0) threads.ctx[t].timed_out = true;
    }
    if (t >= 0) {
      switch_to(t);
      continue;
    }
    if (self.wait == Wait::kQueue && self.timed) {
      self.timed_out = true;
      break;
    }
    deadlock();
  }
}

}  // namespace

// Every thread starts here, on its own stack, and switches back to main for good when its
// entry returns. (A plain C name: the link names it when telling Asyncify which indirect
// calls may switch stacks.)
extern "C" void web_thread_main(void *arg) {
  Context &self = threads.ctx[reinterpret_cast<intptr_t>(arg)];
  self.result = self.entry(self.arg);
  self.wait = Wait::kEnded;
  switch_to(kMain);
  deadlock();  // an ended thread is never switched to again
}

s32 LWP_CreateThread(lwp_t *thethread, void *(*entry)(void *), void *arg, void *, u32, u8) {
  start();
  if (thethread) *thethread = LWP_THREAD_NULL;
  if (!entry) return -1;
  int slot = -1;
  for (int i = 1; i <= kMaxThreads && slot < 0; ++i)
    if (!threads.ctx[i].used) slot = i;
  if (slot < 0) return -1;
  char *memory = static_cast<char *>(aligned_alloc(16, kStackSize + kSaveSize));
  if (!memory) return -1;
  Context &c = threads.ctx[slot];
  c = Context{};
  c.used = true;
  c.id = new_id();
  c.entry = entry;
  c.arg = arg;
  c.memory = memory;
  emscripten_fiber_init(&c.fiber, web_thread_main, reinterpret_cast<void *>(intptr_t{slot}), memory,
                        kStackSize, memory + kStackSize, kSaveSize);
  if (thethread) *thethread = c.id;
  return 0;
}

s32 LWP_JoinThread(lwp_t thethread, void **value_ptr) {
  start();
  int t = find_thread(thethread);
  if (t < 0 || t == threads.current) return -1;
  Context &self = threads.ctx[threads.current];
  self.wait = Wait::kJoin;
  self.wait_on = thethread;
  block();
  self.wait = Wait::kNone;
  // The thread has ended and this context runs on a stack of its own: its memory can go.
  Context &done = threads.ctx[t];
  if (value_ptr) *value_ptr = done.result;
  free(done.memory);
  done = Context{};
  return 0;
}

s32 LWP_InitQueue(lwpq_t *thequeue) {
  if (!thequeue) return -1;
  start();
  for (Queue &q : threads.queues) {
    if (q.used) continue;
    q = Queue{};
    q.used = true;
    q.id = new_id();
    *thequeue = q.id;
    return 0;
  }
  return -1;
}

void LWP_CloseQueue(lwpq_t thequeue) {
  Queue *q = find_queue(thequeue);
  if (!q) return;
  if (q->sleepers > 0) {
    // Sleepers wake with -1 when they next run; the slot is freed by the last of them.
    q->closed = true;
    return;
  }
  *q = Queue{};
}

namespace {

s32 sleep_on(lwpq_t thequeue, bool timed) {
  start();
  Queue *q = find_queue(thequeue);
  if (!q || q->closed) return -1;
  Context &self = threads.ctx[threads.current];
  q->sleepers++;
  self.wait = Wait::kQueue;
  self.wait_on = thequeue;
  self.timed = timed;
  self.timed_out = false;
  block();
  self.wait = Wait::kNone;
  q->sleepers--;
  if (q->wakeups > 0) {
    q->wakeups--;
    return 0;
  }
  if (!q->closed) return LWP_TIMED_OUT;
  if (q->sleepers == 0) *q = Queue{};  // closed, and the last sleeper has left
  return -1;
}

}  // namespace

s32 LWP_ThreadSleep(lwpq_t thequeue) { return sleep_on(thequeue, false); }

s32 LWP_ThreadTimedSleep(lwpq_t thequeue, u32) { return sleep_on(thequeue, true); }

void LWP_ThreadSignal(lwpq_t thequeue) {
  Queue *q = find_queue(thequeue);
  if (!q || q->closed) return;
  // One wake-up per sleeper, and one kept for the next sleeper when nobody sleeps.
  if (q->wakeups < q->sleepers + 1) q->wakeups++;
}

void WEB_RunThreads(void) {
  if (!threads.started || threads.current != kMain) return;
  for (int t = pick(); t >= 0; t = pick()) switch_to(t);
}

int WEB_ThreadsAlive(void) {
  int n = 0;
  for (int i = 1; i <= kMaxThreads; ++i)
    if (threads.ctx[i].used) n++;
  return n;
}
