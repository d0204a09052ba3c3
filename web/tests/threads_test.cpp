// Threads as fibers: they run only while the page's own context waits (or lets them run),
// and waits, wake-ups, joins and condition variables behave as on the desktop.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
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
// mixer: the producer waits for room, main takes a few at a time and lets it refill.
struct Ring {
  std::mutex lock;
  std::condition_variable changed;
  int items[8];
  int head = 0, level = 0;
  int next = 0;
  bool done = false;
};

void *produce(void *arg) {
  Ring &r = *static_cast<Ring *>(arg);
  std::unique_lock<std::mutex> hold(r.lock);
  while (r.next < 100) {
    r.changed.wait(hold, [&] { return r.level < 8; });
    r.items[(r.head + r.level) % 8] = r.next++;
    r.level++;
    r.changed.notify_all();
  }
  r.done = true;
  r.changed.notify_all();
  return nullptr;
}

TEST(WebThreads, ConditionVariablesCarryAProducerAndAConsumer) {
  Ring r;
  lwp_t t;
  ASSERT_EQ(LWP_CreateThread(&t, produce, &r, nullptr, 0, 0), 0);
  std::vector<int> got;
  for (int round = 0; round < 200 && !(r.done && r.level == 0); ++round) {
    {
      std::unique_lock<std::mutex> hold(r.lock);
      // Main waits as the mixer does when the ring runs short.
      r.changed.wait(hold, [&] { return r.level >= 3 || r.done; });
      for (int i = 0; i < 3 && r.level > 0; ++i) {
        got.push_back(r.items[r.head]);
        r.head = (r.head + 1) % 8;
        r.level--;
      }
      r.changed.notify_all();
    }
    WEB_RunThreads();
  }
  ASSERT_EQ(got.size(), 100u);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(got[i], i);
  EXPECT_EQ(LWP_JoinThread(t, nullptr), 0);
}

TEST(WebThreads, ATimedWaitNobodyCanAnswerTimesOut) {
  std::mutex m;
  std::condition_variable cv;
  std::unique_lock<std::mutex> hold(m);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(cv.wait_for(hold, std::chrono::milliseconds(20), [] { return false; }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

}  // namespace
