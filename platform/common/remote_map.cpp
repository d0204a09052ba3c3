// The one mapping from keys, mouse, controller and stick to the remote's buttons and pointer.
#include "remote_map.h"

#include <algorithm>
#include <cmath>

#include "gpu.h"
#include "pointer_step.h"
#include "wpad.h"

static struct {
  bool key_held[REMOTE_KEY_COUNT];
  u32 mouse_held;
  u32 pad_held;
  u32 pressed;   // went down since the last read
  bool covered;
  bool valid;
  // The pointer, in the picture: its last place, the middle before anything placed it.
  f32 x = POINTER_START_X, y = POINTER_START_Y;
  bool steered;  // the keys or the stick moved the pointer last, not the mouse
  bool flicked;  // the stick is tilted past the flick: no step until it comes back
} remote;

// The remote's buttons for a key, a mouse button and a controller button.
static u32 key_button(RemoteKey key) {
  switch (key) {
    case REMOTE_KEY_ESCAPE:
    case REMOTE_KEY_HOME: return WPAD_BUTTON_HOME;
    case REMOTE_KEY_1:
    case REMOTE_KEY_KEYPAD_1: return WPAD_BUTTON_1;
    case REMOTE_KEY_2:
    case REMOTE_KEY_KEYPAD_2: return WPAD_BUTTON_2;
    case REMOTE_KEY_SPACE:
    case REMOTE_KEY_ENTER:
    case REMOTE_KEY_KEYPAD_ENTER: return WPAD_BUTTON_A;
    case REMOTE_KEY_R: return WPAD_BUTTON_B;
    default: return 0;
  }
}

static u32 mouse_button(RemoteMouseButton button) {
  switch (button) {
    case REMOTE_MOUSE_LEFT: return WPAD_BUTTON_A;
    case REMOTE_MOUSE_RIGHT: return WPAD_BUTTON_B;
    default: return 0;
  }
}

static u32 pad_button(RemotePadButton button) {
  switch (button) {
    case REMOTE_PAD_SOUTH: return WPAD_BUTTON_A;
    case REMOTE_PAD_EAST: return WPAD_BUTTON_B;
    case REMOTE_PAD_WEST: return WPAD_BUTTON_1;
    case REMOTE_PAD_NORTH: return WPAD_BUTTON_2;
    case REMOTE_PAD_START: return WPAD_BUTTON_HOME;
    default: return 0;
  }
}

// The arrow keys and the d-pad step the pointer: the direction, or false for other keys.
struct Step {
  int dx, dy;
};

static bool key_step(RemoteKey key, Step *s) {
  switch (key) {
    case REMOTE_KEY_LEFT: *s = {-1, 0}; return true;
    case REMOTE_KEY_RIGHT: *s = {1, 0}; return true;
    case REMOTE_KEY_UP: *s = {0, -1}; return true;
    case REMOTE_KEY_DOWN: *s = {0, 1}; return true;
    default: return false;
  }
}

static bool pad_step(RemotePadButton button, Step *s) {
  switch (button) {
    case REMOTE_PAD_DPAD_LEFT: *s = {-1, 0}; return true;
    case REMOTE_PAD_DPAD_RIGHT: *s = {1, 0}; return true;
    case REMOTE_PAD_DPAD_UP: *s = {0, -1}; return true;
    case REMOTE_PAD_DPAD_DOWN: *s = {0, 1}; return true;
    default: return false;
  }
}

