// What the player is told: whole games played through the real frame loop, each step's
// messages read back from the status file the headless backend writes (BROADSIDE_STATUS).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fleet.h"
#include "game_driver.h"
#include "loop.h"

namespace {

constexpr u32 A = WPAD_BUTTON_A, B = WPAD_BUTTON_B, HOME = WPAD_BUTTON_HOME,
              ONE = WPAD_BUTTON_1, TWO = WPAD_BUTTON_2;

std::string statuspath;

// The human's fleet as these games place it: first cell, way, and the name it is told by.
struct Placed {
  int x, y;
  bool across;
  const char *name;
};
const Placed kFleet[5] = {{7, 2, false, "carrier"},
                          {0, 0, true, "battleship"},
                          {0, 2, true, "destroyer"},
                          {2, 6, false, "submarine"},
                          {4, 9, true, "patrol boat"}};

std::string cellname(int x, int y) { return std::string(1, char('A' + y)) + char('0' + x); }

class Status : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lines of games before this one in the same process are not this case's.
    std::ifstream in(statuspath);
    for (std::string line; std::getline(in, line);) read_++;
    game.start();
  }

  // The messages written since the last call, in order; each line's frame must be the frame
  // that shows it, counting up.
  std::vector<std::string> told() {
    std::ifstream in(statuspath);
    std::vector<std::string> out;
    std::string line;
    for (size_t i = 0; std::getline(in, line); i++) {
      if (i < read_) continue;
      read_++;
      const size_t space = line.find(' ');
      EXPECT_NE(space, std::string::npos) << line;
      const unsigned long long frame = std::stoull(line.substr(0, space));
      EXPECT_GT(frame + 1, last_frame_) << line;
      last_frame_ = frame + 1;
      out.push_back(line.substr(space + 1));
    }
    return out;
  }

  // The computer's answer to the human's last shot, as it should be told: where it fired,
  // and what it did to the human's fleet of kFleet.
  std::string answer() {
    const std::string cell = cellname(oponentlastx, oponentlasty);
    if (player[oponentlastx][oponentlasty] == CELL_MISS)
      return "The computer missed at " + cell + " · your turn: fire at its grid, on the right";
    for (int i = 0; i < 5; i++) {
      const Placed &p = kFleet[i];
      const int along = p.across ? oponentlastx - p.x : oponentlasty - p.y;
      const int across = p.across ? oponentlasty - p.y : oponentlastx - p.x;
      if (across != 0 || along < 0 || along >= humanfleet[i]->boatlength) continue;
      const bool sunk = humanfleet[i]->shoot == humanfleet[i]->boatlength;
      return std::string("The computer ") + (sunk ? "sank" : "hit") + " your " + p.name +
             " at " + cell + " · your turn";
    }
    return "(no ship of the fleet there)";
  }

  // Fire at (x, y) of the computer's grid; the computer's answer follows unless the shot won.
  void fire(int x, int y, const std::string &result) {
    ASSERT_TRUE(game.press(A, computerx(x), celly(y)));
    if (loop.whowon) return;
    EXPECT_EQ(told(), std::vector<std::string>{result + " · the computer is aiming"});
    while (!loop.playerturn && !loop.whowon) ASSERT_TRUE(game.frame(0, game.x(), game.y()));
    if (!loop.whowon) {
      EXPECT_EQ(told(), std::vector<std::string>{answer()});
    }
  }

  // The fleet of kFleet set down, the carrier turned first over a cell where it does not
  // fit across, and the battleship refused where it would cover the carrier.
  void placefleet() {
    ASSERT_TRUE(game.frame(0, humanx(7), celly(2)));
    EXPECT_EQ(told(), std::vector<std::string>{nofit("carrier", "across")});
    ASSERT_TRUE(game.press(B, humanx(7), celly(2)));
    EXPECT_EQ(told(), std::vector<std::string>{place("carrier", 5, "upright")});
    ASSERT_TRUE(game.press(A, humanx(7), celly(2)));
    EXPECT_EQ(told(), std::vector<std::string>{nofit("battleship", "upright")});
    // Refused: it would cover the carrier. Nothing is placed and the message stands.
    ASSERT_TRUE(game.press(A, humanx(7), celly(2)));
    EXPECT_FALSE(playerBattleship.init);
    EXPECT_EQ(told(), std::vector<std::string>{});
    ASSERT_TRUE(game.press(B, humanx(0), celly(0)));
    EXPECT_EQ(told(), std::vector<std::string>{place("battleship", 4, "across")});
    for (int i = 1; i < 5; i++) {
      const Placed &p = kFleet[i];
      if (loop.horvert != p.across) {
        ASSERT_TRUE(game.press(B, humanx(p.x), celly(p.y)));
      }
      ASSERT_TRUE(game.press(A, humanx(p.x), celly(p.y)));
      ASSERT_TRUE(humanfleet[i]->init) << p.name;
    }
    // Each ship placed, the next one is told over the same cell, where it would cover the
    // one just placed; a press of B over the next ship's cell turns it there.
    EXPECT_EQ(told(), (std::vector<std::string>{
                          nofit("destroyer", "across"), nofit("submarine", "across"),
                          place("submarine", 3, "upright"), nofit("patrol boat", "upright"),
                          place("patrol boat", 2, "across"),
                          "Your turn: fire at a cell of the computer's grid, on the right"}));
    ASSERT_TRUE(loop.isready);
  }

  static std::string place(const std::string &ship, int length, const std::string &way) {
    return "Place your " + ship + " (" + std::to_string(length) + " cells, " + way +
           ") on the left grid · right button, R or a long touch turns it";
  }
  static std::string nofit(const std::string &ship, const std::string &way) {
    return "Your " + ship + " does not fit here " + way +
           " · point elsewhere, or turn it: right button, R or a long touch";
  }

  GameDriver game;
  size_t read_ = 0;
  unsigned long long last_frame_ = 0;
};

