// Fleets and grids: shot tests, sinking, the reset for a new game and the computer's
// random placement.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

#include "fleet.h"
#include "rules_fixture.h"
#include "scripted_random.h"

namespace {

// Each case starts from the program's start values, as ProgramStartValues checks.
class Fleet : public RulesTest {};

// Cells a boat covers, with horvert set meaning it runs along x: a length-3 boat at (3, 4) with
// horvert set covers (3, 4), (4, 4) and (5, 4). A set compares placements regardless of order.
std::set<std::pair<int, int>> cells_of(const boat &b) {
  std::set<std::pair<int, int>> cells;
  for (int i = 0; i < b.boatlength; i++)
    cells.insert(b.horvert ? std::make_pair(b.xpos + i, b.ypos) : std::make_pair(b.xpos, b.ypos + i));
  return cells;
}

void expect_start_values() {
  EXPECT_EQ(std::make_tuple(playerlastx, playerlasty, oponentlastx, oponentlasty),
            std::make_tuple(-1, -1, -1, -1));
  EXPECT_EQ(std::make_tuple(intxcomp, intycomp, computernewkill), std::make_tuple(0, 0, false));
  EXPECT_EQ(std::make_tuple(playertry, oponenttry), std::make_tuple(0, 0));
  // Every boat of both fleets starts all zero: length, position, hits, orientation and placed
  // flag, in the aggregate order the cases use.
  for (boat *const *fleet : {humanfleet, computerfleet})
    for (int i = 0; i < 5; i++) {
      const boat &b = *fleet[i];
      EXPECT_EQ(std::make_tuple(b.boatlength, b.xpos, b.ypos, b.shoot, b.horvert, b.init),
                std::make_tuple(0, 0, 0, 0, false, false));
    }
  for (int x = 0; x < 10; x++)
    for (int y = 0; y < 10; y++) {
      EXPECT_EQ(player[x][y], CELL_WATER);
      EXPECT_EQ(oponent[x][y], CELL_WATER);
    }
}

// A case starts from the program's start values, and boardforget brings them back after a
// game.
TEST_F(Fleet, ProgramStartValues) {
  expect_start_values();
  // Fixing the clock makes newgame's random placement repeatable before the globals are dirtied.
  scripted::set_clock(99);
  newgame();
  playerCarrier = {5, 2, 2, 3, true, true};
  player[2][2] = CELL_HIT;
  playertry = 3, oponenttry = 4, playerlastx = 1, oponentlasty = 5, intxcomp = 7;
  computernewkill = true;
  // boardforget also clears the last shots and the computer's target, which newgame keeps.
  boardforget();
  expect_start_values();
}

TEST_F(Fleet, CheckshootMatchesOnlyTheShipsCells) {
  struct Case {
    bool horvert;
    int x, y;
    bool hit;
  } cases[] = {
      {true, 3, 4, true},  {true, 4, 4, true},  {true, 5, 4, true},   // horizontal at (3, 4)
      {true, 6, 4, false}, {true, 2, 4, false}, {true, 3, 5, false},  // past the ends, beside
      {false, 3, 4, true}, {false, 3, 5, true}, {false, 3, 6, true},  // vertical at (3, 4)
      {false, 3, 7, false}, {false, 4, 4, false}, {false, 3, 3, false},
  };
  for (const Case &c : cases) {
    // A fresh boat for each case, so shoot counts only this shot.
    boat b = {3, 3, 4, 0, c.horvert, false};
    EXPECT_EQ(checkshoot(&b, c.x, c.y), c.hit) << c.horvert << " " << c.x << "," << c.y;
    EXPECT_EQ(b.shoot, c.hit ? 1 : 0);
  }
}

TEST_F(Fleet, CheckshootCountsTheSameCellAgain) {
  boat b = {2, 0, 0, 0, true, false};
  EXPECT_TRUE(checkshoot(&b, 1, 0));
  // checkshoot keeps no record of cells already hit, so the same cell raises shoot twice; a
  // zero-length boat covers no cell.
  EXPECT_TRUE(checkshoot(&b, 1, 0));
  EXPECT_EQ(b.shoot, 2);
  boat empty = {0, 0, 0, 0, true, false};
  EXPECT_FALSE(checkshoot(&empty, 0, 0));
  EXPECT_EQ(empty.shoot, 0);
}

TEST_F(Fleet, HasdiedOnceHitsReachTheLength) {
  boat b = {2, 5, 5, 0, false, true};
  EXPECT_FALSE(hasdied(&b));
  checkshoot(&b, 5, 5);
  EXPECT_FALSE(hasdied(&b));
  checkshoot(&b, 5, 6);
  EXPECT_TRUE(hasdied(&b));
  EXPECT_TRUE(hasdied(&b));
  boat zero = {};
  // hasdied holds once shoot reaches boatlength, so an all-zero boat is sunk from the start.
  EXPECT_TRUE(hasdied(&zero));
}

TEST_F(Fleet, InitplayerResetsOnlyLengthHitsAndPlaced) {
  boat f[5];
  for (int i = 0; i < 5; i++) f[i] = {9, i, 9 - i, 7, i % 2 == 0, true};
  // Positions and orientations stay as they were; only the lengths 5, 4, 3, 3, 2, the hit counts
  // and the placed flags are set.
  initplayer(&f[0], &f[1], &f[2], &f[3], &f[4]);
  const int lengths[5] = {5, 4, 3, 3, 2};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(f[i].boatlength, lengths[i]);
    EXPECT_EQ(f[i].shoot, 0);
    EXPECT_FALSE(f[i].init);
    EXPECT_EQ(f[i].xpos, i);
    EXPECT_EQ(f[i].ypos, 9 - i);
    EXPECT_EQ(f[i].horvert, i % 2 == 0);
  }
  // horizontalorvertical returns the opposite orientation.
  EXPECT_TRUE(horizontalorvertical(false));
  EXPECT_FALSE(horizontalorvertical(true));
  EXPECT_TRUE(horizontalorvertical(horizontalorvertical(true)));
}

