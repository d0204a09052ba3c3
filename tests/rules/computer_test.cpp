// The computer's shot routine, from its program-start memory (the fixture forgets what
// earlier cases left), with scripted random picks.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "computer.h"
#include "fleet.h"
#include "rules_fixture.h"
#include "scripted_random.h"

namespace {

class Computer : public RulesTest {};

struct Shot {
  int x, y;
  bool hit;
  bool operator==(const Shot &o) const { return x == o.x && y == o.y && hit == o.hit; }
};

std::ostream &operator<<(std::ostream &os, const Shot &s) {
  return os << "(" << s.x << "," << s.y << (s.hit ? " hit)" : " miss)");
}

void setup_grid(std::initializer_list<std::pair<int, int>> ships) {
  for (auto &col : player)
    for (int &cell : col) cell = CELL_WATER;
  for (auto c : ships) player[c.first][c.second] = CELL_SHIP;
}

std::vector<Shot> fire(int calls) {
  std::vector<Shot> shots;
  for (int i = 0; i < calls; i++) {
    bool hit = computer();
    shots.push_back({intxcomp, intycomp, hit});
  }
  return shots;
}

TEST_F(Computer, FirstCallPicksColumnThenRow) {
  setup_grid({{4, 4}});
  scripted::clear();
  scripted::queue({13, 27});
  EXPECT_EQ(fire(1), (std::vector<Shot>{{3, 7, false}}));
  EXPECT_EQ(player[3][7], CELL_MISS);
  EXPECT_EQ(scripted::draws(), 2);
  // Water left no target: the next call picks at random again.
  scripted::queue({4, 4});
  EXPECT_EQ(fire(1), (std::vector<Shot>{{4, 4, true}}));
  EXPECT_EQ(scripted::draws(), 4);
  EXPECT_FALSE(computernewkill);
}

// A single hit that leads nowhere along the first axis switches to the other.
TEST_F(Computer, SwitchesAxisAfterTwoReversals) {
  setup_grid({{4, 4}, {4, 5}, {4, 6}});
  scripted::clear();
  scripted::queue({4, 4});
  EXPECT_EQ(fire(4), (std::vector<Shot>{{4, 4, true}, {5, 4, false}, {3, 4, false}, {4, 5, true}}));
  EXPECT_EQ(scripted::draws(), 2);
}

// Going down from the bottom row nothing changes: the routine examines the last hit again and
// again until the guard drops the target and a random pick follows.
TEST_F(Computer, BottomEdgeRunsIntoTheGuard) {
  setup_grid({{2, 6}, {2, 7}, {2, 8}, {2, 9}});
  scripted::clear();
  scripted::queue({2, 7});
  EXPECT_EQ(fire(5), (std::vector<Shot>{{2, 7, true}, {3, 7, false}, {1, 7, false}, {2, 8, true},
                                         {2, 9, true}}));
  EXPECT_EQ(scripted::draws(), 2);
  scripted::queue({6, 1});
  EXPECT_EQ(fire(1), (std::vector<Shot>{{6, 1, false}}));
  EXPECT_EQ(scripted::draws(), 4);
  EXPECT_EQ(player[2][6], CELL_SHIP);
}

// At the right edge the sense reverses and the hits of the line are walked over in one call.
TEST_F(Computer, RightEdgeTurnsBackOverTheLine) {
  setup_grid({{6, 3}, {7, 3}, {8, 3}, {9, 3}});
  scripted::clear();
  scripted::queue({7, 3});
  EXPECT_EQ(fire(4), (std::vector<Shot>{{7, 3, true}, {8, 3, true}, {9, 3, true}, {6, 3, true}}));
  EXPECT_EQ(scripted::draws(), 2);
}

// At the top edge going up the axis switches to left and right, the sense staying -1.
TEST_F(Computer, TopEdgeSwitchesToLeftAndRight) {
  setup_grid({{5, 0}, {5, 1}, {5, 2}});
  scripted::clear();
  scripted::queue({5, 1});
  EXPECT_EQ(fire(7), (std::vector<Shot>{{5, 1, true}, {6, 1, false}, {4, 1, false}, {5, 2, true},
                                         {5, 3, false}, {5, 0, true}, {4, 0, false}}));
  EXPECT_EQ(scripted::draws(), 2);
}

TEST_F(Computer, RandomPickOnEarlierShots) {
  setup_grid({{0, 0}, {0, 1}});
  player[5][5] = CELL_MISS;
  player[7][2] = CELL_HIT;
  scripted::clear();
  // A miss is passed over (two more numbers); a hit becomes the anchor with one hit counted,
  // and the probe to its right follows within the same call.
  scripted::queue({5, 5, 7, 2});
  EXPECT_EQ(fire(1), (std::vector<Shot>{{8, 2, false}}));
  EXPECT_EQ(scripted::draws(), 4);
  // Next call: sense reversed, (6, 2) water.
  EXPECT_EQ(fire(1), (std::vector<Shot>{{6, 2, false}}));
  // Third call: back at (8, 2), a miss, two reversals, exactly one hit: switch to up/down
  // about the anchor (7, 2), sense +1: (7, 3).
  EXPECT_EQ(fire(1), (std::vector<Shot>{{7, 3, false}}));
  EXPECT_EQ(scripted::draws(), 4);
}

TEST_F(Computer, SinkingReportStartsAFreshHunt) {
  setup_grid({{4, 4}, {4, 5}, {9, 9}});
  scripted::clear();
  scripted::queue({4, 4});
  EXPECT_EQ(fire(1), (std::vector<Shot>{{4, 4, true}}));
  computernewkill = true;
  scripted::queue({9, 9});
  EXPECT_EQ(fire(1), (std::vector<Shot>{{9, 9, true}}));
  EXPECT_FALSE(computernewkill);
  EXPECT_EQ(scripted::draws(), 4);
}

// Two upright ships side by side: the line of hits across them ends in water at both ends,
// and the fifth call forgets the target.
TEST_F(Computer, NeighbouringShipsAcrossTheLine) {
  setup_grid({{4, 4}, {4, 5}, {5, 4}, {5, 5}});
  scripted::clear();
  scripted::queue({4, 4});
  EXPECT_EQ(fire(4), (std::vector<Shot>{{4, 4, true}, {5, 4, true}, {6, 4, false}, {3, 4, false}}));
  scripted::queue({0, 9});
  EXPECT_EQ(fire(1), (std::vector<Shot>{{0, 9, false}}));
  EXPECT_EQ(scripted::draws(), 4);
}

// The memory outlives a new game: a target of the old grid is still followed on the new one.
TEST_F(Computer, NewGameKeepsTheTarget) {
  setup_grid({{4, 4}, {4, 5}});
  scripted::queue({4, 4});
  EXPECT_EQ(fire(1), (std::vector<Shot>{{4, 4, true}}));
  newgame();
  const int draws = scripted::draws();
  EXPECT_EQ(fire(1), (std::vector<Shot>{{5, 4, false}}));
  EXPECT_EQ(scripted::draws(), draws);
}

}  // namespace
