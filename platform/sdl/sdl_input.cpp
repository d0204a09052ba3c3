// The SDL backend's input: the window's key, mouse and controller events, taken once a frame
// and translated into the remote's ids (remote_map.h, which maps them onto the remote).
// While the game is quiet it sleeps until the window's events come.
#include "remote_map.h"
#include "sdl_backend.h"
#include "sys.h"
#include "video.h"

// SDL's codes as the remote's ids.
RemoteKey SDLINPUT_Key(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_ESCAPE: return REMOTE_KEY_ESCAPE;
    case SDL_SCANCODE_HOME: return REMOTE_KEY_HOME;
    case SDL_SCANCODE_1: return REMOTE_KEY_1;
    case SDL_SCANCODE_KP_1: return REMOTE_KEY_KEYPAD_1;
    case SDL_SCANCODE_2: return REMOTE_KEY_2;
    case SDL_SCANCODE_KP_2: return REMOTE_KEY_KEYPAD_2;
    case SDL_SCANCODE_SPACE: return REMOTE_KEY_SPACE;
    case SDL_SCANCODE_RETURN: return REMOTE_KEY_ENTER;
    case SDL_SCANCODE_KP_ENTER: return REMOTE_KEY_KEYPAD_ENTER;
    case SDL_SCANCODE_R: return REMOTE_KEY_R;
    case SDL_SCANCODE_LEFT: return REMOTE_KEY_LEFT;
    case SDL_SCANCODE_RIGHT: return REMOTE_KEY_RIGHT;
    case SDL_SCANCODE_UP: return REMOTE_KEY_UP;
    case SDL_SCANCODE_DOWN: return REMOTE_KEY_DOWN;
    default: return REMOTE_KEY_NONE;
  }
}

RemoteMouseButton SDLINPUT_MouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return REMOTE_MOUSE_LEFT;
    case SDL_BUTTON_RIGHT: return REMOTE_MOUSE_RIGHT;
    default: return REMOTE_MOUSE_OTHER;
  }
}

RemotePadButton SDLINPUT_PadButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return REMOTE_PAD_SOUTH;
    case SDL_CONTROLLER_BUTTON_B: return REMOTE_PAD_EAST;
    case SDL_CONTROLLER_BUTTON_X: return REMOTE_PAD_WEST;
    case SDL_CONTROLLER_BUTTON_Y: return REMOTE_PAD_NORTH;
    case SDL_CONTROLLER_BUTTON_START: return REMOTE_PAD_START;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return REMOTE_PAD_DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return REMOTE_PAD_DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return REMOTE_PAD_DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return REMOTE_PAD_DPAD_RIGHT;
    default: return REMOTE_PAD_NONE;
  }
}

// SDL's pump looks for X events several ways each time, half a dozen system calls even when
// nothing happened, and reads game controllers. With no controller open and nothing from the
// X server, one look at the connection does instead; the pump still runs for a while after
// anything came (SDL finishes some of its work a little later, focus changes for one) and
// every half second (devices plugged in, the screen saver kept off).
static const unsigned kPumpAfterEvents = 15;  // frames
static const unsigned kPumpEvery = 30;        // frames
// While the game is quiet and the backend sleeps, SDL's pump still runs this often (devices
// plugged in, the screen saver kept off), with no frame unless it found something.
static const int kQuietPumpMs = 2000;

static struct {
  bool game_quiet;        // the game said its next frame cannot differ without input
  unsigned quiet_frames;  // frames since the X server last sent anything (wraps harmlessly)
  bool mouse_in_window;
  bool mouse_known;       // mouse_x, mouse_y hold a real position
  int mouse_x, mouse_y;   // window coordinates
  int rest_x, rest_y;     // while the keys or the stick hold the pointer: where the mouse
                          // rests on the screen
  bool cursor_hidden;
  unsigned layouts;       // the picture's layout the pointer was last mapped with
  SDL_GameController *pad;
  SDL_JoystickID pad_id;
} input;

