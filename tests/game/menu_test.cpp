// The main menu, the game screen's buttons and the in-game menu, driven frame by frame.
#include <gtest/gtest.h>

#include <limits>

#include "fleet.h"
#include "game_driver.h"
#include "headless.h"
#include "loop.h"
#include "sys.h"

namespace {

constexpr u32 A = WPAD_BUTTON_A, HOME = WPAD_BUTTON_HOME, TWO = WPAD_BUTTON_2, ONE = WPAD_BUTTON_1;

class Menus : public ::testing::Test {
 protected:
  void SetUp() override { game.start(); }
  // From the main menu to the game screen.
  void single_player() { ASSERT_TRUE(game.press(A, entryx(), entryy(kSinglePlayerTop))); }
  GameDriver game;
};

// The entry image a frame shows at (kMenuLeft, top), among the candidates: the best match.
std::string entry_shown(const GameDriver &game, int top, std::vector<std::string> candidates) {
  std::string best;
  double score = 0.9;
  for (const std::string &c : candidates) {
    double s = game.shows(c, kMenuLeft, top);
    if (s > score) score = s, best = c;
  }
  return best;
}

TEST_F(Menus, FirstFrameShowsTheMainMenuWithSoundOn) {
  ASSERT_TRUE(game.frame(0, 600, 20));
  EXPECT_GT(game.shows("mainmenu", 0, 0), 0.7);  // under the entries
  EXPECT_GT(game.shows("check", kMainCheckLeft, kMainCheckTop), 0.99);
  EXPECT_EQ(entry_shown(game, kSinglePlayerTop, {"singleplayer_i", "singleplayer_a", "singleplayer_p"}), "singleplayer_i");
  EXPECT_TRUE(loop.isgamemenu && loop.issound && !loop.isingamemenu && !loop.isready);
  EXPECT_TRUE(loop.horvert && loop.playerturn);
  EXPECT_EQ(loop.whowon, 0);
  EXPECT_EQ(loop.intcount, 300);
}

// Hit boxes: integer bounds against the real-valued pointer, both ends included.
TEST_F(Menus, MainMenuHitBoxes) {
  const f32 x = entryx(), mid = entryy(kSinglePlayerTop);
  struct Case {
    f32 x, y;
    const char *single, *exit, *sound;
  } cases[] = {
      {kMenuLeft, kSinglePlayerTop, "singleplayer_a", "exitgame_i", "sound_i"},
      {kMenuLeft + kEntryWidth, kSinglePlayerTop + kEntryHeight, "singleplayer_a", "exitgame_i",
       "sound_i"},
      {kMenuLeft - 0.5f, mid, "singleplayer_i", "exitgame_i", "sound_i"},
      {kMenuLeft + kEntryWidth + 0.5f, mid, "singleplayer_i", "exitgame_i", "sound_i"},
      // The gap and the multiplayer row.
      {x, kSinglePlayerTop + kEntryHeight + 0.5f, "singleplayer_i", "exitgame_i", "sound_i"},
      {x, entryy(kMultiPlayerTop), "singleplayer_i", "exitgame_i", "sound_i"},
      {x, kMainExitTop, "singleplayer_i", "exitgame_a", "sound_i"},
      {x, kMainSoundTop + kEntryHeight, "singleplayer_i", "exitgame_i", "sound_a"},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(game.frame(0, c.x, c.y));
    EXPECT_EQ(entry_shown(game, kSinglePlayerTop, {"singleplayer_i", "singleplayer_a", "singleplayer_p"}), c.single)
        << c.x << "," << c.y;
    EXPECT_EQ(entry_shown(game, kMainExitTop, {"exitgame_i", "exitgame_a", "exitgame_p"}), c.exit) << c.x << "," << c.y;
    EXPECT_EQ(entry_shown(game, kMainSoundTop, {"sound_i", "sound_a"}), c.sound) << c.x << "," << c.y;
    EXPECT_EQ(entry_shown(game, kMultiPlayerTop, {"multiplayer_none"}), "multiplayer_none");
  }
  // A over the multiplayer row, HOME, 1 and 2: nothing happens in the main menu.
  for (u32 b : {A, HOME, ONE, TWO}) {
    ASSERT_TRUE(game.press(b, entryx(), entryy(kMultiPlayerTop)));
    EXPECT_TRUE(loop.isgamemenu);
    EXPECT_TRUE(loop.issound);
    EXPECT_FALSE(loop.isingamemenu);
  }
}

// A pointer that is not a number is inside no entry: A chooses nothing, whichever
// coordinate it spoils (a bound test written as "outside" would choose every entry at once).
TEST_F(Menus, PointerThatIsNotANumberChoosesNothing) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  const f32 points[][2] = {{nan, entryy(kSinglePlayerTop)}, {entryx(), nan}, {nan, nan},
                           {inf, entryy(kMainExitTop)},     {entryx(), -inf}};
  for (const auto &p : points) {
    ASSERT_TRUE(game.press(A, p[0], p[1])) << p[0] << "," << p[1];
    EXPECT_TRUE(loop.isgamemenu && loop.issound) << p[0] << "," << p[1];
    EXPECT_EQ(entry_shown(game, kSinglePlayerTop, {"singleplayer_i", "singleplayer_a"}), "singleplayer_i");
  }
}

