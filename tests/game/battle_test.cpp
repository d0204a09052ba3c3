// The battle: the human's shots, the computer's answer after its pause, the end of the game
// and what the board shows of it.
#include <gtest/gtest.h>

#include "fleet.h"
#include "game_driver.h"
#include "loop.h"

namespace {

constexpr u32 A = WPAD_BUTTON_A, HOME = WPAD_BUTTON_HOME, TWO = WPAD_BUTTON_2;

class Battle : public ::testing::Test {
 protected:
  void SetUp() override {
    game.start();
    game.press(A, 320, 150);
    game.place_fleet();
    ASSERT_TRUE(loop.isready);
  }
  // A water cell of the computer's grid not yet fired at.
  std::pair<int, int> water() const {
    for (int x = 0; x < 10; x++)
      for (int y = 0; y < 10; y++)
        if (oponent[x][y] == CELL_WATER) return {x, y};
    return {-1, -1};
  }
  // Wait out the computer's turn.
  void computer_answers() {
    while (!loop.playerturn && loop.whowon == 0) ASSERT_TRUE(game.frame(0, 20, 20));
  }
  GameDriver game;
};

TEST_F(Battle, TheComputerFiresInThe52ndFrame) {
  auto [x, y] = water();
  ASSERT_TRUE(game.frame(A, computerx(x), celly(y)));
  EXPECT_EQ(oponent[x][y], CELL_MISS);
  EXPECT_EQ(playertry, 1);
  EXPECT_FALSE(loop.playerturn);
  EXPECT_EQ(loop.intcount, 0);
  // The highlight still frames the cell in the frame of the shot; the miss shows next frame.
  EXPECT_GT(game.shows("over", cellleft(kComputerGridLeft, x) - kOverMargin, celltop(y) - kOverMargin), 0.75);  // under the pointer
  for (int frame = 1; frame <= 51; frame++) {
    ASSERT_TRUE(game.frame(A, computerx(9 - x), celly(9 - y)));  // the human cannot fire
    EXPECT_EQ(oponenttry, 0) << frame;
    if (frame == 1) {
      EXPECT_GT(game.shows("miss", cellleft(kComputerGridLeft, x), celltop(y)), 0.99);
    }
  }
  EXPECT_EQ(playertry, 1);
  ASSERT_TRUE(game.frame(0, 20, 20));
  EXPECT_EQ(oponenttry, 1);
  EXPECT_TRUE(loop.playerturn);
  EXPECT_EQ(std::make_pair(oponentlastx, oponentlasty), std::make_pair(intxcomp, intycomp));
}

TEST_F(Battle, TheInGameMenuFreezesTheComputersCount) {
  auto [x, y] = water();
  ASSERT_TRUE(game.press(A, computerx(x), celly(y)));
  ASSERT_TRUE(game.idle(10));
  ASSERT_TRUE(game.press(HOME, 20, 20));
  const int count = loop.intcount;
  ASSERT_TRUE(game.idle(200));
  EXPECT_EQ(loop.intcount, count);
  EXPECT_EQ(oponenttry, 0);
  ASSERT_TRUE(game.press(HOME, 20, 20));
  EXPECT_EQ(loop.intcount, count + 1);
}

TEST_F(Battle, CellsAlreadyFiredAtOnlyBecomeTheLastShot) {
  auto [x, y] = water();
  ASSERT_TRUE(game.press(A, computerx(x), celly(y)));
  computer_answers();
  const auto other = water();
  ASSERT_TRUE(game.press(A, computerx(other.first), celly(other.second)));
  computer_answers();
  ASSERT_TRUE(game.press(A, computerx(x), celly(y)));
  EXPECT_TRUE(loop.playerturn);
  EXPECT_EQ(playertry, 2);
  EXPECT_EQ(std::make_pair(playerlastx, playerlasty), std::make_pair(x, y));
  // Pointer in the gap between two cells, or on the human's own grid: no highlight, no shot.
  ASSERT_TRUE(game.press(A, computerx(other.first) + 13, celly(other.second)));
  ASSERT_TRUE(game.press(A, humanx(4), celly(4)));
  EXPECT_EQ(playertry, 2);
  EXPECT_TRUE(loop.playerturn);
}

// Sinking the whole computer fleet: hits counted once on one record, lights lit, the win
// banner from the frame of the last shot, and nothing of the play afterwards.
TEST_F(Battle, WinningTheGame) {
  const auto ships = game.computer_ships();
  ASSERT_EQ(ships.size(), 17u);
  for (size_t i = 0; i < ships.size(); i++) {
    auto [x, y] = ships[i];
    ASSERT_TRUE(game.frame(A, computerx(x), celly(y)));
    EXPECT_EQ(oponent[x][y], CELL_HIT);
    int shoot = oponentCarrier.shoot + oponentBattleship.shoot + oponentDestroyer.shoot +
                oponentSubmarine.shoot + oponentPatrol.shoot;
    EXPECT_EQ(shoot, static_cast<int>(i + 1));
    if (i + 1 < ships.size()) {
      computer_answers();
      ASSERT_EQ(loop.whowon, 0) << "the computer won first";
    }
  }
  EXPECT_EQ(loop.whowon, 1);
  EXPECT_GT(game.shows("youwin", kBannerLeft, kBannerTop), 0.99);
  const int tries = oponenttry;
  ASSERT_TRUE(game.idle(100));
  EXPECT_EQ(oponenttry, tries);
  ASSERT_TRUE(game.press(A, computerx(0), celly(0)));
  EXPECT_EQ(playertry, 17);
  EXPECT_GT(game.shows("youwin", kBannerLeft, kBannerTop), 0.99);
  const char *lights[5] = {"carrier_light", "battleship_light", "destroyer_light",
                           "submarine_light", "patrol_light"};
  for (int k = 0; k < 5; k++) EXPECT_GT(game.shows(lights[k], kComputerLightsLeft + kLightPitch * k, kLightsTop), 0.99) << k;
  // The count shows 0, 1, 7 with its leading zero.
  EXPECT_GT(game.shows("c0", kHumanCountLeft, kStatusTop), 0.99);
  EXPECT_GT(game.shows("c1", kHumanCountLeft + kCountPitch, kStatusTop), 0.99);
  EXPECT_GT(game.shows("c7", kHumanCountLeft + 2 * kCountPitch, kStatusTop), 0.99);
  // 2 starts afresh.
  ASSERT_TRUE(game.press(TWO, 20, 20));
  EXPECT_EQ(loop.whowon, 0);
  EXPECT_FALSE(loop.isready);
  EXPECT_LT(game.shows("youwin", kBannerLeft, kBannerTop), 0.5);
}

// Firing only at water, the human loses: the computer's shots sink the fleet, computernewkill
// reports each sinking, and the loss banner shows from the frame of the last shot.
TEST_F(Battle, LosingTheGame) {
  int sunk_before = 0;
  while (loop.whowon == 0) {
    auto [x, y] = water();
    ASSERT_GE(x, 0);
    ASSERT_TRUE(game.press(A, computerx(x), celly(y)));
    for (int i = 0; i < 52 && loop.whowon == 0 && !loop.playerturn; i++) ASSERT_TRUE(game.frame(0, 20, 20));
    ASSERT_TRUE(loop.playerturn || loop.whowon == 2);
    int sunk = 0;
    for (boat *b : {&playerCarrier, &playerBattleship, &playerDestroyer, &playerSubmarine, &playerPatrol})
      sunk += hasdied(b);
    EXPECT_EQ(computernewkill, sunk > sunk_before);
    sunk_before = sunk;
  }
  EXPECT_EQ(loop.whowon, 2);
  EXPECT_EQ(sunk_before, 5);
  EXPECT_GT(game.shows("youlose", kBannerLeft, kBannerTop), 0.99);
  // The boards show the state at the start of a frame: the last light from the next one.
  ASSERT_TRUE(game.idle(1));
  EXPECT_GT(game.shows("youlose", kBannerLeft, kBannerTop), 0.99);
  const char *lights[5] = {"carrier_light", "battleship_light", "destroyer_light",
                           "submarine_light", "patrol_light"};
  for (int k = 0; k < 5; k++) EXPECT_GT(game.shows(lights[k], kHumanLightsLeft + kLightPitch * k, kLightsTop), 0.99) << k;
}

TEST_F(Battle, TwoDropsThePendingShot) {
  auto [x, y] = water();
  ASSERT_TRUE(game.press(A, computerx(x), celly(y)));
  ASSERT_TRUE(game.idle(20));
  ASSERT_TRUE(game.press(TWO, 20, 20));
  EXPECT_TRUE(loop.playerturn);
  EXPECT_EQ(loop.intcount, 300);
  ASSERT_TRUE(game.idle(100));
  EXPECT_EQ(oponenttry, 0);
}

}  // namespace
