// Threads as fibers: they run only while the page's own context waits (or lets them run),
// and sleeps, wake-ups and joins behave as on the desktop.
#include <gtest/gtest.h>

#include <vector>

#include "lwp.h"
#include "web.h"

namespace {

void *give_42(void *arg) {
  *static_cast<bool *>(arg) = true;
  return reinterpret_cast<void *>(intptr_t{42});
}

TEST(WebThreads, AThreadRunsWhenMainWaitsAndJoinHandsOverItsResult) {
  bool ran = false;
  lwp_t t = LWP_THREAD_NULL;
  ASSERT_EQ(LWP_CreateThread(&t, give_42, &ran, nullptr, 0, 0), 0);
  EXPECT_NE(t, LWP_THREAD_NULL);
  EXPECT_FALSE(ran) << "a thread must not run before main waits or lets it";
  EXPECT_EQ(WEB_ThreadsAlive(), 1);
  void *result = nullptr;
  ASSERT_EQ(LWP_JoinThread(t, &result), 0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(reinterpret_cast<intptr_t>(result), 42);
  EXPECT_EQ(WEB_ThreadsAlive(), 0);
  EXPECT_EQ(LWP_JoinThread(t, nullptr), -1) << "a joined thread is gone";
}

struct Sleeper {
  lwpq_t queue;
  int wakes;
  int last;
};

void *sleep_twice(void *arg) {
  Sleeper *s = static_cast<Sleeper *>(arg);
  for (int i = 0; i < 2; ++i) {
    s->last = LWP_ThreadSleep(s->queue);
    if (s->last == 0) s->wakes++;
  }
  return nullptr;
}

TEST(WebThreads, QueuesKeepOneWakeUpForTheNextSleeper) {
  Sleeper s = {};
  ASSERT_EQ(LWP_InitQueue(&s.queue), 0);
  // Two signals to an idle queue let a single sleep through.
  LWP_ThreadSignal(s.queue);
  LWP_ThreadSignal(s.queue);
  lwp_t t;
  ASSERT_EQ(LWP_CreateThread(&t, sleep_twice, &s, nullptr, 0, 0), 0);
  WEB_RunThreads();
  EXPECT_EQ(s.wakes, 1) << "the second sleep waits";
  LWP_ThreadSignal(s.queue);
  ASSERT_EQ(LWP_JoinThread(t, nullptr), 0);
  EXPECT_EQ(s.wakes, 2);
  LWP_CloseQueue(s.queue);
}

TEST(WebThreads, ClosingAQueueWakesItsSleepersWithAnError) {
  Sleeper s = {};
  ASSERT_EQ(LWP_InitQueue(&s.queue), 0);
  lwp_t t;
  ASSERT_EQ(LWP_CreateThread(&t, sleep_twice, &s, nullptr, 0, 0), 0);
  WEB_RunThreads();
  EXPECT_EQ(s.wakes, 0);
  LWP_CloseQueue(s.queue);
  ASSERT_EQ(LWP_JoinThread(t, nullptr), 0);
  EXPECT_EQ(s.last, -1);
  EXPECT_EQ(LWP_ThreadSleep(s.queue), -1) << "a closed queue takes no sleepers";
}

void *join_self(void *arg) {
  *static_cast<s32 *>(arg) = LWP_JoinThread(*static_cast<lwp_t *>(arg), nullptr);
  return nullptr;
}

TEST(WebThreads, JoiningAnUnknownThreadOrItselfFails) {
  EXPECT_EQ(LWP_JoinThread(12345, nullptr), -1);
  EXPECT_EQ(LWP_CreateThread(nullptr, nullptr, nullptr, nullptr, 0, 0), -1);
  union {
    lwp_t id;
    s32 result;
  } self;
  lwp_t t;
  ASSERT_EQ(LWP_CreateThread(&t, join_self, &self, nullptr, 0, 0), 0);
  self.id = t;
  ASSERT_EQ(LWP_JoinThread(t, nullptr), 0);
  EXPECT_EQ(self.result, -1);
}

void *wait_on_queue(void *arg) {
  LWP_ThreadSleep(*static_cast<lwpq_t *>(arg));
  return nullptr;
}

TEST(WebThreads, SlotsRunOutAndComeBack) {
  lwpq_t q;
  ASSERT_EQ(LWP_InitQueue(&q), 0);
  std::vector<lwp_t> threads;
  lwp_t t;
  while (LWP_CreateThread(&t, wait_on_queue, &q, nullptr, 0, 0) == 0) {
    threads.push_back(t);
    ASSERT_LE(threads.size(), 64u);
  }
  EXPECT_GE(threads.size(), 2u);
  WEB_RunThreads();  // all of them fall asleep; then one wake-up each
  for (size_t i = 0; i < threads.size(); ++i) LWP_ThreadSignal(q);
  for (lwp_t each : threads) EXPECT_EQ(LWP_JoinThread(each, nullptr), 0);
  // Stacks are given back: many more threads in turn.
  bool ran = false;
  for (int i = 0; i < 200; ++i) {
    ran = false;
    ASSERT_EQ(LWP_CreateThread(&t, give_42, &ran, nullptr, 0, 0), 0) << "thread " << i;
    ASSERT_EQ(LWP_JoinThread(t, nullptr), 0);
    ASSERT_TRUE(ran);
  }
  EXPECT_EQ(WEB_ThreadsAlive(), 0);
  LWP_CloseQueue(q);
}

// A ring shared by a producer thread and main, as the clip player shares its stream with the
// mixer: the producer sleeps while the ring is full, main takes a few at a time, sleeping
// (with a bound, as the mixer does) while too few are there, and lets the producer refill.
struct Ring {
  lwpq_t room, items_came;
  int items[8];
  int head = 0, level = 0;
  int next = 0;
  bool done = false;
};

void *produce(void *arg) {
  Ring &r = *static_cast<Ring *>(arg);
  while (r.next < 100) {
    while (r.level == 8) LWP_ThreadSleep(r.room);
    r.items[(r.head + r.level) % 8] = r.next++;
    r.level++;
    LWP_ThreadSignal(r.items_came);
  }
  r.done = true;
  LWP_ThreadSignal(r.items_came);
  return nullptr;
}

TEST(WebThreads, QueuesCarryAProducerAndAConsumer) {
  Ring r;
  ASSERT_EQ(LWP_InitQueue(&r.room), 0);
  ASSERT_EQ(LWP_InitQueue(&r.items_came), 0);
  lwp_t t;
  ASSERT_EQ(LWP_CreateThread(&t, produce, &r, nullptr, 0, 0), 0);
  std::vector<int> got;
  for (int round = 0; round < 200 && !(r.done && r.level == 0); ++round) {
    while (r.level < 3 && !r.done)
      ASSERT_EQ(LWP_ThreadTimedSleep(r.items_came, 1000), 0) << "the producer can always answer";
    for (int i = 0; i < 3 && r.level > 0; ++i) {
      got.push_back(r.items[r.head]);
      r.head = (r.head + 1) % 8;
      r.level--;
    }
    LWP_ThreadSignal(r.room);
    WEB_RunThreads();
  }
  ASSERT_EQ(got.size(), 100u);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(got[i], i);
  EXPECT_EQ(LWP_JoinThread(t, nullptr), 0);
  LWP_CloseQueue(r.room);
  LWP_CloseQueue(r.items_came);
}

struct TimedSleeper {
  lwpq_t queue;
  s32 result;
};

void *sleep_timed(void *arg) {
  TimedSleeper *s = static_cast<TimedSleeper *>(arg);
  s->result = LWP_ThreadTimedSleep(s->queue, 60000);
  return nullptr;
}

// No clock runs here: a timed sleep nobody can answer ends as soon as nothing else can run,
// and one that is answered ends with the wake-up.
TEST(WebThreads, ATimedSleepEndsWithTheWakeUpOrWhenNobodyCanSendIt) {
  lwpq_t q;
  ASSERT_EQ(LWP_InitQueue(&q), 0);
  EXPECT_EQ(LWP_ThreadTimedSleep(q, 60000), LWP_TIMED_OUT) << "main, alone";
  LWP_ThreadSignal(q);
  EXPECT_EQ(LWP_ThreadTimedSleep(q, 60000), 0) << "a kept wake-up";

  TimedSleeper s = {q, -2};
  lwp_t t;
  ASSERT_EQ(LWP_CreateThread(&t, sleep_timed, &s, nullptr, 0, 0), 0);
  WEB_RunThreads();
  EXPECT_EQ(s.result, -2) << "asleep: letting threads run does not run its time out";
  LWP_ThreadSignal(q);
  ASSERT_EQ(LWP_JoinThread(t, nullptr), 0);
  EXPECT_EQ(s.result, 0);

  ASSERT_EQ(LWP_CreateThread(&t, sleep_timed, &s, nullptr, 0, 0), 0);
  WEB_RunThreads();
  // Main waits for it and nothing else can run: its time runs out.
  ASSERT_EQ(LWP_JoinThread(t, nullptr), 0);
  EXPECT_EQ(s.result, LWP_TIMED_OUT);
  LWP_CloseQueue(q);
}

}  // namespace
