// The SDL backend's input: the mouse, the arrow keys or a game controller's stick and d-pad as
// the pointer; mouse buttons, keys and the controller's buttons as buttons.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "gpu.h"
#include "pointer_step.h"
#include "sdl_backend.h"
#include "wpad.h"

// Keys that act as buttons, by position on the keyboard so any layout works.
static const struct {
  SDL_Scancode key;
  u32 button;
} kKeys[] = {
    {SDL_SCANCODE_ESCAPE, WPAD_BUTTON_HOME}, {SDL_SCANCODE_HOME, WPAD_BUTTON_HOME},
    {SDL_SCANCODE_1, WPAD_BUTTON_1},         {SDL_SCANCODE_KP_1, WPAD_BUTTON_1},
    {SDL_SCANCODE_2, WPAD_BUTTON_2},         {SDL_SCANCODE_KP_2, WPAD_BUTTON_2},
    {SDL_SCANCODE_SPACE, WPAD_BUTTON_A},     {SDL_SCANCODE_RETURN, WPAD_BUTTON_A},
    {SDL_SCANCODE_KP_ENTER, WPAD_BUTTON_A},  {SDL_SCANCODE_R, WPAD_BUTTON_B},
};
static const int kKeyCount = sizeof kKeys / sizeof kKeys[0];

// The stick: below the dead zone it rests; at full tilt the pointer crosses the picture's
// width in about a second, with a squared response for fine aiming.
static const float kStickDeadZone = 0.15f;
static const float kStickPixelsPerFrame = 10.0f;
// Where the game's targets do not let the pointer roam (menus), a tilt past this makes one
// step, and the stick must come back under it before the next. Without targets the stick
// moves the pointer freely.
static const float kStickFlick = 0.5f;

// SDL's pump looks for X events several ways each time, half a dozen system calls even when
// nothing happened, and reads game controllers. With no controller open and nothing from the
// X server, one look at the connection does instead; the pump still runs for a while after
// anything came (SDL finishes some of its work a little later, focus changes for one) and
// every half second (devices plugged in, the screen saver kept off).
static const unsigned kPumpAfterEvents = 15;  // frames
static const unsigned kPumpEvery = 30;        // frames

static struct {
  unsigned quiet_frames;  // frames since the X server last sent anything (wraps harmlessly)
  bool key_down[kKeyCount];
  u32 mouse_held;
  u32 pad_held;
  u32 pressed;            // went down since the last read
  bool mouse_in_window;
  bool mouse_known;       // mouse_x, mouse_y hold a real position
  int mouse_x, mouse_y;   // window coordinates
  bool valid;
  f32 x, y;               // the pointer, in the picture
  bool placed;            // x, y hold a position (from the mouse, the keys or the stick)
  bool steered;           // the keys or the stick moved the pointer last, not the mouse
  int rest_x, rest_y;     // while steered: where the mouse rests on the screen
  bool cursor_hidden;
  unsigned layouts;       // the picture's layout the pointer was last mapped with
  SDL_GameController *pad;
  SDL_JoystickID pad_id;
  bool flicked;           // the stick made a step and has not come back since
} input;