static void show_cursor(bool show) {
  if (input.cursor_hidden == !show) return;
  input.cursor_hidden = !show;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// Where the mouse is in the window, whether or not it takes the pointer.
static void note_mouse(int window_x, int window_y) {
  input.mouse_known = true;
  input.mouse_x = window_x;
  input.mouse_y = window_y;
}

// The mouse at a position in window coordinates: the pointer where it lies on the picture.
static void mouse_at(int window_x, int window_y) {
  note_mouse(window_x, window_y);
  const SDLPicture &picture = SDLVIDEO_Picture();
  f32 x = 0, y = 0;
  const bool inside =
      REMOTE_ToPicture(window_x * picture.output_per_point - picture.rect.x,
                       window_y * picture.output_per_point - picture.rect.y, picture.rect.w,
                       picture.rect.h, &x, &y);
  REMOTE_PointAt(input.mouse_in_window && inside, x, y);
  show_cursor(!REMOTE_Pointer().valid);
}

// Once the keys or the stick have taken the pointer from the mouse: where the mouse rests.
static void note_rest(bool was_steered) {
  if (!was_steered && REMOTE_Pointer().steered) {
    SDL_GetGlobalMouseState(&input.rest_x, &input.rest_y);
  }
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

// Note what one event says about keys, mouse and gamepads.
static void handle_event(const SDL_Event &e) {
  const bool covered = SDLVIDEO_Picture().covered;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      REMOTE_Key(SDLINPUT_Key(e.key.keysym.scancode), e.type == SDL_KEYDOWN, e.key.repeat != 0);
      break;
    case SDL_MOUSEMOTION:
      input.mouse_in_window = true;
      if (REMOTE_Pointer().steered && !mouse_moved(e.motion)) break;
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
      REMOTE_MouseButton(SDLINPUT_MouseButton(e.button.button), true);
      break;
    case SDL_MOUSEBUTTONUP:
      REMOTE_MouseButton(SDLINPUT_MouseButton(e.button.button), false);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        input.mouse_in_window = false;
        REMOTE_Leave();
        show_cursor(true);
      } else if (e.window.event == SDL_WINDOWEVENT_ENTER) {
        input.mouse_in_window = true;
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        REMOTE_ReleaseAll();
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
        for (int b = 0; b < REMOTE_PAD_COUNT; ++b) {
          REMOTE_PadButton(static_cast<RemotePadButton>(b), false);
        }
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (input.pad && e.cbutton.which == input.pad_id) {
        REMOTE_PadButton(SDLINPUT_PadButton(e.cbutton.button),
                         e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
  }
}

// The picture moved or was scaled under a resting mouse: the pointer follows it.
static void picture_moved(void) {
  if (input.mouse_known && input.mouse_in_window && !REMOTE_Pointer().steered &&
      !SDLVIDEO_Picture().covered) {
    mouse_at(input.mouse_x, input.mouse_y);
  }
}

void VIDEO_SetQuiet(bool quiet) { input.game_quiet = quiet; }

// The game's next frame would be its last one again: rather than run it on the next tick,
// sleep on the X connection until the server sends something or an exit signal comes. Not
// with a controller open (SDL reads it only when pumped), nor while SDL may still finish
// work of its own after the last events; elsewhere than on X the tick goes on.
static void sleep_while_quiet(void) {
  // SDL may have taken events in during the frame (it waits for some changes of the window).
  if (!input.game_quiet || input.pad || input.quiet_frames <= kPumpAfterEvents ||
      !X11DIRECT_CanSleep() || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
    return;
  }
  while (!SYS_ExitRequested() && !X11DIRECT_Sleep(kQuietPumpMs)) {
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  }
}

// The frame's one pump: every pending event goes to the window side, then to the input side.
static void take_events(void) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  sleep_while_quiet();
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
    if (covered != SDLVIDEO_Picture().covered) {
      REMOTE_Cover(SDLVIDEO_Picture().covered);
      show_cursor(covered ? !REMOTE_Pointer().valid : true);
    }
    if (!window_key) {
      const bool was_steered = REMOTE_Pointer().steered;
      handle_event(e);
      note_rest(was_steered);
    }
  }
}

// The stick's tilt on one axis, from -1 to 1.
static float stick_axis(SDL_GameControllerAxis axis) {
  return SDL_GameControllerGetAxis(input.pad, axis) / 32767.0f;
}

void BACKEND_ReadInput(BackendInput *in) {
  take_events();
  if (input.pad) {
    const bool was_steered = REMOTE_Pointer().steered;
    REMOTE_Stick(stick_axis(SDL_CONTROLLER_AXIS_LEFTX), stick_axis(SDL_CONTROLLER_AXIS_LEFTY));
    note_rest(was_steered);
  }
  REMOTE_Read(in);
}
