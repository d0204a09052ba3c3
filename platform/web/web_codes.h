// The page's event codes as the remote's ids (remote_map.h): the only place that knows them.
// Plain C++, so the desktop's tests can hold them against the desktop's own translation.
#pragma once
#include "remote_map.h"
#include "types.h"

// A KeyboardEvent.code (the key's place on the keyboard, "Escape", "Digit1", ...).
RemoteKey WEBCODE_Key(const char *code);
// The code the page reports for key, nullptr for REMOTE_KEY_NONE.
const char *WEBCODE_KeyCode(RemoteKey key);
// A MouseEvent.button (0 left, 1 middle, 2 right, ...).
RemoteMouseButton WEBCODE_MouseButton(int button);
// A button's index in the Gamepad API's standard mapping (0 south, 1 east, ... 12-15 d-pad).
RemotePadButton WEBCODE_PadButton(int index);
// The page's names of the remote's own buttons, on its on-screen buttons and for a finger's
// gestures ("A", "B", "HOME", "ONE", "TWO"); 0 for any other name.
u32 WEBCODE_Button(const char *name);