static void show_cursor(bool show) {
  if (input.cursor_hidden == !show) return;
  input.cursor_hidden = !show;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// Map a mouse position in window coordinates onto the 640x480 picture; false when it lies
// outside the picture (in a letterbox bar or beyond) or there is no window yet.
static bool window_to_picture(int window_x, int window_y, f32 *x, f32 *y) {
  const SDLPicture &picture = SDLVIDEO_Picture();
  if (picture.rect.w <= 0 || picture.rect.h <= 0) return false;
  const float ox = window_x * picture.output_per_point - picture.rect.x;
  const float oy = window_y * picture.output_per_point - picture.rect.y;
  *x = ox * GPU_FRAME_WIDTH / picture.rect.w;
  *y = oy * GPU_FRAME_HEIGHT / picture.rect.h;
  return *x >= 0 && *x < GPU_FRAME_WIDTH && *y >= 0 && *y < GPU_FRAME_HEIGHT;
}

// Where the mouse is in the window, whether or not it takes the pointer.
static void note_mouse(int window_x, int window_y) {
  input.mouse_known = true;
  input.mouse_x = window_x;
  input.mouse_y = window_y;
}

static void mouse_at(int window_x, int window_y) {
  note_mouse(window_x, window_y);
  input.steered = false;
  f32 x, y;
  input.valid = input.mouse_in_window && window_to_picture(window_x, window_y, &x, &y);
  if (input.valid) {
    input.x = x;
    input.y = y;
    input.placed = true;
  }
  show_cursor(!input.valid);
}

// The keys or the stick take the pointer: it is valid wherever the mouse is, until the
// mouse moves again. Before anything placed it, it starts from the picture's middle.
static void steer(void) {
  if (!input.steered) SDL_GetGlobalMouseState(&input.rest_x, &input.rest_y);
  if (!input.placed) {
    input.x = POINTER_START_X;
    input.y = POINTER_START_Y;
    input.placed = true;
  }
  input.valid = true;
  input.steered = true;
}

// Whether a motion event while the keys or the stick hold the pointer is the mouse moving.
// SDL also reports the resting mouse when the window changes around it: moved, resized or
// made to cover the screen, the mouse is at the same place on the screen; and when SDL puts
// the mouse back at its place in the window after fullscreen through a window manager, it is
// at the same place in the window. Neither takes the pointer from the keys.
static bool mouse_moved(const SDL_MouseMotionEvent &m) {
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  const bool same_on_screen = x == input.rest_x && y == input.rest_y;
  const bool same_in_window = input.mouse_known && m.x == input.mouse_x && m.y == input.mouse_y;
  if (!same_on_screen && !same_in_window) return true;
  input.rest_x = x;
  input.rest_y = y;
  note_mouse(m.x, m.y);
  return false;
}

// One step of the pointer that way, over the targets the game handed down.
static void step(int dx, int dy) {
  steer();
  POINTER_StepByKey(&input.x, &input.y, dx, dy);
}

// An arrow key, also when held down and repeating: one step that way.
static bool arrow_key(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_LEFT: step(-1, 0); return true;
    case SDL_SCANCODE_RIGHT: step(1, 0); return true;
    case SDL_SCANCODE_UP: step(0, -1); return true;
    case SDL_SCANCODE_DOWN: step(0, 1); return true;
    default: return false;
  }
}

// The controller's d-pad steps like the arrow keys.
static bool pad_arrow(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: step(-1, 0); return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: step(1, 0); return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: step(0, -1); return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: step(0, 1); return true;
    default: return false;
  }
}

static u32 mouse_button(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return WPAD_BUTTON_A;
  if (button == SDL_BUTTON_RIGHT) return WPAD_BUTTON_B;
  return 0;
}

static u32 pad_button(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return WPAD_BUTTON_A;
    case SDL_CONTROLLER_BUTTON_B: return WPAD_BUTTON_B;
    case SDL_CONTROLLER_BUTTON_START: return WPAD_BUTTON_HOME;
    case SDL_CONTROLLER_BUTTON_X: return WPAD_BUTTON_1;
    case SDL_CONTROLLER_BUTTON_Y: return WPAD_BUTTON_2;
    default: return 0;
  }
}

static void press(u32 *held, u32 bits) {
  *held |= bits;
  input.pressed |= bits;
}

