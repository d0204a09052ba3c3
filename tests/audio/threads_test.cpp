// Threads and thread queues over the host's threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "lwp.h"

namespace {

void *twice(void *arg) { return reinterpret_cast<void *>(2 * reinterpret_cast<intptr_t>(arg)); }

TEST(Threads, JoinGivesEachThreadsResult) {
  std::vector<lwp_t> ids(64);
  for (intptr_t i = 0; i < 64; ++i)
    ASSERT_EQ(LWP_CreateThread(&ids[i], twice, reinterpret_cast<void *>(i), nullptr, 0, 64), 0);
  for (intptr_t i = 63; i >= 0; --i) {
    void *result = nullptr;
    ASSERT_EQ(LWP_JoinThread(ids[i], &result), 0);
    EXPECT_EQ(reinterpret_cast<intptr_t>(result), 2 * i);
  }
}

TEST(Threads, JoiningAnUnknownOrJoinedThreadFails) {
  lwp_t id;
  ASSERT_EQ(LWP_CreateThread(&id, twice, nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(LWP_JoinThread(id, nullptr), 0);
  EXPECT_EQ(LWP_JoinThread(id, nullptr), -1);
  EXPECT_EQ(LWP_JoinThread(LWP_THREAD_NULL, nullptr), -1);
  EXPECT_EQ(LWP_CreateThread(&id, nullptr, nullptr, nullptr, 0, 0), -1);
  EXPECT_EQ(id, LWP_THREAD_NULL);
}

TEST(Threads, ASignalSentBeforeTheSleepIsKept) {
  lwpq_t q;
  ASSERT_EQ(LWP_InitQueue(&q), 0);
  LWP_ThreadSignal(q);
  LWP_ThreadSignal(q);  // a burst still lets through one sleep only
  EXPECT_EQ(LWP_ThreadSleep(q), 0);
  std::atomic<bool> woke{false};
  std::thread sleeper([&] {
    EXPECT_EQ(LWP_ThreadSleep(q), 0);
    woke = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(woke);
  LWP_ThreadSignal(q);
  sleeper.join();
  EXPECT_TRUE(woke);
  LWP_CloseQueue(q);
  EXPECT_EQ(LWP_ThreadSleep(q), -1);
}

TEST(Threads, ClosingAQueueWakesItsSleepers) {
  lwpq_t q;
  ASSERT_EQ(LWP_InitQueue(&q), 0);
  std::atomic<int> results{0};
  std::vector<std::thread> sleepers;
  for (int i = 0; i < 3; ++i) sleepers.emplace_back([&] { results += LWP_ThreadSleep(q); });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  LWP_CloseQueue(q);
  for (std::thread &t : sleepers) t.join();
  EXPECT_EQ(results, -3);
}

TEST(Threads, ATimedSleepEndsWithTheWakeUpOrWhenItsTimeRunsOut) {
  lwpq_t q;
  ASSERT_EQ(LWP_InitQueue(&q), 0);
  // Nobody signals: the time runs out, and not before.
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(LWP_ThreadTimedSleep(q, 30), LWP_TIMED_OUT);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
  // A kept wake-up ends it at once; a wake-up sent while it sleeps ends it long before its
  // time (the bound is only a backstop here).
  LWP_ThreadSignal(q);
  EXPECT_EQ(LWP_ThreadTimedSleep(q, 0), 0);
  std::atomic<s32> result{-2};
  std::thread sleeper([&] { result = LWP_ThreadTimedSleep(q, 60000); });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  LWP_ThreadSignal(q);
  sleeper.join();
  EXPECT_EQ(result, 0);
  // Closing the queue ends it with -1, and so does an unknown queue.
  std::thread closed([&] { result = LWP_ThreadTimedSleep(q, 60000); });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  LWP_CloseQueue(q);
  closed.join();
  EXPECT_EQ(result, -1);
  EXPECT_EQ(LWP_ThreadTimedSleep(q, 10), -1);
}

}  // namespace
