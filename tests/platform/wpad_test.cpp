// The remote layer over the headless backend: held buttons become presses once, and the
// pointer keeps its last valid position.
#include <gtest/gtest.h>

#include <vector>

#include "headless.h"
#include "sys.h"
#include "wpad.h"

namespace {

const u32 A = WPAD_BUTTON_A, B = WPAD_BUTTON_B, HOME = WPAD_BUTTON_HOME;
const u32 ONE = WPAD_BUTTON_1, TWO = WPAD_BUTTON_2;

// Every case starts as a program does: no exit asked for, the remote layer fresh.
class WpadTest : public ::testing::Test {
 protected:
  // TheRunEndsWhenTheScriptRunsOut leaves an exit request set once its script ends, so each case
  // clears it before it starts the remote layer afresh.
  void SetUp() override {
    SYS_ClearExitRequest();
    WPAD_Init();
  }
};

TEST_F(WpadTest, AHeldButtonCountsOnlyInTheFrameItWentDown) {
  // A button is down only where it is held now and was not held in the frame before. In frame 6, A
  // stays held, so only B is down. In frame 10, ONE stays held after frame 9, so nothing is down.
  const std::vector<u32> held = {0, A, A, A, 0, A, A | B, B, 0, HOME | ONE | TWO, ONE};
  const std::vector<u32> down = {0, A, 0, 0, 0, A, B, 0, 0, HOME | ONE | TWO, 0};
  std::vector<ScriptFrame> script;
  // Each frame holds its buttons, with the pointer valid at (10, 20) and angle 0.
  for (u32 h : held) script.push_back({h, 1, 10, 20, 0});
  HEADLESS_SetInput(script);
  for (size_t i = 0; i < held.size(); ++i) {
    WPAD_ScanPads();
    EXPECT_EQ(WPAD_ButtonsDown(WPAD_CHAN_0), down[i]) << "frame " << i;
    EXPECT_EQ(WPAD_Data(WPAD_CHAN_0)->btns_h, held[i]) << "frame " << i;
    EXPECT_EQ(WPAD_Data(WPAD_CHAN_0)->btns_d, down[i]) << "frame " << i;
  }
}

TEST_F(WpadTest, ThePointerKeepsItsLastValidPositionWhileNotValid) {
  struct Step {
    ScriptFrame in;
    int valid;
    float x, y, angle;
  } steps[] = {
      {{0, 1, 100.5f, 50.25f, 12}, 1, 100.5f, 50.25f, 12},
      {{0, 0, 999, -5, 3}, 0, 100.5f, 50.25f, 3},
      {{0, 0, 1, 1, 0}, 0, 100.5f, 50.25f, 0},
      {{0, 1, 639, 479, -7}, 1, 639, 479, -7},
  };
  std::vector<ScriptFrame> script;
  for (const Step &s : steps) script.push_back(s.in);
  HEADLESS_SetInput(script);
  // The angle follows each frame even while the pointer is not valid: frame 2 reports angle 3 at
  // the kept position (100.5, 50.25).
  for (const Step &s : steps) {
    WPAD_ScanPads();
    const ir_t &ir = WPAD_Data(WPAD_CHAN_0)->ir;
    EXPECT_EQ(ir.valid, s.valid);
    EXPECT_EQ(ir.x, s.x);
    EXPECT_EQ(ir.y, s.y);
    EXPECT_EQ(ir.angle, s.angle);
  }
}

TEST_F(WpadTest, OnlyChannelZeroReports) {
  HEADLESS_SetInput({{A, 1, 5, 5, 0}});
  WPAD_ScanPads();
  EXPECT_EQ(WPAD_ButtonsDown(WPAD_CHAN_0), A);
  EXPECT_EQ(WPAD_ButtonsDown(1), 0u);
  // Other channels read as empty, with no buttons and no valid pointer.
  EXPECT_EQ(WPAD_Data(3)->ir.valid, 0);
  EXPECT_EQ(WPAD_Data(3)->btns_h, 0u);
}

TEST_F(WpadTest, TheRunEndsWhenTheScriptRunsOut) {
  HEADLESS_SetInput({{A, 1, 5, 6, 0}, {A, 1, 7, 8, 0}});
  WPAD_ScanPads();
  WPAD_ScanPads();
  EXPECT_FALSE(SYS_ExitRequested());
  // The third scan finds the two-frame script ended: it asks for exit, releases the buttons and
  // keeps x from the last frame.
  WPAD_ScanPads();
  EXPECT_TRUE(SYS_ExitRequested());
  EXPECT_EQ(WPAD_Data(WPAD_CHAN_0)->btns_h, 0u);
  EXPECT_EQ(WPAD_Data(WPAD_CHAN_0)->ir.x, 7);
}

}  // namespace