// Three rand calls per attempt (orientation, first index, second index), starts along the
// axis taken mod (10 - len), only code 3 counting as taken, and every attempt written.
TEST_F(Fleet, RandomcomputerboatDrawsAsScripted) {
  for (auto &col : oponent)
    for (int &cell : col) cell = CELL_WATER;
  oponent[4][3] = CELL_MISS;  // not a ship: may be covered
  oponent[2][6] = CELL_SHIP;
  boat b = {4, 0, 0, 0, false, false};
  scripted::clear();
  scripted::set_clock(777);
  scripted::queue({
      3, 8, 13,   // horizontal, x = 8 % 6 = 2, y = 3: covers (4, 3), a miss, accepted
  });
  randomcomputerboat(&b);
  EXPECT_EQ(std::make_tuple(b.xpos, b.ypos, b.horvert), std::make_tuple(2, 3, true));
  EXPECT_EQ(scripted::draws(), 3);
  // randomcomputerboat seeds the random source once per call, from the clock's second.
  ASSERT_EQ(scripted::seeds().size(), 1u);
  EXPECT_EQ(scripted::seeds()[0], 777u);

  scripted::clear();
  scripted::queue({
      0, 2, 11,   // vertical, x = 2, y = 11 % 6 = 5: covers (2, 6), rejected
      7, 12, 13,  // horizontal, x = 12 % 6 = 0, y = 3: accepted
  });
  randomcomputerboat(&b);
  EXPECT_EQ(std::make_tuple(b.xpos, b.ypos, b.horvert), std::make_tuple(0, 3, true));
  // Draws add up across the two attempts: three each, six in all.
  EXPECT_EQ(scripted::draws(), 6);
}