// a / b rounded down, also below zero (a page's space for the picture can be negative).
static int floor_div(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

PictureRect REMOTE_FitPicture(int width, int height) {
  int w = width, h = floor_div(width * GPU_FRAME_HEIGHT, GPU_FRAME_WIDTH);
  if (h > height) {
    h = height;
    w = floor_div(height * GPU_FRAME_WIDTH, GPU_FRAME_HEIGHT);
  }
  w = std::max(1, w);
  h = std::max(1, h);
  return {floor_div(width - w, 2), floor_div(height - h, 2), w, h};
}

bool REMOTE_ToPicture(float x, float y, float width, float height, f32 *px, f32 *py) {
  if (!(width > 0 && height > 0)) return false;
  *px = x * GPU_FRAME_WIDTH / width;
  *py = y * GPU_FRAME_HEIGHT / height;
  return *px >= 0 && *px < GPU_FRAME_WIDTH && *py >= 0 && *py < GPU_FRAME_HEIGHT;
}

// The keys or the stick take the pointer: it is valid wherever the mouse is, until the mouse
// moves again.
static void steer(void) {
  remote.valid = true;
  remote.steered = true;
}

// One step of the pointer that way, over the targets the game handed down.
static void step(Step s) {
  steer();
  POINTER_StepByKey(&remote.x, &remote.y, s.dx, s.dy);
}

static void hold(u32 *held, u32 bits, bool down) {
  if (!down) {
    *held &= ~bits;
  } else if (!remote.covered) {
    *held |= bits;
    remote.pressed |= bits;
  }
}

bool REMOTE_Key(RemoteKey key, bool down, bool repeat) {
  Step s;
  if (key_step(key, &s)) {
    if (down && !remote.covered) step(s);
    return true;
  }
  const u32 bits = key_button(key);
  if (!bits) return false;
  if (!down) {
    remote.key_held[key] = false;
  } else if (!repeat && !remote.key_held[key] && !remote.covered) {
    remote.key_held[key] = true;
    remote.pressed |= bits;
  }
  return true;
}

void REMOTE_MouseButton(RemoteMouseButton button, bool down) {
  hold(&remote.mouse_held, mouse_button(button), down);
}

void REMOTE_PadButton(RemotePadButton button, bool down) {
  Step s;
  if (pad_step(button, &s)) {
    if (down && !remote.covered) step(s);
    return;
  }
  hold(&remote.pad_held, pad_button(button), down);
}

// Pixels per frame for one axis of the stick.
static float stick_speed(float v) {
  const float m = std::fabs(v);
  if (!(m >= REMOTE_STICK_DEAD_ZONE)) return 0.0f;
  const float t = std::min(1.0f, (m - REMOTE_STICK_DEAD_ZONE) / (1.0f - REMOTE_STICK_DEAD_ZONE));
  return std::copysign(t * t * REMOTE_STICK_PIXELS_PER_FRAME, v);
}

void REMOTE_Stick(float x, float y) {
  const bool was_flicked = remote.flicked;
  remote.flicked = std::max(std::fabs(x), std::fabs(y)) >= REMOTE_STICK_FLICK;
  if (remote.covered) return;
  const PointerTargets targets = POINTER_Targets();
  if (targets.roam == 0 && targets.count > 0) {
    // Over targets that do not roam: one step per tilt, along its stronger axis.
    if (remote.flicked && !was_flicked) {
      if (std::fabs(x) > std::fabs(y))
        step({x > 0 ? 1 : -1, 0});
      else
        step({0, y > 0 ? 1 : -1});
    }
    return;
  }
  const float dx = stick_speed(x), dy = stick_speed(y);
  if (dx == 0.0f && dy == 0.0f) return;
  // The stick brings the pointer onto the picture and keeps it there.
  steer();
  remote.x = std::clamp(remote.x + dx, 0.0f, GPU_FRAME_WIDTH - 1.0f);
  remote.y = std::clamp(remote.y + dy, 0.0f, GPU_FRAME_HEIGHT - 1.0f);
}

void REMOTE_PointAt(bool inside, f32 x, f32 y) {
  if (remote.covered) return;
  remote.steered = false;
  remote.valid = inside;
  if (inside) {
    remote.x = x;
    remote.y = y;
  }
}

void REMOTE_Leave(void) {
  if (!remote.steered) remote.valid = false;
}

void REMOTE_Press(u32 buttons) {
  if (!remote.covered) remote.pressed |= buttons;
}

void REMOTE_ReleaseAll(void) {
  std::fill(std::begin(remote.key_held), std::end(remote.key_held), false);
  remote.mouse_held = 0;
}

void REMOTE_Cover(bool covered) { remote.covered = covered; }

RemotePointer REMOTE_Pointer(void) {
  return {remote.valid, remote.steered, remote.x, remote.y};
}

u32 REMOTE_Held(void) {
  u32 held = remote.mouse_held | remote.pad_held;
  for (int k = 0; k < REMOTE_KEY_COUNT; ++k) {
    if (remote.key_held[k]) held |= key_button(static_cast<RemoteKey>(k));
  }
  return held;
}

void REMOTE_Read(BackendInput *in) {
  in->held = REMOTE_Held();
  in->pressed = remote.pressed;
  remote.pressed = 0;
  in->valid = remote.valid;
  in->x = remote.x;
  in->y = remote.y;
  in->angle = 0.0f;
}

void REMOTE_Reset(void) { remote = {}; }
