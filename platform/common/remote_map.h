// How the player's devices become the remote, for every backend alike: which key, mouse
// button and controller button is which of the remote's buttons, how keys and the stick move
// the pointer, and where the picture sits in a window. A backend only translates its own event
// codes into the ids here and reports each event as it comes; BACKEND_ReadInput then hands
// the outcome to the frame with REMOTE_Read.
#pragma once
#include "backend.h"
#include "types.h"

// Keys, by their place on the keyboard, so any layout works.
enum RemoteKey {
  REMOTE_KEY_NONE,  // a key the remote does not use
  REMOTE_KEY_ESCAPE,
  REMOTE_KEY_HOME,
  REMOTE_KEY_1,
  REMOTE_KEY_KEYPAD_1,
  REMOTE_KEY_2,
  REMOTE_KEY_KEYPAD_2,
  REMOTE_KEY_SPACE,
  REMOTE_KEY_ENTER,
  REMOTE_KEY_KEYPAD_ENTER,
  REMOTE_KEY_R,
  REMOTE_KEY_LEFT,
  REMOTE_KEY_RIGHT,
  REMOTE_KEY_UP,
  REMOTE_KEY_DOWN,
  REMOTE_KEY_COUNT
};

enum RemoteMouseButton {
  REMOTE_MOUSE_OTHER,  // a button the remote does not use
  REMOTE_MOUSE_LEFT,
  REMOTE_MOUSE_RIGHT,
  REMOTE_MOUSE_COUNT
};

// A game controller's buttons, by place: the face buttons by compass point.
enum RemotePadButton {
  REMOTE_PAD_NONE,  // a button the remote does not use
  REMOTE_PAD_SOUTH,
  REMOTE_PAD_EAST,
  REMOTE_PAD_WEST,
  REMOTE_PAD_NORTH,
  REMOTE_PAD_START,
  REMOTE_PAD_DPAD_UP,
  REMOTE_PAD_DPAD_DOWN,
  REMOTE_PAD_DPAD_LEFT,
  REMOTE_PAD_DPAD_RIGHT,
  REMOTE_PAD_COUNT
};

// The controller's stick, its tilt from -1 to 1 per axis: below the dead zone it rests; at full
// tilt the pointer crosses the picture's width in about a second, with a squared response for
// fine aiming. Where the game's targets do not let the pointer roam (menus), a tilt past the
// flick makes one step, and the stick must come back under it before the next.
constexpr float REMOTE_STICK_DEAD_ZONE = 0.15f;
constexpr float REMOTE_STICK_PIXELS_PER_FRAME = 10.0f;
constexpr float REMOTE_STICK_FLICK = 0.5f;

// A rectangle of a window or a page, in its own units.
struct PictureRect {
  int x, y, width, height;
};

// Where the picture goes in an area of width x height: the largest rectangle of its shape
// that fits, centred, in whole units rounded down (at least one each way, also for an area
// with no room).
PictureRect REMOTE_FitPicture(int width, int height);

// Point (x, y), measured from the top-left corner of the picture shown width x height, in the
// 640x480 space as (*px, *py); false when it lies outside the picture (over a letterbox bar or
// beyond) or the picture has no size.
bool REMOTE_ToPicture(float x, float y, float width, float height, f32 *px, f32 *py);

// The events, as the backend gets them. While the picture is covered (REMOTE_Cover) nothing
// goes down and the pointer stays where it is; releases still count.
//
// A key went down or up; repeat: the system's auto-repeat of a held key, which steps the
// pointer again but presses nothing. True when the key is the remote's.
bool REMOTE_Key(RemoteKey key, bool down, bool repeat);
void REMOTE_MouseButton(RemoteMouseButton button, bool down);
void REMOTE_PadButton(RemotePadButton button, bool down);
// The stick, once a frame while a controller is there.
void REMOTE_Stick(float x, float y);
// The mouse (or a finger) at a point: inside the picture at (x, y) in the 640x480 space, or
// outside it, where the pointer is not valid and keeps its last place.
void REMOTE_PointAt(bool inside, f32 x, f32 y);
// The mouse left the window or the page. The pointer stays valid if keys or the stick moved it
// last.
void REMOTE_Leave(void);
// Buttons that go down and up at once (the page's on-screen buttons, a finger's gestures).
void REMOTE_Press(u32 buttons);
// The window or the page lost the focus: keys and mouse buttons released elsewhere never
// arrive, so none is held any more.
void REMOTE_ReleaseAll(void);
// Something covers the picture (the help) or no longer does.
void REMOTE_Cover(bool covered);

// What the pointer is now.
struct RemotePointer {
  bool valid;
  bool steered;  // keys or the stick moved it last, not the mouse
  f32 x, y;      // its last place on the picture, the middle before anything placed it
};
RemotePointer REMOTE_Pointer(void);
// The buttons held now (WPAD_BUTTON_* bits).
u32 REMOTE_Held(void);

// BACKEND_ReadInput: what happened since the last read.
void REMOTE_Read(BackendInput *in);

// Tests: back to the start, nothing held and no pointer.
void REMOTE_Reset(void);