TEST_F(Status, AWonGameToldStepByStep) {
  ASSERT_TRUE(game.idle(1));
  EXPECT_EQ(told(), std::vector<std::string>{"Choose Single Player to start · F1 shows the help"});
  ASSERT_TRUE(game.press(A, entryx(), entryy(kSinglePlayerTop)));
  EXPECT_EQ(told(), std::vector<std::string>{place("carrier", 5, "across")});
  placefleet();

  // Sound switched: told over the turn, until another button goes down.
  ASSERT_TRUE(game.press(ONE, game.x(), game.y()));
  ASSERT_TRUE(game.idle(3));
  EXPECT_EQ(told(), std::vector<std::string>{"Sound off · 1 turns it on"});
  ASSERT_TRUE(game.press(HOME, game.x(), game.y()));
  ASSERT_TRUE(game.press(HOME, game.x(), game.y()));
  EXPECT_EQ(told(), (std::vector<std::string>{
                        "Menu: back to the main menu, exit, or sound · Esc goes back to the game",
                        "Your turn: fire at a cell of the computer's grid, on the right"}));

  // A miss first, then the same cell again is no shot.
  std::vector<std::pair<int, int>> ships = game.computer_ships();
  int wx = 0, wy = 0;
  while (oponent[wx][wy] != CELL_WATER) wy == 9 ? (wx++, wy = 0) : wy++;
  fire(wx, wy, "You missed at " + cellname(wx, wy));
  ASSERT_TRUE(game.press(A, computerx(wx), celly(wy)));
  EXPECT_TRUE(loop.playerturn);
  EXPECT_EQ(told(), std::vector<std::string>{"You fired at " + cellname(wx, wy) +
                                             " already · choose another cell"});
  ASSERT_TRUE(game.frame(0, 20, 20));
  EXPECT_EQ(told(), std::vector<std::string>{answer()});

  // Every ship cell: hits, and each ship's last cell sinks it, named.
  const char *const names[5] = {"carrier", "battleship", "destroyer", "submarine", "patrol boat"};
  for (auto [x, y] : ships) {
    std::string result = "You hit a ship at " + cellname(x, y);
    for (int i = 0; i < 5; i++) {
      const boat &b = *computerfleet[i];
      const bool holds = b.horvert ? (y == b.ypos && x >= b.xpos && x < b.xpos + b.boatlength)
                                   : (x == b.xpos && y >= b.ypos && y < b.ypos + b.boatlength);
      if (holds && b.shoot == b.boatlength - 1)
        result = std::string("You sank the computer's ") + names[i] + " at " + cellname(x, y);
    }
    fire(x, y, result);
    if (HasFatalFailure()) return;
  }
  ASSERT_EQ(loop.whowon, 1);
  EXPECT_EQ(told(), std::vector<std::string>{"You won in 18 shots! · 2 starts a new game, Esc "
                                             "opens the menu"});
  ASSERT_TRUE(game.press(TWO, 20, 20));
  EXPECT_EQ(told(), std::vector<std::string>{place("carrier", 5, "across")});
}

TEST_F(Status, ALostGameEndsWithTheComputersCount) {
  ASSERT_TRUE(game.press(A, entryx(), entryy(kSinglePlayerTop)));
  told();
  placefleet();
  // Water only: the computer sinks the whole fleet.
  for (int x = 0; x < 10 && !loop.whowon; x++)
    for (int y = 0; y < 10 && !loop.whowon; y++)
      if (oponent[x][y] == CELL_WATER) {
        fire(x, y, "You missed at " + cellname(x, y));
        if (HasFatalFailure()) return;
      }
  ASSERT_EQ(loop.whowon, 2);
  int shots = 0;
  for (auto &column : player)
    for (int32_t cell : column) shots += cell == CELL_MISS || cell == CELL_HIT;
  EXPECT_EQ(told(), std::vector<std::string>{"The computer sank your fleet in " +
                                             std::to_string(shots) +
                                             " shots · 2 starts a new game, Esc opens the menu"});
}

}  // namespace

// The status file this binary's games write, unless the environment names one.
int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::string path = std::filesystem::temp_directory_path() / "broadside-status-XXXXXX";
  const char *named = getenv("BROADSIDE_STATUS");
  int fd = -1;
  if (!named || !*named) {
    fd = mkstemp(path.data());
    if (fd < 0) return 1;
    setenv("BROADSIDE_STATUS", path.c_str(), 1);
  }
  statuspath = getenv("BROADSIDE_STATUS");
  const int result = RUN_ALL_TESTS();
  if (fd >= 0) {
    close(fd);
    unlink(path.c_str());
  }
  return result;
}