TEST_F(Menus, SinglePlayerShowsThePressedEntryThenTheGame) {
  playerlastx = 3, playerlasty = 7;
  ASSERT_TRUE(game.frame(A, entryx(), entryy(kSinglePlayerTop)));
  EXPECT_EQ(entry_shown(game, kSinglePlayerTop, {"singleplayer_i", "singleplayer_a", "singleplayer_p"}), "singleplayer_p");
  EXPECT_FALSE(loop.isgamemenu);
  EXPECT_EQ(game.computer_ships().size(), 17u);
  ASSERT_TRUE(game.frame(A, entryx(), entryy(kSinglePlayerTop)));  // held: no second press
  EXPECT_GT(game.shows("board", 0, 0), 0.8);
  // The last shot of an earlier game stays on the status line: row letter H, column 3.
  EXPECT_GT(game.shows("H", kHumanLetterLeft, kStatusTop), 0.99);
  EXPECT_GT(game.shows("c3", kHumanDigitLeft, kStatusTop), 0.99);
  EXPECT_GT(game.shows("c0", kHumanCountLeft + 2 * kCountPitch, kStatusTop), 0.99);
}

TEST_F(Menus, SoundEntryFlipsTheCheckMark) {
  ASSERT_TRUE(game.press(A, entryx(), entryy(kMainSoundTop)));
  EXPECT_FALSE(loop.issound);
  EXPECT_LT(game.shows("check", kMainCheckLeft, kMainCheckTop), 0.5);
  ASSERT_TRUE(game.press(A, entryx(), entryy(kMainSoundTop)));
  EXPECT_TRUE(loop.issound);
  EXPECT_GT(game.shows("check", kMainCheckLeft, kMainCheckTop), 0.99);
}

TEST_F(Menus, ExitFromTheMainMenuIsNotShown) {
  ASSERT_TRUE(game.idle(3));
  const uint64_t shown = game.frames();
  EXPECT_FALSE(game.frame(A, entryx(), entryy(kMainExitTop)));
  EXPECT_EQ(game.frames(), shown);
}

TEST_F(Menus, ClosingTheWindowEndsAtTheEndOfTheFrame) {
  ASSERT_TRUE(game.idle(2));
  const uint64_t shown = game.frames();
  SYS_RequestExit();
  EXPECT_FALSE(game.frame(0, entryx(), entryy(kMainExitTop)));
  EXPECT_EQ(game.frames(), shown);
}

TEST_F(Menus, PointerKeepsItsLastPlaceOnTheMainMenuOnly) {
  ASSERT_TRUE(game.frame(0, 600, 50, true, 17.3f));
  std::vector<u32> before(game.pixels(), game.pixels() + 640 * 480);
  ASSERT_TRUE(game.frame(0, 600, 50, false, 17.3f));
  EXPECT_TRUE(std::equal(before.begin(), before.end(), game.pixels()));
  single_player();
  ASSERT_TRUE(game.frame(0, 600, 50));
  const double with_pointer = game.shows("board", 0, 0);
  ASSERT_TRUE(game.frame(0, 600, 50, false));
  EXPECT_GT(game.shows("board", 0, 0), with_pointer);  // no pointer over the board
}

