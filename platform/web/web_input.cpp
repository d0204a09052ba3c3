// The browser backend's remote: the page reports mouse and keys, a frame reads them once.
#include <emscripten/emscripten.h>

#include "backend.h"
#include "pointer_step.h"
#include "web.h"
#include "wpad.h"

static struct {
  u32 held;
  u32 pressed;  // went down since the last read
  bool valid;
  f32 x, y;
} input;

// The page, after every input event: the buttons held now, the buttons that went down with
// this event (kept until the next frame reads them, so a quick click is never lost), and the
// pointer (valid while over the picture, in the 640x480 space).
extern "C" EMSCRIPTEN_KEEPALIVE void web_input(u32 held, u32 went_down, int valid, float x,
                                               float y) {
  input.held = held;
  input.pressed |= went_down;
  input.valid = valid != 0;
  if (input.valid) {
    input.x = x;
    input.y = y;
  }
}

// The page, for an arrow key: the pointer at (x, y) stepped once in direction (dx, dy) over
// the targets the game handed down for its screen, as on the desktop; the page reads the
// result back with web_pointer_x and web_pointer_y.
static struct {
  f32 x, y;
} stepped;

extern "C" EMSCRIPTEN_KEEPALIVE void web_pointer_step(float x, float y, int dx, int dy) {
  POINTER_StepByKey(&x, &y, dx, dy);
  stepped.x = x;
  stepped.y = y;
}
extern "C" EMSCRIPTEN_KEEPALIVE float web_pointer_x(void) { return stepped.x; }
extern "C" EMSCRIPTEN_KEEPALIVE float web_pointer_y(void) { return stepped.y; }

// The page, for the controller's stick: whether the game lets the pointer roam on the screen
// it shows (otherwise each tilt of the stick is one step, as on the desktop).
extern "C" EMSCRIPTEN_KEEPALIVE int web_pointer_roams(void) {
  return POINTER_Targets().roam != 0 ? 1 : 0;
}

void WEB_PointerAtStart(void) {
  input.x = POINTER_START_X;
  input.y = POINTER_START_Y;
  WPADData *pad = WPAD_Data(WPAD_CHAN_0);
  pad->ir.x = POINTER_START_X;
  pad->ir.y = POINTER_START_Y;
}

void BACKEND_ReadInput(BackendInput *in) {
  in->held = input.held;
  in->pressed = input.pressed;
  input.pressed = 0;
  in->valid = input.valid;
  in->x = input.x;
  in->y = input.y;
  in->angle = 0.0f;
}

// The page's "save replay" link: the game so far as a headless input script (see
// record.cpp), recorded in memory from the first frame. The text stays where it is until
// the next frame runs; web_replay_size gives its length in bytes (it is plain ASCII).
extern "C" EMSCRIPTEN_KEEPALIVE const char *web_replay_text(void) {
  return RECORD_Text().c_str();
}
extern "C" EMSCRIPTEN_KEEPALIVE double web_replay_size(void) {
  return static_cast<double>(RECORD_Text().size());
}
