// Golden frames of the key screens, compared pixel for pixel. After an intended change of
// the picture, rewrite them with BROADSIDE_UPDATE_GOLDEN=1 (see the README) and look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fleet.h"
#include "game_driver.h"
#include "headless.h"
#include "png_fixture.h"
#include "loop.h"

namespace {

constexpr u32 A = WPAD_BUTTON_A, HOME = WPAD_BUTTON_HOME, TWO = WPAD_BUTTON_2;

void check_golden(const GameDriver &game, const std::string &name) {
  const std::string path = std::string(BROADSIDE_GOLDEN_DIR) + "/" + name + ".png";
  if (std::getenv("BROADSIDE_UPDATE_GOLDEN")) {
    ASSERT_TRUE(HEADLESS_WritePng(path.c_str(), game.pixels())) << path;
    return;
  }
  std::vector<u32> want;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPngFile(path.c_str(), &want, &w, &h)) << "missing golden frame " << path;
  ASSERT_EQ(w * h, 640 * 480);
  int differ = 0, first = -1;
  for (int i = 0; i < 640 * 480; i++)
    if (want[i] != game.pixels()[i]) {
      differ++;
      if (first < 0) first = i;
    }
  EXPECT_EQ(differ, 0) << name << ": first difference at (" << first % 640 << ", " << first / 640 << ")";
}

// Fire at cells of the computer's grid, letting the computer answer each shot.
void fire_and_wait(GameDriver &game, const std::vector<std::pair<int, int>> &cells) {
  for (auto [x, y] : cells) {
    if (loop.whowon) return;
    game.fire(x, y);
    while (!loop.playerturn && loop.whowon == 0) game.frame(0, 600, 460);
  }
}

TEST(Golden, KeyScreens) {
  GameDriver game;
  game.start(1700000000);
  game.frame(0, 330, 140, true, 12);
  check_golden(game, "menu-hover");

  game.press(A, 320, 150);
  game.place(0, 0, true);
  game.frame(0, humanx(2), celly(6));  // the battleship previewed lying down, on half pixels
  check_golden(game, "placement");

  game.place(0, 2, true);
  game.place(9, 0, false);
  game.place(5, 5, false);
  game.place(2, 9, true);
  const auto ships = game.computer_ships();
  std::vector<std::pair<int, int>> water;
  for (int x = 0; x < 10; x++)
    for (int y = 0; y < 10; y++)
      if (oponent[x][y] == CELL_WATER) water.push_back({x, y});
  // A few hits and misses, then the pointer over a cell: marks, ships, lights, status lines.
  fire_and_wait(game, {ships[0], water[0], ships[1], water[5], ships[2], water[10]});
  fire_and_wait(game, std::vector<std::pair<int, int>>(water.begin() + 11, water.begin() + 40));
  game.frame(0, computerx(4), celly(6), true, -20);
  check_golden(game, "battle");

  game.press(HOME, 300, 200);
  check_golden(game, "ingame-menu");
  game.press(HOME, 300, 200);

  fire_and_wait(game, ships);
  ASSERT_EQ(loop.whowon, 1);
  game.idle(2);
  check_golden(game, "win");

  game.press(TWO, 20, 20);
  game.place_fleet();
  for (auto cell : water) fire_and_wait(game, {cell});
  ASSERT_EQ(loop.whowon, 2);
  game.idle(2);
  check_golden(game, "loss");
}

}  // namespace