TEST_F(Menus, HomeOpensAndClosesTheInGameMenu) {
  single_player();
  ASSERT_TRUE(game.press(HOME, 20, 20));
  EXPECT_TRUE(loop.isingamemenu);
  ASSERT_TRUE(game.idle(1));
  EXPECT_EQ(entry_shown(game, kBackToMenuTop, {"mainmenu_i", "mainmenu_a", "mainmenu_p"}), "mainmenu_i");
  EXPECT_GT(game.shows("check", kInGameCheckLeft, kInGameCheckTop), 0.99);
  // An invalid pointer: neither the check mark nor the pointer.
  ASSERT_TRUE(game.frame(0, 20, 20, false));
  EXPECT_LT(game.shows("check", kInGameCheckLeft, kInGameCheckTop), 0.5);
  ASSERT_TRUE(game.press(HOME, 20, 20));
  EXPECT_FALSE(loop.isingamemenu);
}

TEST_F(Menus, InGameMenuEntries) {
  single_player();
  ASSERT_TRUE(game.press(HOME, 20, 20));
  ASSERT_TRUE(game.frame(0, entryx(), entryy(kInGameSoundTop)));
  EXPECT_EQ(entry_shown(game, kInGameSoundTop, {"sound_i", "sound_a"}), "sound_a");
  // Sound: flipped, the entry keeps its idle picture in that frame.
  ASSERT_TRUE(game.frame(A, entryx(), entryy(kInGameSoundTop)));
  EXPECT_FALSE(loop.issound);
  EXPECT_EQ(entry_shown(game, kInGameSoundTop, {"sound_i", "sound_a"}), "sound_i");
  ASSERT_TRUE(game.frame(0, entryx(), entryy(kBackToMenuTop)));
  EXPECT_EQ(entry_shown(game, kBackToMenuTop, {"mainmenu_i", "mainmenu_a", "mainmenu_p"}), "mainmenu_a");
  ASSERT_TRUE(game.frame(A, entryx(), entryy(kBackToMenuTop)));
  EXPECT_EQ(entry_shown(game, kBackToMenuTop, {"mainmenu_i", "mainmenu_a", "mainmenu_p"}), "mainmenu_p");
  EXPECT_TRUE(loop.isgamemenu);
  EXPECT_FALSE(loop.isingamemenu);
  ASSERT_TRUE(game.frame(0, entryx(), entryy(kBackToMenuTop)));
  EXPECT_GT(game.shows("mainmenu", 0, 0), 0.7);  // under the entries
}

// Back to menu and HOME in one frame: the entry closes the menu, then HOME opens it again;
// the main menu shows from the next frame and the next new game closes it.
TEST_F(Menus, BackToMenuWithHomeInTheSameFrame) {
  single_player();
  ASSERT_TRUE(game.press(HOME, 20, 20));
  ASSERT_TRUE(game.frame(A | HOME, entryx(), entryy(kBackToMenuTop)));
  EXPECT_TRUE(loop.isgamemenu);
  EXPECT_TRUE(loop.isingamemenu);
  ASSERT_TRUE(game.frame(0, entryx(), entryy(kBackToMenuTop)));
  EXPECT_GT(game.shows("mainmenu", 0, 0), 0.7);  // under the entries
  single_player();
  EXPECT_FALSE(loop.isingamemenu);
}

TEST_F(Menus, ExitEntryOfTheInGameMenu) {
  single_player();
  ASSERT_TRUE(game.press(HOME, 20, 20));
  const uint64_t shown = game.frames();
  EXPECT_FALSE(game.frame(A, entryx(), entryy(kInGameExitTop)));
  EXPECT_EQ(game.frames(), shown);
}

// 2 in the frame of an exit entry starts a new game instead of ending the program.
TEST_F(Menus, TwoWithTheExitEntryStartsANewGame) {
  single_player();
  ASSERT_TRUE(game.press(HOME, 20, 20));
  EXPECT_TRUE(game.frame(A | TWO, entryx(), entryy(kInGameExitTop)));
  EXPECT_FALSE(loop.isingamemenu);
  EXPECT_FALSE(loop.isgamemenu);
}