// Note what one event says about keys, mouse and gamepads. While the help card covers the
// picture nothing goes down and the pointer stays where it is.
static void handle_event(const SDL_Event &e) {
  const bool covered = SDLVIDEO_Picture().covered;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Under the help card keys go down unseen; releases still count.
      const bool down = e.type == SDL_KEYDOWN;
      if (down && covered) break;
      if (down && arrow_key(e.key.keysym.scancode)) break;
      for (int i = 0; i < kKeyCount; ++i) {
        if (kKeys[i].key != e.key.keysym.scancode) continue;
        if (down && !input.key_down[i]) input.pressed |= kKeys[i].button;
        input.key_down[i] = down;
      }
      break;
    }
    case SDL_MOUSEMOTION:
      input.mouse_in_window = true;
      if (input.steered && !mouse_moved(e.motion)) break;
      if (covered) {
        note_mouse(e.motion.x, e.motion.y);
        break;
      }
      mouse_at(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      input.mouse_in_window = true;
      if (covered) break;
      mouse_at(e.button.x, e.button.y);
      press(&input.mouse_held, mouse_button(e.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      input.mouse_held &= ~mouse_button(e.button.button);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        input.mouse_in_window = false;
        if (!input.steered) input.valid = false;
        show_cursor(true);
      } else if (e.window.event == SDL_WINDOWEVENT_ENTER) {
        input.mouse_in_window = true;
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys released while another window has the focus never arrive here.
        std::fill(std::begin(input.key_down), std::end(input.key_down), false);
        input.mouse_held = 0;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (!input.pad) {
        input.pad = SDL_GameControllerOpen(e.cdevice.which);
        if (input.pad) {
          input.pad_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(input.pad));
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (input.pad && e.cdevice.which == input.pad_id) {
        SDL_GameControllerClose(input.pad);
        input.pad = nullptr;
        input.pad_held = 0;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (input.pad && e.cbutton.which == input.pad_id && !covered &&
          !pad_arrow(e.cbutton.button)) {
        press(&input.pad_held, pad_button(e.cbutton.button));
      }
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (input.pad && e.cbutton.which == input.pad_id) {
        input.pad_held &= ~pad_button(e.cbutton.button);
      }
      break;
  }
}

// The picture moved or was scaled under a resting mouse: the pointer follows it.
static void picture_moved(void) {
  if (input.mouse_known && input.mouse_in_window && !input.steered &&
      !SDLVIDEO_Picture().covered) {
    mouse_at(input.mouse_x, input.mouse_y);
  }
}

// The frame's one pump: every pending event goes to the window side, then to the input side.
static void take_events(void) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (input.pad || X11DIRECT_EventsWaiting())
    input.quiet_frames = 0;
  else
    ++input.quiet_frames;
  if (input.quiet_frames <= kPumpAfterEvents || input.quiet_frames % kPumpEvery == 0) {
    SDL_PumpEvents();
  }
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    const bool covered = SDLVIDEO_Picture().covered;
    const bool window_key = SDLVIDEO_HandleEvent(e);
    if (SDLVIDEO_Picture().layouts != input.layouts) {
      input.layouts = SDLVIDEO_Picture().layouts;
      picture_moved();
    }
    // Over the help card the mouse shows; once it closes, only over a letterbox bar or beyond.
    if (covered != SDLVIDEO_Picture().covered) show_cursor(covered ? !input.valid : true);
    if (!window_key) handle_event(e);
  }
}

static float stick(SDL_GameControllerAxis axis) {
  const float v = SDL_GameControllerGetAxis(input.pad, axis) / 32767.0f;
  const float m = std::fabs(v);
  if (m < kStickDeadZone) return 0.0f;
  const float t = std::min(1.0f, (m - kStickDeadZone) / (1.0f - kStickDeadZone));
  return std::copysign(t * t * kStickPixelsPerFrame, v);
}

// The stick over targets that do not roam: one step per tilt, along its stronger axis.
static void flick(void) {
  const float x = SDL_GameControllerGetAxis(input.pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
  const float y = SDL_GameControllerGetAxis(input.pad, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
  const bool tilted = std::max(std::fabs(x), std::fabs(y)) >= kStickFlick;
  if (tilted && !input.flicked) {
    if (std::fabs(x) > std::fabs(y))
      step(x > 0 ? 1 : -1, 0);
    else
      step(0, y > 0 ? 1 : -1);
  }
  input.flicked = tilted;
}

void BACKEND_ReadInput(BackendInput *in) {
  take_events();
  const PointerTargets targets = POINTER_Targets();
  if (input.pad && !SDLVIDEO_Picture().covered && targets.roam == 0 && targets.count > 0) {
    flick();
  } else if (input.pad && !SDLVIDEO_Picture().covered) {
    const float dx = stick(SDL_CONTROLLER_AXIS_LEFTX), dy = stick(SDL_CONTROLLER_AXIS_LEFTY);
    if (dx != 0.0f || dy != 0.0f) {
      // The stick brings the pointer onto the picture and keeps it there.
      steer();
      input.x = std::clamp(input.x + dx, 0.0f, GPU_FRAME_WIDTH - 1.0f);
      input.y = std::clamp(input.y + dy, 0.0f, GPU_FRAME_HEIGHT - 1.0f);
    }
  }
  u32 keys = 0;
  for (int i = 0; i < kKeyCount; ++i) {
    if (input.key_down[i]) keys |= kKeys[i].button;
  }
  in->held = keys | input.mouse_held | input.pad_held;
  in->pressed = input.pressed;
  input.pressed = 0;
  in->valid = input.valid;
  in->x = input.x;
  in->y = input.y;
  in->angle = 0.0f;
}
