// A frame loop shaped like the game's, for smoke tests of either backend: it starts the
// platform the way main does, draws a menu-like frame with the pointer on it, and prints
// what arrives from the remote layer, one line per change:
//
//   video <ms>             VIDEO_Init returned (the desktop window is open), <ms> after launch
//   shown <ms>             the first frame is on screen
//   pointer <valid> <x> <y>
//   down <buttons>         e.g. "down A" or "down HOME"
//   exit <frames> <cpu_ms> <wall_ms>
//
// Built with the SDL2 backend, BROADSIDE_PROBE_PAD=1 plugs in a virtual game controller
// and works it frame by frame: the left stick fully right for ten frames (then
// "pad moved <dx> <dy>"), then A, B, Start, X and Y one after another, then unplugs it.
//
// BROADSIDE_LAUNCH_NS (CLOCK_REALTIME nanoseconds, e.g. bash's ${EPOCHREALTIME/./}000) marks the
// launch for the start-up figure; without it the time is counted from main.
#include <sys/resource.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef PROBE_WITH_SDL_PAD
#include <SDL.h>
#endif

#include "gfx.h"
#include "fat.h"
#include "layout.h"
#include "png_fixture.h"
#include "sys.h"
#include "video.h"
#include "wpad.h"

namespace {

double realtime_ms() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// A texture of one colour, made as a small PNG in memory; draws stretch it to their size.
// (Small, so that making it costs nothing next to the start-up being measured.)
u8 *texture(u8 r, u8 g, u8 b, u8 a) {
  const int side = 8;
  std::vector<u8> rgba(side * side * 4);
  for (int i = 0; i < side * side; ++i) {
    rgba[4 * i] = r, rgba[4 * i + 1] = g, rgba[4 * i + 2] = b, rgba[4 * i + 3] = a;
  }
  return GFX_LoadTexture(EncodePng(side, side, PNG_FORMAT_RGBA, rgba).data());
}

void print_buttons(u32 down) {
  static const struct {
    u32 bit;
    const char *name;
  } names[] = {{WPAD_BUTTON_A, "A"}, {WPAD_BUTTON_B, "B"}, {WPAD_BUTTON_HOME, "HOME"},
               {WPAD_BUTTON_1, "1"}, {WPAD_BUTTON_2, "2"}};
  std::printf("down");
  for (const auto &n : names) {
    if (down & n.bit) std::printf(" %s", n.name);
  }
  std::printf("\n");
}

#ifdef PROBE_WITH_SDL_PAD
// The virtual controller's script, run at the start of each frame.
void work_pad(unsigned long frame, const WPADData *pad) {
  static SDL_Joystick *stick;
  static int index = -1;
  static float x0, y0;
  if (frame == 10) {
    index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
    stick = SDL_JoystickOpen(index);
  }
  if (!stick) return;
  if (frame == 19) x0 = pad->ir.x, y0 = pad->ir.y;
  if (frame == 20) SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  if (frame == 30) SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  if (frame == 31) std::printf("pad moved %g %g\n", pad->ir.x - x0, pad->ir.y - y0);
  const SDL_GameControllerButton buttons[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                              SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_X,
                                              SDL_CONTROLLER_BUTTON_Y};
  for (int i = 0; i < 5; ++i) {
    if (frame == 40ul + 4 * i) SDL_JoystickSetVirtualButton(stick, buttons[i], 1);
    if (frame == 42ul + 4 * i) SDL_JoystickSetVirtualButton(stick, buttons[i], 0);
  }
  if (frame == 70) {
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    stick = nullptr;
    std::printf("pad unplugged\n");
  }
}
#endif

}  // namespace

int main() {
  double launch = realtime_ms();
  if (const char *env = std::getenv("BROADSIDE_LAUNCH_NS")) launch = std::atof(env) / 1e6;

  // The game's start-up order: textures, video, kit, remote, storage.
  u8 *board = texture(40, 90, 160, 255);
  u8 *button = texture(200, 200, 200, 255);
  u8 *check = texture(20, 200, 20, 255);
  u8 *pointer = texture(250, 250, 250, 230);
  VIDEO_Init();
  std::printf("video %.1f\n", realtime_ms() - launch);
  GFX_InitVideo();
  WPAD_Init();
  WPAD_SetDataFormat(WPAD_CHAN_0, WPAD_FMT_BTNS_ACC_IR);
  WPAD_SetVRes(WPAD_CHAN_0, 640, 480);
  // No boxes to land on: the pointer roams the whole picture, the stick moving it smoothly
  // as over the game's grids.
  WPAD_SetPointerTargets(WPAD_CHAN_0, nullptr, 0, 27);
  fatInit(8, false);

#ifdef PROBE_WITH_SDL_PAD
  const char *pad_env = std::getenv("BROADSIDE_PROBE_PAD");
  const bool use_pad = pad_env && std::strcmp(pad_env, "1") == 0;
#endif
  int valid = -1;
  float x = NAN, y = NAN;
  for (unsigned long frame = 0;; ++frame) {
    GFX_DrawImg(0, 0, 640, 480, board, 0, 1, 1, 255);
#ifdef PROBE_WITH_SDL_PAD
    if (use_pad) work_pad(frame, WPAD_Data(0));
#endif
    WPAD_ScanPads();
    const u32 down = WPAD_ButtonsDown(0);
    const WPADData *pad = WPAD_Data(0);
    for (int top : {kSinglePlayerTop, kMultiPlayerTop, kMainExitTop}) {
      GFX_DrawImg(kMenuLeft, top, kEntryWidth, kEntryHeight, button, 0, 1, 1, 255);
    }
    GFX_DrawImg(kMainCheckLeft, kMainCheckTop, 36, 36, check, 0, 1, 1, 255);
    GFX_DrawImg(pad->ir.x - 30, pad->ir.y - 30, 60, 60, pointer, pad->ir.angle, 1, 1, 255);

    if (pad->ir.valid != valid || pad->ir.x != x || pad->ir.y != y) {
      valid = pad->ir.valid, x = pad->ir.x, y = pad->ir.y;
      std::printf("pointer %d %g %g\n", valid, x, y);
    }
    if (down) print_buttons(down);
    if (SYS_ExitRequested()) {
      WPAD_Shutdown();
      rusage ru;
      getrusage(RUSAGE_SELF, &ru);
      const double cpu = ru.ru_utime.tv_sec * 1e3 + ru.ru_utime.tv_usec / 1e3 +
                         ru.ru_stime.tv_sec * 1e3 + ru.ru_stime.tv_usec / 1e3;
      std::printf("exit %lu %.1f %.1f\n", frame, cpu, realtime_ms() - launch);
      return 0;
    }
    GFX_Render();
    if (frame == 0) std::printf("shown %.1f\n", realtime_ms() - launch);
    std::fflush(stdout);
  }
}
