// The browser backend's remote: the page hands over each input event as it comes, in its own
// codes; they are translated (web_codes.h) and mapped as on the desktop (remote_map.h), and a
// frame reads the outcome once.
#include <emscripten/emscripten.h>

#include "backend.h"
#include "pointer_step.h"
#include "remote_map.h"
#include "web.h"
#include "web_codes.h"
#include "wpad.h"

static struct {
  char name[32];  // a key's code or a button's name, written by the page before the call
  u32 pad_buttons;  // the controller's buttons the page reported last (standard indices)
  struct {
    u32 held;
    s32 valid;
    f32 x, y;
  } shown;  // the remote as web_remote last gave it to the page
} input;

extern "C" {

// The page: where to write the name (at most 31 bytes of ASCII, then a zero byte) that the
// next web_key or web_press reads.
EMSCRIPTEN_KEEPALIVE char *web_name(void) { return input.name; }

// The page, for a key that went down (repeat: by the browser's auto-repeat) or up, its
// KeyboardEvent.code in web_name: 1 when the key is the game's (the page then keeps it from
// the browser), 0 otherwise.
EMSCRIPTEN_KEEPALIVE int web_key(int down, int repeat) {
  return REMOTE_Key(WEBCODE_Key(input.name), down != 0, repeat != 0) ? 1 : 0;
}

// The page, for a mouse button (MouseEvent.button) that went down or up.
EMSCRIPTEN_KEEPALIVE void web_mouse_button(int button, int down) {
  REMOTE_MouseButton(WEBCODE_MouseButton(button), down != 0);
}

// The page, for the mouse or a finger at (x, y) measured from the top-left corner of the
// picture, which the page shows width x height (CSS pixels): 1 when the point is on the
// picture.
EMSCRIPTEN_KEEPALIVE int web_point_at(float x, float y, float width, float height) {
  f32 px = 0, py = 0;
  const bool inside = REMOTE_ToPicture(x, y, width, height, &px, &py);
  REMOTE_PointAt(inside, px, py);
  return inside ? 1 : 0;
}

// The page, when the mouse left it or a finger was taken away.
EMSCRIPTEN_KEEPALIVE void web_leave(void) { REMOTE_Leave(); }

// The page, for one of the remote's buttons named in web_name (its on-screen buttons, a
// finger's gestures): down and up at once.
EMSCRIPTEN_KEEPALIVE void web_press(void) { REMOTE_Press(WEBCODE_Button(input.name)); }

// The page, once per frame just before it: the first controller's buttons held (bit i for
// index i of the standard mapping, for the first 32) and its left stick's tilt, or connected 0 when there is
// none.
EMSCRIPTEN_KEEPALIVE void web_pad(int connected, u32 buttons, float x, float y) {
  if (!connected) buttons = 0;
  const u32 changed = buttons ^ input.pad_buttons;
  input.pad_buttons = buttons;
  for (int i = 0; i < 32; ++i) {
    if (changed & (1u << i)) REMOTE_PadButton(WEBCODE_PadButton(i), (buttons >> i) & 1);
  }
  if (connected) REMOTE_Stick(x, y);
}

// The page lost the focus.
EMSCRIPTEN_KEEPALIVE void web_release_all(void) { REMOTE_ReleaseAll(); }

// The page's help covers the picture (covered 1) or no longer does.
EMSCRIPTEN_KEEPALIVE void web_cover(int covered) { REMOTE_Cover(covered != 0); }

// The page's figures for tests: the remote now, as { u32 held; s32 valid; f32 x, y; }.
EMSCRIPTEN_KEEPALIVE const void *web_remote(void) {
  const RemotePointer p = REMOTE_Pointer();
  input.shown = {REMOTE_Held(), p.valid ? 1 : 0, p.x, p.y};
  return &input.shown;
}
}

void WEB_PointerAtStart(void) {
  WPADData *pad = WPAD_Data(WPAD_CHAN_0);
  pad->ir.x = POINTER_START_X;
  pad->ir.y = POINTER_START_Y;
}

void BACKEND_ReadInput(BackendInput *in) { REMOTE_Read(in); }

// The page's "save replay" link: the game so far as a headless input script (see
// record.cpp), recorded in memory from the first frame. The text stays where it is until
// the next frame runs; web_replay_size gives its length in bytes (it is plain ASCII).
extern "C" EMSCRIPTEN_KEEPALIVE const char *web_replay_text(void) {
  return RECORD_Text().c_str();
}
extern "C" EMSCRIPTEN_KEEPALIVE double web_replay_size(void) {
  return static_cast<double>(RECORD_Text().size());
}
