// Setting down the human's fleet with the pointer, A and B.
#include <gtest/gtest.h>

#include "fleet.h"
#include "game_driver.h"
#include "loop.h"

namespace {

constexpr u32 A = WPAD_BUTTON_A, B = WPAD_BUTTON_B;

class Placement : public ::testing::Test {
 protected:
  void SetUp() override {
    game.start();
    game.press(A, 320, 150);
  }
  int ship_cells() const {
    int n = 0;
    for (auto &col : player)
      for (int cell : col) n += cell == CELL_SHIP;
    return n;
  }
  GameDriver game;
};

TEST_F(Placement, BothOrientationsAndTheEdges) {
  // The carrier horizontal fits up to column 5; from column 6 nothing is drawn or placed.
  ASSERT_TRUE(game.press(A, humanx(6), celly(3)));
  EXPECT_FALSE(playerCarrier.init);
  EXPECT_GT(game.shows("board", 0, 0), 0.97);  // only the pointer over the board
  ASSERT_TRUE(game.press(A, humanx(5), celly(3)));
  EXPECT_TRUE(playerCarrier.init);
  EXPECT_EQ(std::make_tuple(playerCarrier.xpos, playerCarrier.ypos, playerCarrier.horvert),
            std::make_tuple(5, 3, true));
  for (int x = 5; x <= 9; x++) EXPECT_EQ(player[x][3], CELL_SHIP);
  // Turned: the battleship runs down and fits from row 6 at the most.
  ASSERT_TRUE(game.press(B, humanx(0), celly(7)));
  EXPECT_FALSE(loop.horvert);
  ASSERT_TRUE(game.press(A, humanx(0), celly(7)));
  EXPECT_FALSE(playerBattleship.init);
  ASSERT_TRUE(game.press(A, humanx(0), celly(6)));
  EXPECT_TRUE(playerBattleship.init);
  EXPECT_FALSE(playerBattleship.horvert);
  // The orientation stays for the next ship.
  EXPECT_FALSE(loop.horvert);
  EXPECT_EQ(ship_cells(), 9);
}

TEST_F(Placement, OverlapIsRefusedOnA) {
  ASSERT_TRUE(game.press(A, humanx(2), celly(4)));  // carrier (2..6, 4)
  ASSERT_TRUE(game.press(B, humanx(4), celly(2)));
  ASSERT_TRUE(game.press(A, humanx(4), celly(2)));  // battleship (4, 2..5) crosses it
  EXPECT_FALSE(playerBattleship.init);
  EXPECT_EQ(ship_cells(), 5);
  ASSERT_TRUE(game.press(A, humanx(7), celly(2)));
  EXPECT_TRUE(playerBattleship.init);
}

// A held down places one ship; A and B together turn first, then place.
TEST_F(Placement, OnePressOneShipAndBBeforeA) {
  for (int i = 0; i < 10; i++) ASSERT_TRUE(game.frame(A, humanx(0), celly(i / 2)));
  EXPECT_TRUE(playerCarrier.init);
  EXPECT_FALSE(playerBattleship.init);
  ASSERT_TRUE(game.frame(0, humanx(0), celly(5)));
  ASSERT_TRUE(game.frame(A | B, humanx(0), celly(5)));
  EXPECT_TRUE(playerBattleship.init);
  EXPECT_FALSE(playerBattleship.horvert);
  EXPECT_EQ(player[0][8], CELL_SHIP);
}

// B turns only over a cell of the human's grid, even where the ship fits one way only.
TEST_F(Placement, BActsOnlyOverAHumanCell) {
  const struct {
    f32 x, y;
    bool valid;
  } nowhere[] = {{humanx(2) + 13, celly(2), true},
                 {computerx(2), celly(2), true},
                 {300, 40, true},
                 {humanx(2), celly(2), false}};
  for (auto p : nowhere) {
    ASSERT_TRUE(game.frame(B, p.x, p.y, p.valid));
    ASSERT_TRUE(game.frame(0, p.x, p.y));
    EXPECT_TRUE(loop.horvert);
  }
  ASSERT_TRUE(game.press(B, humanx(7), celly(2)));
  EXPECT_FALSE(loop.horvert);
  ASSERT_TRUE(game.press(B, humanx(7), celly(2)));
  EXPECT_TRUE(loop.horvert);
}

// Box edges: both ends of a cell's box count; the gaps between boxes belong to no cell.
TEST_F(Placement, CellBoxEdges) {
  const f32 x0 = cellleft(kHumanGridLeft, 3), y0 = celltop(4);
  ASSERT_TRUE(game.press(A, x0 + kCellSize + 0.5f, y0));
  EXPECT_FALSE(playerCarrier.init);
  ASSERT_TRUE(game.press(A, x0 + kCellSize, y0 + kCellSize));
  EXPECT_TRUE(playerCarrier.init);
  EXPECT_EQ(std::make_pair(playerCarrier.xpos, playerCarrier.ypos), std::make_pair(3, 4));
}

// The game becomes ready in the first frame, after the fifth ship, with the pointer over a
// human cell; A in that frame fires nothing.
TEST_F(Placement, ReadyAfterTheFifthShip) {
  game.place(0, 0, true);
  game.place(0, 2, true);
  game.place(9, 0, false);
  game.place(5, 5, false);
  ASSERT_TRUE(game.press(B, humanx(7), celly(9)));
  ASSERT_TRUE(game.frame(A, humanx(7), celly(9)));
  EXPECT_TRUE(playerPatrol.init);
  EXPECT_FALSE(loop.isready);
  ASSERT_TRUE(game.frame(0, 300, 40));  // off the grid: still waiting
  EXPECT_FALSE(loop.isready);
  ASSERT_TRUE(game.frame(A, humanx(0), celly(9)));
  EXPECT_TRUE(loop.isready);
  EXPECT_TRUE(loop.playerturn);
  EXPECT_EQ(playertry, 0);
  EXPECT_EQ(loop.horvert, true);
}

}  // namespace
