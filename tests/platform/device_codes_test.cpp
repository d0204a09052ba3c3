// The desktop's and the page's translations of their own event codes must reach the same
// remote: every key, mouse button and controller button the remote knows is reached from
// both, once, and nothing else is.
#include <gtest/gtest.h>

#include <set>

#include "remote_map.h"
#include "sdl_backend.h"
#include "web_codes.h"

namespace {

TEST(DeviceCodes, EveryKeyTheRemoteKnowsIsOneKeyOnTheDesktopAndOneOnThePage) {
  // Counts how many scancodes reach each remote key, so one key reached by two scancodes shows as
  // a count of 2 rather than passing.
  std::multiset<int> desktop;
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    const RemoteKey key = SDLINPUT_Key(static_cast<SDL_Scancode>(s));
    if (key != REMOTE_KEY_NONE) desktop.insert(key);
  }
  // Every key between the NONE marker and the COUNT end marker must be reached exactly once from
  // the desktop and round-trip through its page code.
  for (int k = REMOTE_KEY_NONE + 1; k < REMOTE_KEY_COUNT; ++k) {
    const RemoteKey key = static_cast<RemoteKey>(k);
    EXPECT_EQ(desktop.count(k), 1u) << "desktop, key " << k;
    EXPECT_TRUE(REMOTE_Key(key, false, false)) << "key " << k << " means nothing to the remote";
    const char *code = WEBCODE_KeyCode(key);
    ASSERT_NE(code, nullptr) << "page, key " << k;
    // The page's code for a key must map back to that same key, so the two page tables agree.
    EXPECT_EQ(WEBCODE_Key(code), key) << code;
  }
  EXPECT_EQ(WEBCODE_Key("KeyQ"), REMOTE_KEY_NONE);
  EXPECT_EQ(WEBCODE_Key(""), REMOTE_KEY_NONE);
}

TEST(DeviceCodes, MouseAndControllerButtonsReachTheSameRemoteButtons) {
  std::multiset<int> desktop_mouse, page_mouse;
  // Unknown buttons may map to anything at or below OTHER; only the counts of buttons above it are
  // checked.
  for (int b = 0; b < 16; ++b) {
    desktop_mouse.insert(SDLINPUT_MouseButton(static_cast<Uint8>(b)));
    page_mouse.insert(WEBCODE_MouseButton(b));
  }
  for (int m = REMOTE_MOUSE_OTHER + 1; m < REMOTE_MOUSE_COUNT; ++m) {
    EXPECT_EQ(desktop_mouse.count(m), 1u) << "desktop, mouse button " << m;
    EXPECT_EQ(page_mouse.count(m), 1u) << "page, mouse button " << m;
  }

  std::multiset<int> desktop_pad, page_pad;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    desktop_pad.insert(SDLINPUT_PadButton(static_cast<Uint8>(b)));
  }
  // Page indices past the real buttons are probed too; only the counts of real buttons are
  // checked.
  for (int i = 0; i < 32; ++i) page_pad.insert(WEBCODE_PadButton(i));
  for (int p = REMOTE_PAD_NONE + 1; p < REMOTE_PAD_COUNT; ++p) {
    EXPECT_EQ(desktop_pad.count(p), 1u) << "desktop, controller button " << p;
    EXPECT_EQ(page_pad.count(p), 1u) << "page, controller button " << p;
  }
}

}  // namespace
