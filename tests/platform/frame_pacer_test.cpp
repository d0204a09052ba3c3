// The 60 Hz tick: frames on a fixed grid, a little lateness absorbed, stalls skipped, and
// exactly 60 frames in every second whatever the display's refresh rate.
#include <gtest/gtest.h>

#include <vector>

#include "frame_pacer.h"

namespace {

TEST(FramePacerTest, FramesFallOnTheGridAndStallsAreSkipped) {
  const int64_t P = 1000;
  struct Step {
    int64_t now, wake;
  } steps[] = {
      {5000, 5000},    // the first frame goes at once and starts the grid: ticks at 6000, ...
      {5100, 6000},    // early: wait for the tick
      {6300, 7000},
      {7200, 8000},
      {8400, 9000},
      {10400, 10400},  // late (due at 10000), by less than a period: at once, grid kept
      {10600, 11000},  // ...and the next frame is back on the grid
      {15500, 15500},  // a stall of several periods: at once, the grid starts afresh
      {15600, 16500},  // one period after the stall, not a burst of missed ticks
      {17500, 17500},  // exactly on its tick
      {17600, 18500},
  };
  FramePacer p = FramePacer_Make(P, 1);
  for (const Step &s : steps) EXPECT_EQ(FramePacer_Next(&p, s.now), s.wake) << s.now;
}

// A simulated desktop: a fake monotonic clock, a game frame taking a few milliseconds,
// and a display refreshing at its own rate. The backend's wait (FramePacer_Wait) reads the
// fake clock and sleeps on it.
struct FakeDesktop {
  int64_t now = 0;
  int clock_reads = 0;
  int sleeps = 0;
  int64_t slept_into_past = 0;
};
FakeDesktop desk;
int64_t fake_now() {
  desk.clock_reads++;
  return desk.now;
}
void fake_sleep_until(int64_t when) {
  desk.sleeps++;
  if (when <= desk.now) desk.slept_into_past++;
  if (when > desk.now) desk.now = when;
}

struct PacedRun {
  std::vector<int> frames_per_second;
  int frames = 0;
};

// Runs the frame loop for `seconds` simulated seconds on a display of refresh_hz. Each
// frame's work takes 1 to 12 ms; the present then returns at once, or, where the driver
// forces vertical sync, at the display's next refresh.
PacedRun run_desktop(int refresh_hz, bool present_waits_for_refresh, int seconds) {
  desk = FakeDesktop{};
  desk.now = 1000;  // an arbitrary start on the display's cycle
  FramePacer pacer = FramePacer_Make(1000000000, 60);
  PacedRun run;
  run.frames_per_second.assign(seconds, 0);
  uint32_t random = 12345;
  int64_t start = -1;  // the grid's start: the frame after the first, which is not paced
  for (;;) {
    if (start < 0 && desk.clock_reads > 0) start = desk.now;
    const int64_t second = start < 0 ? 0 : (desk.now - start) / 1000000000;
    if (second >= seconds) break;
    if (start >= 0) run.frames_per_second[second]++;
    run.frames++;
    random = random * 1103515245u + 12345u;
    desk.now += 1000000 + (random >> 8) % 11000000;  // the game's work for this frame
    if (present_waits_for_refresh) {
      const int64_t refresh = (desk.now * refresh_hz / 1000000000 + 1) * 1000000000 / refresh_hz;
      desk.now = refresh > desk.now ? refresh : desk.now;
    } else {
      desk.now += 200000;  // copying the picture out
    }
    FramePacer_Wait(&pacer, fake_now, fake_sleep_until);
  }
  return run;
}

TEST(FramePacerTest, SixtyFramesInEverySecondOnAnyDisplay) {
  struct Case {
    int hz;
    bool present_waits;
  } cases[] = {{50, false}, {60, false}, {75, false}, {144, false},
               // Drivers that force vertical sync on a display of 60 Hz or more.
               {60, true},  {75, true},  {144, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz, present waits for refresh: " << c.present_waits);
    const PacedRun run = run_desktop(c.hz, c.present_waits, 20);
    for (int s = 0; s < 20; s++) EXPECT_EQ(run.frames_per_second[s], 60) << "second " << s;
    // No busy wait: one clock read per frame, at most one sleep, never into the past; and
    // without forced sync every paced frame sleeps until its tick.
    EXPECT_EQ(desk.clock_reads, run.frames);
    EXPECT_LE(desk.sleeps, run.frames);
    EXPECT_EQ(desk.slept_into_past, 0);
    if (!c.present_waits) {
      EXPECT_EQ(desk.sleeps, run.frames - 1);
    }
  }
}

TEST(FramePacerTest, ExactRateOverAnHour) {
  // 16666666 ns ticks would gain a frame every 25 s over an hour of 216000 frames; the grid
  // keeps exactly 60 frames per second.
  FramePacer p = FramePacer_Make(1000000000, 60);
  int64_t now = 7;
  int64_t first = FramePacer_Next(&p, now);
  int64_t wake = first;
  for (int i = 1; i <= 216000; i++) {
    now = wake + 3000000;  // each frame takes 3 ms of work
    wake = FramePacer_Next(&p, now);
  }
  EXPECT_EQ(wake - first, int64_t{3600} * 1000000000);
}

}  // namespace
