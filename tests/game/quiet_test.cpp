// Quiet frames: when the game tells the platform that its next frame cannot differ without
// input, the desktop and the page stop running frames until input comes. So a frame said to
// be quiet must be followed, while nothing is pressed and the pointer rests, by frames that
// change nothing: the same state, the same picture and no sound. Every state a player leaves
// the game in must reach such a frame, and no state that counts towards something may claim
// one. (The desktop's help card stops the game's buttons and pointer, so for the game a
// state under the card is the same state without input.)
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "fleet.h"
#include "game_driver.h"
#include "headless.h"
#include "headless_audio.h"
#include "loop.h"

namespace {

constexpr u32 A = WPAD_BUTTON_A, ONE = WPAD_BUTTON_1, HOME = WPAD_BUTTON_HOME;

// Everything a frame reads besides its input: the loop's state and the board.
std::vector<int> gamestate() {
  std::vector<int> s = {loop.isgamemenu, loop.isingamemenu, loop.issound,  loop.isready,
                        loop.horvert,    loop.playerturn,   loop.whowon,   loop.intcount,
                        loop.blexit,     loop.xpoint,       playertry,     oponenttry,
                        playerlastx,     playerlasty,       oponentlastx,  oponentlasty,
                        intxcomp,        intycomp,          computernewkill};
  for (int x = 0; x < 10; x++)
    for (int y = 0; y < 10; y++) {
      s.push_back(player[x][y]);
      s.push_back(oponent[x][y]);
    }
  for (boat *const *fleet : {humanfleet, computerfleet})
    for (int i = 0; i < 5; i++) {
      const boat &b = *fleet[i];
      s.insert(s.end(), {b.boatlength, b.xpos, b.ypos, b.shoot, b.horvert, b.init});
    }
  return s;
}

bool silent() {
  size_t n = 0;
  const s16 *audio = HEADLESS_AudioCaptured(&n);
  for (size_t i = 0; i < 2 * n; i++)
    if (audio[i] != 0) return false;
  return true;
}

// Drives frames with no button and the pointer at rest, checking every frame that follows
// one said to be quiet against it.
class Quiet : public ::testing::Test {
 protected:
  void SetUp() override { game.start(); }

  // n frames at rest; returns how many of them were said to be quiet. Every frame after a
  // quiet one must show the state and the picture of the first quiet frame of the run, and
  // be silent.
  int rest(int n) {
    if (HEADLESS_Quiet()) capture();
    int quiet = 0;
    for (int i = 0; i < n; i++) {
      const bool was_quiet = HEADLESS_Quiet();
      HEADLESS_AudioCaptureStart();
      EXPECT_TRUE(game.idle(1));
      if (was_quiet) {
        EXPECT_EQ(gamestate(), quiet_state) << "frame " << i << " after a quiet one";
        EXPECT_TRUE(std::equal(quiet_picture.begin(), quiet_picture.end(), game.pixels()))
            << "frame " << i << " after a quiet one";
        EXPECT_TRUE(silent()) << "frame " << i << " after a quiet one";
        EXPECT_TRUE(HEADLESS_Quiet()) << "frame " << i << " after a quiet one";
        if (::testing::Test::HasFailure()) return quiet;
      } else if (HEADLESS_Quiet()) {
        capture();
      }
      quiet += HEADLESS_Quiet();
    }
    HEADLESS_AudioCaptureStop();
    return quiet;
  }

  void capture() {
    quiet_state = gamestate();
    quiet_picture.assign(game.pixels(), game.pixels() + 640 * 480);
  }

  // Rests until a frame is said to be quiet (a clip may have to end first), then hundreds
  // more, every one of them quiet and the same as the first.
  void settles() {
    int frames = 0;
    while (!HEADLESS_Quiet() && frames < 600) {
      rest(1);
      frames++;
    }
    ASSERT_TRUE(HEADLESS_Quiet()) << "never quiet at rest";
    EXPECT_EQ(rest(300), 300);
  }

  void fire_at_water() {
    for (int x = 0; x < 10; x++)
      for (int y = 0; y < 10; y++)
        if (oponent[x][y] == CELL_WATER) {
          game.frame(A, computerx(x), celly(y));
          return;
        }
  }

