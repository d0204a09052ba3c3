// The one mapping from keys, mouse, controller and stick to the remote, which the desktop and
// the page share: buttons, presses, the pointer, the stick, a covered picture, the fit.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "remote_map.h"
#include "wpad.h"

namespace {

class RemoteMapTest : public testing::Test {
 protected:
  void SetUp() override {
    REMOTE_Reset();
    WPAD_SetPointerTargets(WPAD_CHAN_0, nullptr, 0, 0);
  }
  static BackendInput Read() {
    BackendInput in = {};
    REMOTE_Read(&in);
    return in;
  }
};

// Three menu entries down the middle, as a screen whose pointer does not roam hands them down.
const WPADTarget kEntries[] = {{300, 100, 40, 20}, {300, 200, 40, 20}, {300, 300, 40, 20}};
void OnMenu() { WPAD_SetPointerTargets(WPAD_CHAN_0, kEntries, 3, 0); }

TEST_F(RemoteMapTest, KeysMouseAndControllerButtonsAreTheRemotesButtons) {
  const struct {
    RemoteKey key;
    u32 button;
  } keys[] = {{REMOTE_KEY_ESCAPE, WPAD_BUTTON_HOME}, {REMOTE_KEY_HOME, WPAD_BUTTON_HOME},
              {REMOTE_KEY_1, WPAD_BUTTON_1},       {REMOTE_KEY_KEYPAD_1, WPAD_BUTTON_1},
              {REMOTE_KEY_2, WPAD_BUTTON_2},       {REMOTE_KEY_KEYPAD_2, WPAD_BUTTON_2},
              {REMOTE_KEY_SPACE, WPAD_BUTTON_A},   {REMOTE_KEY_ENTER, WPAD_BUTTON_A},
              {REMOTE_KEY_KEYPAD_ENTER, WPAD_BUTTON_A}, {REMOTE_KEY_R, WPAD_BUTTON_B},
              {REMOTE_KEY_LEFT, 0}, {REMOTE_KEY_UP, 0}};
  for (const auto &c : keys) {
    SetUp();
    EXPECT_TRUE(REMOTE_Key(c.key, true, false)) << c.key;
    const BackendInput in = Read();
    EXPECT_EQ(in.held, c.button) << c.key;
    EXPECT_EQ(in.pressed, c.button) << c.key;
  }
  EXPECT_FALSE(REMOTE_Key(REMOTE_KEY_NONE, true, false));

  const struct {
    RemoteMouseButton button;
    u32 want;
  } mouse[] = {{REMOTE_MOUSE_LEFT, WPAD_BUTTON_A}, {REMOTE_MOUSE_RIGHT, WPAD_BUTTON_B},
               {REMOTE_MOUSE_OTHER, 0}};
  for (const auto &c : mouse) {
    SetUp();
    REMOTE_MouseButton(c.button, true);
    EXPECT_EQ(Read().pressed, c.want) << c.button;
    EXPECT_EQ(REMOTE_Held(), c.want) << c.button;
  }

  const struct {
    RemotePadButton button;
    u32 want;
  } pad[] = {{REMOTE_PAD_SOUTH, WPAD_BUTTON_A}, {REMOTE_PAD_EAST, WPAD_BUTTON_B},
             {REMOTE_PAD_WEST, WPAD_BUTTON_1},  {REMOTE_PAD_NORTH, WPAD_BUTTON_2},
             {REMOTE_PAD_START, WPAD_BUTTON_HOME}, {REMOTE_PAD_DPAD_DOWN, 0},
             {REMOTE_PAD_NONE, 0}};
  for (const auto &c : pad) {
    SetUp();
    REMOTE_PadButton(c.button, true);
    EXPECT_EQ(Read().pressed, c.want) << c.button;
    EXPECT_EQ(REMOTE_Held(), c.want) << c.button;
  }
}

TEST_F(RemoteMapTest, APressCountsOnceAndAQuickOneIsNotLost) {
  REMOTE_Key(REMOTE_KEY_SPACE, true, false);
  REMOTE_Key(REMOTE_KEY_SPACE, true, true);  // auto-repeat
  EXPECT_EQ(Read().pressed, static_cast<u32>(WPAD_BUTTON_A));
  REMOTE_Key(REMOTE_KEY_SPACE, true, true);
  BackendInput in = Read();
  EXPECT_EQ(in.pressed, 0u);
  EXPECT_EQ(in.held, static_cast<u32>(WPAD_BUTTON_A));
  // Focus lost with the key down: released, and its repeats press nothing afterwards.
  REMOTE_ReleaseAll();
  REMOTE_Key(REMOTE_KEY_SPACE, true, true);
  in = Read();
  EXPECT_EQ(in.held | in.pressed, 0u);
  // Down and up between two reads: the read still sees the press.
  REMOTE_MouseButton(REMOTE_MOUSE_LEFT, true);
  REMOTE_MouseButton(REMOTE_MOUSE_LEFT, false);
  REMOTE_Press(WPAD_BUTTON_HOME);
  in = Read();
  EXPECT_EQ(in.held, 0u);
  EXPECT_EQ(in.pressed, static_cast<u32>(WPAD_BUTTON_A | WPAD_BUTTON_HOME));
}

TEST_F(RemoteMapTest, ThePointerKeepsItsPlaceOffThePictureAndKeysTakeItFromThere) {
  // Before anything placed it, keys take it from the middle.
  REMOTE_Key(REMOTE_KEY_RIGHT, true, false);  // no targets: it stays
  BackendInput in = Read();
  EXPECT_TRUE(in.valid);
  EXPECT_EQ(in.x, 320.0f);
  EXPECT_EQ(in.y, 240.0f);
  EXPECT_EQ(in.pressed, 0u) << "arrows press nothing";

  REMOTE_PointAt(true, 100.5f, 200.0f);
  REMOTE_PointAt(false, 700.0f, 200.0f);
  in = Read();
  EXPECT_FALSE(in.valid);
  EXPECT_EQ(in.x, 100.5f);
  // A step over the targets from where the mouse left it; leaving the window then keeps it.
  OnMenu();
  REMOTE_Key(REMOTE_KEY_DOWN, true, false);
  REMOTE_Leave();
  in = Read();
  EXPECT_TRUE(in.valid);
  EXPECT_EQ(in.x, 320.0f);
  EXPECT_EQ(in.y, 210.0f);
  EXPECT_TRUE(REMOTE_Pointer().steered);
  // The mouse takes it back, and leaving then makes it invalid.
  REMOTE_PointAt(true, 10.0f, 20.0f);
  REMOTE_Leave();
  EXPECT_FALSE(Read().valid);
  EXPECT_FALSE(REMOTE_Pointer().steered);
}

TEST_F(RemoteMapTest, UnderACoverNothingGoesDownAndReleasesStillCount) {
  REMOTE_Key(REMOTE_KEY_R, true, false);
  REMOTE_PointAt(true, 50.0f, 60.0f);
  Read();
  REMOTE_Cover(true);
  REMOTE_Key(REMOTE_KEY_R, false, false);
  REMOTE_Key(REMOTE_KEY_SPACE, true, false);
  REMOTE_Key(REMOTE_KEY_DOWN, true, false);
  REMOTE_MouseButton(REMOTE_MOUSE_LEFT, true);
  REMOTE_PadButton(REMOTE_PAD_START, true);
  REMOTE_PadButton(REMOTE_PAD_DPAD_UP, true);
  REMOTE_Press(WPAD_BUTTON_2);
  REMOTE_PointAt(true, 400.0f, 400.0f);
  REMOTE_Stick(1.0f, 1.0f);
  BackendInput in = Read();
  EXPECT_EQ(in.held | in.pressed, 0u);
  EXPECT_EQ(in.x, 50.0f);
  EXPECT_EQ(in.y, 60.0f);
  // Uncovered, keys still down from under the cover press nothing as they repeat.
  REMOTE_Cover(false);
  REMOTE_Key(REMOTE_KEY_SPACE, true, true);
  EXPECT_EQ(Read().pressed, 0u);
}

TEST_F(RemoteMapTest, TheStickRoamsWithADeadZoneAndASquaredSpeed) {
  // A tilt in one frame, from the middle, where nothing keeps the pointer from roaming.
  const struct {
    float tilt, moved;
  } cases[] = {{0.0f, 0.0f},   {0.14f, 0.0f},   {-0.14f, 0.0f}, {0.575f, 2.5f},
               {-0.575f, -2.5f}, {1.0f, 10.0f}, {-1.0f, -10.0f}, {1.2f, 10.0f}};
  for (const auto &c : cases) {
    SetUp();
    REMOTE_Stick(c.tilt, -c.tilt);
    const BackendInput in = Read();
    EXPECT_EQ(in.valid != 0, c.moved != 0.0f) << c.tilt;
    EXPECT_NEAR(in.x, 320.0f + c.moved, 1e-4) << c.tilt;
    EXPECT_NEAR(in.y, 240.0f - c.moved, 1e-4) << c.tilt;
  }
  // Held over, it stops at the picture's last pixel.
  for (int i = 0; i < 100; i++) REMOTE_Stick(1.0f, 1.0f);
  const BackendInput in = Read();
  EXPECT_EQ(in.x, 639.0f);
  EXPECT_EQ(in.y, 479.0f);
  EXPECT_EQ(in.pressed, 0u);
}

TEST_F(RemoteMapTest, OnAMenuEachTiltOfTheStickIsOneStep) {
  OnMenu();
  REMOTE_PointAt(true, 320.0f, 210.0f);  // on the middle entry
  const struct {
    float x, y, want_y;
  } tilts[] = {
      {0.0f, -0.4f, 210.0f},  // not far enough
      {0.0f, -0.9f, 110.0f},  // up one
      {0.2f, -1.0f, 110.0f},  // still the same tilt
      {0.0f, 0.0f, 110.0f},   // back
      {0.6f, 0.8f, 210.0f},   // down one: the stronger axis
      {0.0f, 0.3f, 210.0f},   // back under the flick
      {-0.6f, 0.7f, 310.0f},  // down again
  };
  for (const auto &t : tilts) {
    REMOTE_Stick(t.x, t.y);
    EXPECT_EQ(Read().y, t.want_y) << t.x << " " << t.y;
  }
  // A tilt held through a cover makes no step once it is gone.
  REMOTE_Stick(0.0f, 0.0f);
  REMOTE_Cover(true);
  REMOTE_Stick(0.0f, -1.0f);
  REMOTE_Cover(false);
  REMOTE_Stick(0.0f, -1.0f);
  EXPECT_EQ(Read().y, 310.0f);
}

TEST(RemoteMap, ThePictureFitsTheAreaAsTheSharedCasesSay) {
  std::ifstream file(PICTURE_FIT_CASES);
  ASSERT_TRUE(file) << PICTURE_FIT_CASES;
  int cases = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    int w, h;
    PictureRect want;
    ASSERT_TRUE(words >> w >> h >> want.x >> want.y >> want.width >> want.height) << line;
    const PictureRect got = REMOTE_FitPicture(w, h);
    EXPECT_EQ(got.x, want.x) << line;
    EXPECT_EQ(got.y, want.y) << line;
    EXPECT_EQ(got.width, want.width) << line;
    EXPECT_EQ(got.height, want.height) << line;
    ++cases;
  }
  EXPECT_GT(cases, 0);
}

TEST(RemoteMap, PointsOnThePictureAreInThe640x480SpaceAndTheLetterboxIsOutside) {
  const struct {
    float x, y, width, height;
    bool inside;
    f32 px, py;
  } cases[] = {
      {0, 0, 640, 480, true, 0, 0},          {639, 479, 640, 480, true, 639, 479},
      {-1, 100, 640, 480, false, -1, 100},   {640, 100, 640, 480, false, 640, 100},
      {1279, 959, 1280, 960, true, 639.5f, 479.5f}, {1280, 10, 1280, 960, false, 640, 5},
  };
  for (const auto &c : cases) {
    f32 px = -9, py = -9;
    EXPECT_EQ(REMOTE_ToPicture(c.x, c.y, c.width, c.height, &px, &py), c.inside) << c.x;
    EXPECT_EQ(px, c.px) << c.x;
    EXPECT_EQ(py, c.py) << c.y;
  }
  f32 px, py;
  EXPECT_FALSE(REMOTE_ToPicture(0, 0, 0, 0, &px, &py)) << "no picture yet";
}

}  // namespace
