// The SDL backend's window: the picture scaled into a resizable window with letterbox bars,
// shown on a 1/60 s tick from a monotonic clock, presented again only when it changed, and
// then, where the renderer allows, only the part that changed.
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame_pacer.h"
#include "gpu.h"
#include "sdl_backend.h"
#include "sys.h"
#include "video.h"

static struct {
  SDL_Window *window;
  SDL_Renderer *renderer;
  SDL_Texture *texture;
  SDLPicture picture;      // where the picture sits
  bool needs_present;      // the window lost its content (first frame, resize, expose)
  bool uploaded;           // the texture holds a frame
  std::vector<u32> shown;  // the frame the texture holds
  bool software;           // SDL's software renderer: the window keeps its picture between
                           // presents, so a change can be drawn over it alone
  bool partial;            // software, and the picture at a whole scale (sharp pixels)
  FramePacer pacer;
} video;

static int64_t now_ns() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

static void sleep_until(int64_t when_ns) {
  timespec ts;
  ts.tv_sec = static_cast<time_t>(when_ns / 1000000000);
  ts.tv_nsec = static_cast<long>(when_ns % 1000000000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

[[noreturn]] static void fail(const char *what) {
  std::fprintf(stderr,
               "broadside: %s (SDL: %s); run it from a desktop session, or set DISPLAY\n",
               what, SDL_GetError());
  std::exit(1);
}

// The largest picture of 640x480's shape that fits the output, centred; integer scales
// are drawn with sharp pixels, others smoothed.
static void place_picture() {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(video.renderer, &ow, &oh);
  SDL_GetWindowSize(video.window, &ww, &wh);
  video.picture.output_per_point = ww > 0 ? static_cast<float>(ow) / ww : 1.0f;
  int w = ow, h = ow * GPU_FRAME_HEIGHT / GPU_FRAME_WIDTH;
  if (h > oh) {
    h = oh;
    w = oh * GPU_FRAME_WIDTH / GPU_FRAME_HEIGHT;
  }
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  video.picture.rect = {(ow - w) / 2, (oh - h) / 2, w, h};
  video.picture.layouts++;
  const bool integer = w % GPU_FRAME_WIDTH == 0 && h % GPU_FRAME_HEIGHT == 0;
  SDL_SetTextureScaleMode(video.texture, integer ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  // Smoothed scales blend neighbouring pixels across a part's edge: those redraw it all.
  video.partial = video.software && integer;
  video.needs_present = true;
}

static void present() {
  SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
  SDL_RenderClear(video.renderer);
  if (video.uploaded) SDL_RenderCopy(video.renderer, video.texture, nullptr, &video.picture.rect);
  SDL_RenderPresent(video.renderer);
  video.needs_present = false;
}

// Only the rectangle of the frame that differs from what the texture holds is copied,
// scaled, into the window: for a moving pointer a few thousand pixels instead of the whole
// picture at the window's scale.
static void present_part(const SDL_Rect &part) {
  const int scale = video.picture.rect.w / GPU_FRAME_WIDTH;
  const SDL_Rect to = {video.picture.rect.x + part.x * scale, video.picture.rect.y + part.y * scale,
                       part.w * scale, part.h * scale};
  SDL_RenderCopy(video.renderer, video.texture, &part, &to);
  SDL_RenderPresent(video.renderer);
}

// The bounding rectangle of the pixels that differ from the shown frame (empty if none),
// and the shown frame brought up to date.
static SDL_Rect take_changes(const u32 *pixels) {
  const int w = GPU_FRAME_WIDTH, h = GPU_FRAME_HEIGHT;
  int top = -1, bottom = -1, left = w, right = -1;
  for (int y = 0; y < h; y++) {
    const u32 *now = pixels + y * w;
    u32 *was = video.shown.data() + y * w;
    if (std::memcmp(now, was, w * sizeof(u32)) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    int x0 = 0, x1 = w - 1;
    while (now[x0] == was[x0]) x0++;
    while (now[x1] == was[x1]) x1--;
    left = std::min(left, x0);
    right = std::max(right, x1);
    std::memcpy(was, now, w * sizeof(u32));
  }
  if (top < 0) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

static void toggle_fullscreen() {
  const bool full = SDL_GetWindowFlags(video.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(video.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  place_picture();
}

void VIDEO_Init(void) {
  if (video.window) return;
  // SDL's software renderer into a shared-memory framebuffer opens in a few milliseconds,
  // where a GL context costs hundreds on machines without a GPU, and the picture is only
  // copied out when it changed. SDL_RENDER_DRIVER in the environment still picks another.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Only drivers that put a window on a screen: SDL would otherwise fall back to an
  // invisible offscreen one and the game would run unseen. SDL_VIDEODRIVER still rules.
  if (!std::getenv("SDL_VIDEODRIVER")) {
    std::string drivers;
    if (const char *d = std::getenv("DISPLAY"); d && *d) drivers += "x11,";
    if (const char *w = std::getenv("WAYLAND_DISPLAY"); w && *w) drivers += "wayland,";
    drivers += "KMSDRM";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  // A click that gives the window the focus also counts: it may choose a menu entry.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("no display found");
  // The window opens at the largest whole multiple of 640x480 that fits the desktop.
  SDL_Rect usable = {0, 0, GPU_FRAME_WIDTH, GPU_FRAME_HEIGHT};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  int scale = std::min(usable.w / GPU_FRAME_WIDTH, usable.h / GPU_FRAME_HEIGHT);
  if (scale < 1) scale = 1;
  video.window = SDL_CreateWindow("Broadside", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  GPU_FRAME_WIDTH * scale, GPU_FRAME_HEIGHT * scale,
                                  SDL_WINDOW_RESIZABLE);
  if (!video.window) fail("cannot open a window");
  SDL_SetWindowMinimumSize(video.window, GPU_FRAME_WIDTH / 4, GPU_FRAME_HEIGHT / 4);
  // Pacing is ours (a 1/60 s tick whatever the monitor's rate), so no vsync.
  video.renderer = SDL_CreateRenderer(video.window, -1, 0);
  if (!video.renderer) fail("cannot draw in the window");
  SDL_RendererInfo info;
  video.software = SDL_GetRendererInfo(video.renderer, &info) == 0 && info.name &&
                   std::strcmp(info.name, "software") == 0;
  video.texture = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, GPU_FRAME_WIDTH,
                                    GPU_FRAME_HEIGHT);
  if (!video.texture) fail("cannot make the picture's texture");
  // The frame is opaque: copied, not blended.
  SDL_SetTextureBlendMode(video.texture, SDL_BLENDMODE_NONE);
  place_picture();
  // Show the window black at once; the first frame follows.
  present();
  video.needs_present = true;
  video.pacer = FramePacer_Make(1000000000, 60);
  // Game controllers once the window is up; without them the mouse and keys still work.
  // Those already plugged in arrive as hot-plug events.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

const SDLPicture &SDLVIDEO_Picture(void) { return video.picture; }

void SDLVIDEO_HandleEvent(const SDL_Event &e) {
  switch (e.type) {
    case SDL_QUIT:
      SYS_RequestExit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          place_picture();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          video.needs_present = true;
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                            (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
        toggle_fullscreen();
      }
      break;
  }
}

void BACKEND_ShowFrame(const u32 *pixels, bool changed) {
  if (!video.window) VIDEO_Init();
  if (!video.uploaded) {
    video.uploaded = true;
    video.shown.assign(pixels, pixels + GPU_FRAME_WIDTH * GPU_FRAME_HEIGHT);
    SDL_UpdateTexture(video.texture, nullptr, pixels, GPU_FRAME_WIDTH * 4);
    video.needs_present = true;
  } else if (changed) {
    const SDL_Rect part = take_changes(pixels);
    if (part.w > 0) {
      SDL_UpdateTexture(video.texture, &part, pixels + part.y * GPU_FRAME_WIDTH + part.x,
                        GPU_FRAME_WIDTH * 4);
      if (video.partial && !video.needs_present)
        present_part(part);
      else
        video.needs_present = true;
    }
  }
  if (video.needs_present) present();
  FramePacer_Wait(&video.pacer, now_ns, sleep_until);
}