  GameDriver game;
  std::vector<int> quiet_state;   // the first quiet frame's
  std::vector<u32> quiet_picture;
};

TEST_F(Quiet, EveryRestingStateSettles) {
  struct Case {
    const char *name;
    std::function<void(GameDriver &)> reach;
  };
  const std::vector<Case> cases = {
      {"main menu, pointer off the entries", [](GameDriver &g) { g.frame(0, 20, 20); }},
      {"main menu, pointer on an entry", [](GameDriver &g) { g.frame(0, entryx(), entryy(kMainExitTop)); }},
      {"main menu, pointer gone", [](GameDriver &g) { g.frame(0, 20, 20, false); }},
      {"main menu, sound just switched off",
       [](GameDriver &g) { g.press(A, entryx(), entryy(kMainSoundTop)); }},
      {"placement, a ship previewed",
       [](GameDriver &g) {
         g.press(A, entryx(), entryy(kSinglePlayerTop));
         g.frame(0, humanx(3), celly(3));
       }},
      {"placement, two ships down",
       [](GameDriver &g) {
         g.press(A, entryx(), entryy(kSinglePlayerTop));
         g.place(0, 0, true);
         g.place(0, 2, false);
       }},
      {"your turn, a cell highlighted",
       [](GameDriver &g) {
         g.press(A, entryx(), entryy(kSinglePlayerTop));
         g.place_fleet();
         g.frame(0, computerx(4), celly(4));
       }},
      {"your turn after the computer answered",
       [](GameDriver &g) {
         g.press(A, entryx(), entryy(kSinglePlayerTop));
         g.place_fleet();
         g.press(A, computerx(0), celly(0));
         while (!loop.playerturn) g.frame(0, 20, 20);
       }},
      {"in-game menu over the computer's pending answer",
       [](GameDriver &g) {
         g.press(A, entryx(), entryy(kSinglePlayerTop));
         g.place_fleet();
         g.press(A, computerx(0), celly(0));
         g.idle(10);
         g.press(HOME, entryx(), entryy(kBackToMenuTop));
       }},
      {"in-game menu, pointer gone",
       [](GameDriver &g) {
         g.press(A, entryx(), entryy(kSinglePlayerTop));
         g.press(HOME, 20, 20);
         g.frame(0, 20, 20, false);
       }},
      {"the end, the human won",
       [](GameDriver &g) {
         g.press(A, entryx(), entryy(kSinglePlayerTop));
         g.place_fleet();
         for (auto [x, y] : g.computer_ships()) {
           while (!loop.playerturn) g.frame(0, 20, 20);
           g.press(A, computerx(x), celly(y));
         }
         ASSERT_EQ(loop.whowon, 1);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    game.start();
    c.reach(game);
    settles();
  }
}

// A press shows some of its effects only in the next frame, the computer's pause is counted
// in frames and the clips play out frame by frame: none of them may be called quiet before
// it is over. The sound is off where a clip would hide the fault.
TEST_F(Quiet, NothingPressedCountedOrSoundingIsCalledQuiet) {
  game.press(A, entryx(), entryy(kMainSoundTop));
  ASSERT_FALSE(loop.issound);
  const struct {
    const char *name;
    u32 button;
    f32 x, y;
  } presses[] = {
      {"single player: the game screen follows", A, entryx(), entryy(kSinglePlayerTop)},
      {"a ship set down: the board shows it next", A, humanx(0), celly(0)},
      {"HOME: the in-game menu opens next", HOME, 20, 20},
      {"back to the main menu", A, entryx(), entryy(kBackToMenuTop)},
  };
  for (const auto &p : presses) {
    SCOPED_TRACE(p.name);
    game.frame(p.button, p.x, p.y);
    rest(3);
  }

  for (const bool sound : {false, true}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    game.start();
    game.press(A, entryx(), entryy(kSinglePlayerTop));
    game.place_fleet();
    if (!sound) game.press(ONE, 20, 20);
    ASSERT_EQ(loop.issound, sound);
    rest(120);
    fire_at_water();
    ASSERT_FALSE(loop.playerturn);
    rest(120);
    EXPECT_EQ(oponenttry, 1) << "the computer answered while the frames were watched";
    settles();
  }
}

}  // namespace