TEST_F(Fleet, NewgameResetsTheBoardAndKeepsTheLastShots) {
  playertry = 37;
  oponenttry = 36;
  playerlastx = 4, playerlasty = 7, oponentlastx = 1, oponentlasty = 2;
  intxcomp = 1, intycomp = 2;
  computernewkill = true;
  player[3][3] = CELL_HIT;
  playerCarrier = {5, 2, 2, 5, true, true};
  scripted::set_clock(1234);
  // newgame clears the player's grid and shot counts and places the computer's fleet afresh. It
  // also resets the player's ships' hits and placed flags, but keeps the last shot coordinates,
  // the computer's target, and each ship's position and orientation.
  newgame();
  int ships = 0, water = 0;
  for (int x = 0; x < 10; x++)
    for (int y = 0; y < 10; y++) {
      ships += oponent[x][y] == CELL_SHIP;
      water += player[x][y] == CELL_WATER;
    }
  // 17 ship cells, the fleet lengths 5 + 4 + 3 + 3 + 2, with no two ships overlapping.
  EXPECT_EQ(ships, 17);
  EXPECT_EQ(water, 100);
  EXPECT_EQ(playertry, 0);
  EXPECT_EQ(oponenttry, 0);
  EXPECT_EQ(std::make_tuple(playerlastx, playerlasty, oponentlastx, oponentlasty),
            std::make_tuple(4, 7, 1, 2));
  EXPECT_EQ(std::make_tuple(intxcomp, intycomp, computernewkill), std::make_tuple(1, 2, true));
  EXPECT_EQ(std::make_tuple(playerCarrier.xpos, playerCarrier.ypos, playerCarrier.horvert),
            std::make_tuple(2, 2, true));
  EXPECT_FALSE(playerCarrier.init);
  EXPECT_EQ(playerCarrier.shoot, 0);
}

// Every ship's search restarts from the clock's second, so with a fixed clock the fleet is the
// same each time.
TEST_F(Fleet, NewgameWithAFixedClockRepeatsTheFleet) {
  scripted::set_clock(1700000000);
  scripted::clear();
  newgame();
  // One seed per ship, each the same clock second.
  EXPECT_EQ(scripted::seeds(), std::vector<unsigned>(5, 1700000000u));
  boat first[5];
  for (int i = 0; i < 5; i++) first[i] = *computerfleet[i];
  newgame();
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(cells_of(first[i]), cells_of(*computerfleet[i])) << i;
    EXPECT_EQ(first[i].horvert, computerfleet[i]->horvert);
  }
  // The destroyer and the submarine make the same attempts: the submarine lands on the first
  // free attempt after the destroyer's.
  EXPECT_NE(cells_of(oponentDestroyer), cells_of(oponentSubmarine));
}

TEST_F(Fleet, ComputerShipsNeverReachTheLastIndexAlongTheirAxis) {
  // Sweeps 3000 clock seconds, checking that ships never overlap, stay on the grid and match the
  // grid's ship cells.
  for (long second = 0; second < 3000; second++) {
    scripted::set_clock(second);
    newgame();
    std::set<std::pair<int, int>> all;
    for (boat *b : computerfleet) {
      for (auto cell : cells_of(*b)) {
        EXPECT_TRUE(all.insert(cell).second) << "overlap at second " << second;
        EXPECT_GE(cell.first, 0);
        EXPECT_GE(cell.second, 0);
        EXPECT_LE(cell.first, 9);
        EXPECT_LE(cell.second, 9);
        EXPECT_EQ(oponent[cell.first][cell.second], CELL_SHIP);
      }
      // Starts are taken mod (10 - length), so the last cell is at most 8: a carrier of length 5
      // starts at most at 4 and ends at 8.
      if (b->horvert)
        EXPECT_LE(b->xpos + b->boatlength - 1, 8) << second;
      else
        EXPECT_LE(b->ypos + b->boatlength - 1, 8) << second;
    }
    EXPECT_EQ(all.size(), 17u);
    // With x at most 8 on horizontal ships and y at most 8 on vertical ones, no ship can cover (9,
    // 9).
    EXPECT_NE(oponent[9][9], CELL_SHIP);
    // Stops at the first failing second rather than repeating the failure for thousands more.
    if (HasFailure()) break;
  }
}

}  // namespace
