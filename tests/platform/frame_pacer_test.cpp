// The 60 Hz tick: frames on a fixed grid, a little lateness absorbed, stalls skipped.
#include <gtest/gtest.h>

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
  FramePacer p = FramePacer_Make(P);
  for (const Step &s : steps) EXPECT_EQ(FramePacer_Next(&p, s.now), s.wake) << s.now;
}

}  // namespace