TEST_F(Menus, TwoAndOneTogether) {
  single_player();
  ASSERT_TRUE(game.press(TWO | ONE, 20, 20));
  EXPECT_FALSE(loop.issound);
  EXPECT_FALSE(loop.isready);
  ASSERT_TRUE(game.press(ONE, 20, 20));
  EXPECT_TRUE(loop.issound);
}

// The arrow keys on both menus: each press takes the pointer to the middle of the next
// entry that reacts in that direction (Multi Player is skipped), never into a gap; with none
// that way it stays. The entry is shown hovered there.
TEST_F(Menus, ArrowKeysStepFromEntryToEntry) {
  const f32 middle = kMenuLeft + kEntryWidth / 2;
  struct Step {
    int dx, dy;
    int top;             // the entry the pointer must be in the middle of
    const char *shown;   // and its picture
  };
  auto walk = [&](std::initializer_list<Step> steps) {
    for (const Step &s : steps) {
      ASSERT_TRUE(game.arrow(s.dx, s.dy));
      EXPECT_EQ(game.x(), middle) << s.shown;
      EXPECT_EQ(game.y(), s.top + kEntryHeight / 2) << s.shown;
      EXPECT_EQ(entry_shown(game, s.top, {std::string(s.shown)}), s.shown);
    }
  };
  // From the Multi Player row, where nothing reacts.
  ASSERT_TRUE(game.frame(0, middle, kMultiPlayerTop + kEntryHeight / 2));
  walk({{0, 1, kMainExitTop, "exitgame_a"},
        {0, 1, kMainSoundTop, "sound_a"},
        {0, 1, kMainSoundTop, "sound_a"},
        {0, -1, kMainExitTop, "exitgame_a"},
        {0, -1, kSinglePlayerTop, "singleplayer_a"},
        {0, -1, kSinglePlayerTop, "singleplayer_a"},
        {1, 0, kSinglePlayerTop, "singleplayer_a"},
        {-1, 0, kSinglePlayerTop, "singleplayer_a"}});
  EXPECT_EQ(entry_shown(game, kMultiPlayerTop, {"multiplayer_none"}), "multiplayer_none");
  ASSERT_TRUE(game.press(A, game.x(), game.y()));
  ASSERT_FALSE(loop.isgamemenu);
  // The in-game menu, the pointer still above its first entry.
  ASSERT_TRUE(game.press(HOME, game.x(), game.y()));
  walk({{0, 1, kBackToMenuTop, "mainmenu_a"},
        {0, 1, kInGameExitTop, "exitgame_a"},
        {0, 1, kInGameSoundTop, "sound_a"},
        {0, 1, kInGameSoundTop, "sound_a"},
        {0, -1, kInGameExitTop, "exitgame_a"},
        {0, -1, kBackToMenuTop, "mainmenu_a"},
        {0, -1, kBackToMenuTop, "mainmenu_a"}});
}

// Over the game screen the keys step a cell pitch onto the cells of the grid in play: the
// human's while placing, the computer's in the battle.
TEST_F(Menus, ArrowKeysFollowTheGridInPlay) {
  single_player();
  ASSERT_TRUE(game.frame(0, kComputerGridLeft - kCellPitch, celly(4)));
  ASSERT_TRUE(game.arrow(-1, 0));
  EXPECT_EQ(game.x(), humanx(kGridCells - 1));
  EXPECT_EQ(game.y(), celly(4));
  game.place_fleet();
  ASSERT_TRUE(game.frame(0, kComputerGridLeft - kCellPitch, celly(4)));
  ASSERT_TRUE(loop.isready);
  ASSERT_TRUE(game.arrow(1, 0));
  EXPECT_EQ(game.x(), computerx(0));
  EXPECT_EQ(game.y(), celly(4));
  EXPECT_GT(game.shows("over", cellleft(kComputerGridLeft, 0) - kOverMargin,
                       celltop(4) - kOverMargin), 0.75);
}

}  // namespace
