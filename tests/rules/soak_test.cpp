// Many whole games, and games abandoned half-way, against random legal human fleets. After
// every computer turn, resolved by the battle's own call: exactly one cell changed (0 to 1 or
// 3 to 2), the shot names it, lies on the grid and is counted, every record's hits match its
// cells holding 2, and the sinking report is set exactly when that shot sank a ship.
#include <gtest/gtest.h>

#include <random>

#include "computer.h"
#include "fleet.h"
#include "random_fleet.h"
#include "rules_fixture.h"
#include "scripted_random.h"

namespace {

class ComputerSoak : public RulesTest {};

int hits_on(const boat &b) {
  int n = 0;
  for (int i = 0; i < b.boatlength; i++)
    n += player[b.horvert ? b.xpos + i : b.xpos][b.horvert ? b.ypos : b.ypos + i] == CELL_HIT;
  return n;
}

bool covers(const boat &b, int x, int y) {
  for (int i = 0; i < b.boatlength; i++)
    if ((b.horvert ? b.xpos + i : b.xpos) == x && (b.horvert ? b.ypos : b.ypos + i) == y) return true;
  return false;
}

// One computer turn as the battle resolves it; returns true when the human's fleet is sunk.
bool computer_turn_checked() {
  int32_t before[10][10];
  std::copy(&player[0][0], &player[0][0] + 100, &before[0][0]);
  const int32_t tries = oponenttry;
  const bool hit = computershot();
  EXPECT_TRUE(intxcomp >= 0 && intxcomp <= 9 && intycomp >= 0 && intycomp <= 9)
      << intxcomp << "," << intycomp;
  EXPECT_EQ(std::make_pair(oponentlastx, oponentlasty), std::make_pair(intxcomp, intycomp));
  EXPECT_EQ(oponenttry, tries + 1);
  int changed = 0;
  for (int x = 0; x < 10; x++)
    for (int y = 0; y < 10; y++)
      if (before[x][y] != player[x][y]) {
        changed++;
        EXPECT_EQ(x, intxcomp);
        EXPECT_EQ(y, intycomp);
        EXPECT_TRUE((before[x][y] == CELL_WATER && player[x][y] == CELL_MISS && !hit) ||
                    (before[x][y] == CELL_SHIP && player[x][y] == CELL_HIT && hit));
      }
  EXPECT_EQ(changed, 1);
  // The report is this shot's alone: set when it sank a ship, the last one read and cleared.
  bool sank = false;
  for (boat *b : humanfleet) {
    EXPECT_EQ(b->shoot, hits_on(*b));
    sank = sank || (covers(*b, intxcomp, intycomp) && hits_on(*b) == b->boatlength);
  }
  EXPECT_EQ(computernewkill, sank);
  return fleetsunk(humanfleet);
}

TEST_F(ComputerSoak, WholeAndAbandonedGames) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  const int games = 3000;
#else
  const int games = 30000;
#endif
  std::mt19937 gen(20261216);
  scripted::clear(7);
  for (int game = 0; game < games && !HasFailure(); game++) {
    scripted::set_clock(1700000000 + game / 3);
    newgame();
    place_random_human_fleet(gen);
    // Two games in three are played to the end; the others are abandoned after a few shots,
    // leaving the computer's memory of the old grid for the next game.
    const int limit = game % 3 == 2 ? 1 + gen() % 60 : 100;
    bool sunk = false;
    for (int shot = 0; shot < limit && !sunk && !HasFailure(); shot++) sunk = computer_turn_checked();
    if (limit == 100) {
      EXPECT_TRUE(sunk);
    }
    EXPECT_LE(oponenttry, 100);
  }
}

}  // namespace
