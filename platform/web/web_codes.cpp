// The page's key codes, mouse buttons, controller indices and button names as the remote's ids.
#include "web_codes.h"

#include <cstring>

#include "wpad.h"

static const struct {
  const char *code;
  RemoteKey key;
} kKeys[] = {
    {"Escape", REMOTE_KEY_ESCAPE},      {"Home", REMOTE_KEY_HOME},
    {"Digit1", REMOTE_KEY_1},           {"Numpad1", REMOTE_KEY_KEYPAD_1},
    {"Digit2", REMOTE_KEY_2},           {"Numpad2", REMOTE_KEY_KEYPAD_2},
    {"Space", REMOTE_KEY_SPACE},        {"Enter", REMOTE_KEY_ENTER},
    {"NumpadEnter", REMOTE_KEY_KEYPAD_ENTER}, {"KeyR", REMOTE_KEY_R},
    {"ArrowLeft", REMOTE_KEY_LEFT},     {"ArrowRight", REMOTE_KEY_RIGHT},
    {"ArrowUp", REMOTE_KEY_UP},         {"ArrowDown", REMOTE_KEY_DOWN},
};

// A linear strcmp over kKeys, so the match is exact, case included: "escape" or an unlisted code
// gives REMOTE_KEY_NONE.
RemoteKey WEBCODE_Key(const char *code) {
  for (const auto &k : kKeys) {
    if (std::strcmp(k.code, code) == 0) return k.key;
  }
  return REMOTE_KEY_NONE;
}

// Searches kKeys the other way and returns the first row with this key; REMOTE_KEY_NONE has no
// row, so it gives nullptr.
const char *WEBCODE_KeyCode(RemoteKey key) {
  for (const auto &k : kKeys) {
    if (k.key == key) return k.code;
  }
  return nullptr;
}

// Only 0 and 2 are told apart: the middle button (1) and any further ones all become
// REMOTE_MOUSE_OTHER.
RemoteMouseButton WEBCODE_MouseButton(int button) {
  switch (button) {
    case 0: return REMOTE_MOUSE_LEFT;
    case 2: return REMOTE_MOUSE_RIGHT;
    default: return REMOTE_MOUSE_OTHER;
  }
}

// Indices with no case, such as 4 to 8, 10, 11 or anything above 15, give REMOTE_PAD_NONE, which
// is what web_pad's loop over 32 bits passes on for them.
RemotePadButton WEBCODE_PadButton(int index) {
  switch (index) {
    case 0: return REMOTE_PAD_SOUTH;
    case 1: return REMOTE_PAD_EAST;
    case 2: return REMOTE_PAD_WEST;
    case 3: return REMOTE_PAD_NORTH;
    case 9: return REMOTE_PAD_START;
    case 12: return REMOTE_PAD_DPAD_UP;
    case 13: return REMOTE_PAD_DPAD_DOWN;
    case 14: return REMOTE_PAD_DPAD_LEFT;
    case 15: return REMOTE_PAD_DPAD_RIGHT;
    default: return REMOTE_PAD_NONE;
  }
}

// Exact, case-sensitive names only; 0 stands for no button.
u32 WEBCODE_Button(const char *name) {
  static const struct {
    const char *name;
    u32 button;
  } kButtons[] = {{"A", WPAD_BUTTON_A},   {"B", WPAD_BUTTON_B},   {"HOME", WPAD_BUTTON_HOME},
                  {"ONE", WPAD_BUTTON_1}, {"TWO", WPAD_BUTTON_2}};
  for (const auto &b : kButtons) {
    if (std::strcmp(b.name, name) == 0) return b.button;
  }
  return 0;
}
