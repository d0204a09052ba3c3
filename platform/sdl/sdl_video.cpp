// The SDL backend's window: the picture scaled into a resizable window with letterbox bars,
// shown on a 1/60 s tick from a monotonic clock, presented again only when it changed, and
// then, where the renderer allows, only the part that changed; the game's status line under
// it (F2 hides and shows it); the help card over it on F1; fullscreen on F11 or Alt+Enter.
#include <SDL_syswm.h>
#include <sys/stat.h>
#include <time.h>
#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#endif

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
  bool texture_behind;     // the window got the last changes straight; the texture has not
  const u32 *frame;        // the frame last handed over, which stays where it is
  bool software;           // SDL's software renderer: the window keeps its picture between
                           // presents, so a change can be drawn over it alone
  bool partial;            // software, and the picture at a whole scale (sharp pixels)
  const u8 *help_rgba;     // the help card's pixels as the game handed them
  int help_width, help_height;
  SDL_Texture *help;       // the help card, made the first time it is shown
  bool filled;             // fullscreen without a window manager: the window covers the
                           // screen by its own size and place
  SDL_Rect windowed;       // the window's place and size before it was filled
  const VIDEO_Font *font;  // the status line's font as the game handed it
  int font_scales;         // its glyphs are drawn for picture scales 1 .. this
  SDL_Texture *glyphs;     // its sheet, made with the renderer
  std::string status;      // the game's message
  bool status_hidden;      // F2 hid the line
  SDL_Rect line;           // where the line goes, in output pixels; empty: nowhere
  int line_scale;          // the glyphs' scale there
  int foot_top;            // the line lies over the picture from this frame row down (else 480)
  FramePacer pacer;
} video;

// The desktop icon the window shows, built in: a square of pixels of bytes R, G, B, A, as
// the asset generator writes them (data/icons/window-icon.rgba).
extern const unsigned char window_icon[];
extern const int window_icon_size;

// The help card is drawn for a picture at scale 2: one card pixel is then one window pixel.
static const int kHelpCardScale = 2;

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

// The picture where it fits the output (the same fit as the page's); integer scales are
// drawn with sharp pixels, others smoothed.
static void place_picture() {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(video.renderer, &ow, &oh);
  SDL_GetWindowSize(video.window, &ww, &wh);
  video.picture.output_per_point = ww > 0 ? static_cast<float>(ow) / ww : 1.0f;
  const PictureRect fit = REMOTE_FitPicture(ow, oh);
  const int w = fit.width, h = fit.height;
  int y = fit.y;
  // The status line goes under the picture: in the bar below it when the bars have room
  // (the picture moves up as far as the line needs), else over the picture's plain black
  // foot when that has room, else nowhere. Its glyphs are those of the largest whole scale
  // they are drawn for, not above the picture's.
  video.line = {0, 0, 0, 0};
  video.foot_top = GPU_FRAME_HEIGHT;
  if (video.font) {
    video.line_scale = std::clamp(h / GPU_FRAME_HEIGHT, 1, video.font_scales);
    const int band = static_cast<int>(video.font->line_height) * video.line_scale;
    const int foot = static_cast<int>(video.font->plain_foot) * h / GPU_FRAME_HEIGHT;
    if (oh - h >= band) {
      y = std::min(y, oh - h - band);
      video.line = {0, y + h, ow, band};
    } else if (foot >= band) {
      video.line = {0, y + h - foot + (foot - band) / 2, ow, band};
      video.foot_top = GPU_FRAME_HEIGHT - static_cast<int>(video.font->plain_foot);
    }
  }
  video.picture.rect = {fit.x, y, w, h};
  video.picture.layouts++;
  const bool integer = w % GPU_FRAME_WIDTH == 0 && h % GPU_FRAME_HEIGHT == 0;
  SDL_SetTextureScaleMode(video.texture, integer ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  // Smoothed scales blend neighbouring pixels across a part's edge: those redraw it all.
  video.partial = video.software && integer;
  video.needs_present = true;
}

// The help card over the picture, which is dimmed around it; scaled with the picture.
static void draw_help() {
  const SDL_Rect &p = video.picture.rect;
  SDL_SetRenderDrawBlendMode(video.renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 144);
  SDL_RenderFillRect(video.renderer, &p);
  int w = 0, h = 0;
  SDL_QueryTexture(video.help, nullptr, nullptr, &w, &h);
  w = w * p.w / (kHelpCardScale * GPU_FRAME_WIDTH);
  h = h * p.h / (kHelpCardScale * GPU_FRAME_HEIGHT);
  const SDL_Rect to = {p.x + (p.w - w) / 2, p.y + (p.h - h) / 2, w, h};
  SDL_RenderCopy(video.renderer, video.help, nullptr, &to);
}

// The glyph of the font for that character at that scale; null if it has none.
static const VIDEO_Glyph *glyph(u32 code, int scale) {
  for (u32 i = 0; i < video.font->count; ++i) {
    const VIDEO_Glyph &g = video.font->glyphs[i];
    if (g.code == code && g.scale == scale) return &g;
  }
  return nullptr;
}

// The code point of the UTF-8 character at p, which moves past it (a broken sequence gives
// its bytes one by one).
static u32 next_code(const char **p) {
  const unsigned char c = static_cast<unsigned char>(*(*p)++);
  int more = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
  u32 code = more ? c & (0x3fu >> more) : c;
  for (; more > 0 && (static_cast<unsigned char>(**p) & 0xc0) == 0x80; --more)
    code = (code << 6) | (static_cast<unsigned char>(*(*p)++) & 0x3fu);
  return code;
}

// The game's message, centred on the line's band, each glyph copied from the sheet as it is
// (a character the font lacks is left out).
static void draw_status() {
  if (video.status_hidden || video.line.w == 0 || !video.glyphs) return;
  const VIDEO_Glyph *line[256];
  int count = 0, width = 0;
  for (const char *p = video.status.c_str(); *p && count < 256;) {
    if (const VIDEO_Glyph *g = glyph(next_code(&p), video.line_scale)) {
      line[count++] = g;
      width += g->advance;
    }
  }
  int x = video.line.x + std::max(0, (video.line.w - width) / 2);
  for (int i = 0; i < count; ++i) {
    const VIDEO_Glyph &g = *line[i];
    const SDL_Rect from = {g.x, g.y, g.width, g.height};
    const SDL_Rect to = {x - g.pen, video.line.y, g.width, g.height};
    SDL_RenderCopy(video.renderer, video.glyphs, &from, &to);
    x += g.advance;
  }
}

static void present() {
  SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
  SDL_RenderClear(video.renderer);
  if (video.texture_behind) {
    SDL_UpdateTexture(video.texture, nullptr, video.frame, GPU_FRAME_WIDTH * 4);
    video.texture_behind = false;
  }
  if (video.uploaded) SDL_RenderCopy(video.renderer, video.texture, nullptr, &video.picture.rect);
  draw_status();
  if (video.picture.covered) draw_help();
  SDL_RenderPresent(video.renderer);
  video.needs_present = false;
}

// Only the rectangles of the frame that changed are scaled into the window and sent to the
// display: for a moving pointer a few thousand pixels instead of the whole window. The copy
// is the renderer's own at a whole scale (each pixel repeated), done here so that the
// display is told of the changed rectangles alone: straight to an X server where it can be,
// else through the window's surface (which the software renderer draws into). False when
// neither can: the caller presents the whole window.
static bool present_parts(const u32 *pixels, const FrameRect *parts, int count) {
  const SDL_Rect &pic = video.picture.rect;
  const int scale = pic.w / GPU_FRAME_WIDTH;
  if (X11DIRECT_ShowParts(pixels, parts, count, pic, scale)) return true;
  SDL_Surface *surface = SDL_GetWindowSurface(video.window);
  const int kMaxParts = 64;
  if (!surface || count > kMaxParts || pic.x < 0 || pic.y < 0 || pic.x + pic.w > surface->w ||
      pic.y + pic.h > surface->h) {
    return false;
  }
  // The pixels' top byte goes unused in the first format and is opaque alpha in the second.
  const Uint32 format = surface->format->format;
  if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
  const size_t stride = static_cast<size_t>(surface->pitch) / 4;
  u32 *picture = static_cast<u32 *>(surface->pixels) + pic.y * stride + pic.x;
  SDL_Rect rects[kMaxParts];
  for (int i = 0; i < count; ++i) {
    const FrameRect &p = parts[i];
    SCALE_Part(pixels, p, scale, picture, stride);
    rects[i] = {pic.x + p.x0 * scale, pic.y + p.y0 * scale, (p.x1 - p.x0) * scale,
                (p.y1 - p.y0) * scale};
  }
  return SDL_UpdateWindowSurfaceRects(video.window, rects, count) == 0;
}

// A surface over width x height pixels of bytes R, G, B, A (rows packed), which it does not
// own; null without pixels.
static SDL_Surface *rgba_surface(const u8 *rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return nullptr;
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<u8 *>(rgba), width, height, 32,
                                            width * 4, SDL_PIXELFORMAT_RGBA32);
}

// Shows or hides the help card; without a card handed over, F1 does nothing.
static void show_help(bool show) {
  if (show && !video.help) {
    if (SDL_Surface *card = rgba_surface(video.help_rgba, video.help_width, video.help_height)) {
      video.help = SDL_CreateTextureFromSurface(video.renderer, card);
      SDL_FreeSurface(card);
      if (video.help) {
        SDL_SetTextureBlendMode(video.help, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(video.help, SDL_ScaleModeLinear);
      }
    }
  }
  video.picture.covered = show && video.help;
  video.needs_present = true;
}

// True when the window is on an X server whose window manager cannot make it fullscreen
// (or there is no window manager at all): SDL would then lay the picture out for the
// screen while the window keeps its size.
static bool x11_without_fullscreen() {
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(video.window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display *display = info.info.x11.display;
  const Window root = DefaultRootWindow(display);
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (supported == None || fullscreen == None) return true;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format,
                         &count, &after, &data) == Success &&
      data && format == 32) {
    const Atom *atoms = reinterpret_cast<const Atom *>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == fullscreen;
  }
  if (data) XFree(data);
  return !found;
#else
  return false;
#endif
}

// Fullscreen through the window manager; without one, the window itself is moved and sized
// to cover the screen, and put back on the next toggle.
static void toggle_fullscreen() {
  if (video.filled) {
    SDL_SetWindowSize(video.window, video.windowed.w, video.windowed.h);
    SDL_SetWindowPosition(video.window, video.windowed.x, video.windowed.y);
    video.filled = false;
    return;
  }
  const bool full = SDL_GetWindowFlags(video.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!full && x11_without_fullscreen()) {
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(video.window), &screen) != 0) return;
    SDL_GetWindowPosition(video.window, &video.windowed.x, &video.windowed.y);
    SDL_GetWindowSize(video.window, &video.windowed.w, &video.windowed.h);
    SDL_SetWindowPosition(video.window, screen.x, screen.y);
    SDL_SetWindowSize(video.window, screen.w, screen.h);
    video.filled = true;
    return;
  }
  SDL_SetWindowFullscreen(video.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  place_picture();
}

// SDL connects to the session bus as the video starts (for the screen saver and input
// methods). Without one, libdbus would start a bus (dbus-launch --autolaunch) that outlives
// the game and writes in HOME; the game has nothing to ask a bus that nobody started, so it
// then names an address where none answers. A bus named in the environment, or at the
// user's runtime folder where libdbus looks, is used as ever.
static void start_no_bus() {
  if (const char *a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return;
  if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    struct stat st;
    const std::string bus = std::string(runtime) + "/bus";
    if (stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 1);
}

void VIDEO_Init(void) {
  if (video.window) return;
  PLATFORM_Start();
  // SDL's software renderer into a shared-memory framebuffer opens in a few milliseconds,
  // where a GL context costs hundreds on machines without a GPU, and the picture is only
  // copied out when it changed. SDL_RENDER_DRIVER in the environment still picks another.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Only drivers that put a window on a screen: SDL would otherwise fall back to an
  // invisible offscreen one and the game would run unseen. SDL_VIDEODRIVER still rules; an
  // empty one counts as unset (SDL would take it as leave to try every driver).
  std::string drivers;
  if (const char *named = std::getenv("SDL_VIDEODRIVER"); named && *named) {
    drivers = named;
  } else {
    if (const char *d = std::getenv("DISPLAY"); d && *d) drivers += "x11,";
    if (const char *w = std::getenv("WAYLAND_DISPLAY"); w && *w) drivers += "wayland,";
    drivers += "KMSDRM";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  }
  // A click that gives the window the focus also counts: it may choose a menu entry.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The game takes no text input, only keys by their place (Esc, 1, 2, Space, Enter, R, the
  // arrows and the window's F1 and F11), which composing never touches. An empty Compose
  // table spares Xlib's input method parsing the locale's (thousands of sequences, about
  // 40 % of the start-up's CPU time) when SDL opens it. Only where X11 is the driver tried
  // first: on Wayland libxkbcommon reads the same variable, refuses an empty file and says
  // so on stderr. XCOMPOSEFILE set by the user rules.
  if (SDL_strncasecmp(drivers.c_str(), "x11", 3) == 0) setenv("XCOMPOSEFILE", "/dev/null", 0);
  start_no_bus();
  // A compositor without a seat (Weston's headless backend) makes SDL's Wayland driver crash
  // in SDL_Init: there the game says what it says without a display.
  if (SDL_strncasecmp(drivers.c_str(), "wayland", 7) == 0 && !WAYLAND_HasSeat()) {
    SDL_SetError("the Wayland compositor has no seat");
    fail("no display found");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("no display found");
  // The window opens at the largest whole multiple of 640x480 that fits the desktop.
  SDL_Rect usable = {0, 0, GPU_FRAME_WIDTH, GPU_FRAME_HEIGHT};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  int scale = std::min(usable.w / GPU_FRAME_WIDTH, usable.h / GPU_FRAME_HEIGHT);
  if (scale < 1) scale = 1;
  // With a band under the picture for the status line, where the desktop has room for it.
  int height = GPU_FRAME_HEIGHT * scale;
  if (video.font) {
    const int band =
        static_cast<int>(video.font->line_height) * std::min(scale, video.font_scales);
    if (height + band <= usable.h) height += band;
  }
  video.window = SDL_CreateWindow("Broadside", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  GPU_FRAME_WIDTH * scale, height, SDL_WINDOW_RESIZABLE);
  if (!video.window) fail("cannot open a window");
  SDL_SetWindowMinimumSize(video.window, GPU_FRAME_WIDTH / 4, GPU_FRAME_HEIGHT / 4);
  // The icon for window managers that do not take it from the desktop entry.
  int icon_side = 1;
  while ((icon_side + 1) * (icon_side + 1) * 4 <= window_icon_size) ++icon_side;
  if (SDL_Surface *icon = rgba_surface(window_icon, icon_side, icon_side)) {
    SDL_SetWindowIcon(video.window, icon);
    SDL_FreeSurface(icon);
  }
  // Pacing is ours (a 1/60 s tick whatever the monitor's rate), so no vsync.
  video.renderer = SDL_CreateRenderer(video.window, -1, 0);
  if (!video.renderer) fail("cannot draw in the window");
  X11DIRECT_Open(video.window);
  SDL_RendererInfo info;
  video.software = SDL_GetRendererInfo(video.renderer, &info) == 0 && info.name &&
                   std::strcmp(info.name, "software") == 0;
  video.texture = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, GPU_FRAME_WIDTH,
                                    GPU_FRAME_HEIGHT);
  if (!video.texture) fail("cannot make the picture's texture");
  // The frame is opaque: copied, not blended.
  SDL_SetTextureBlendMode(video.texture, SDL_BLENDMODE_NONE);
  if (video.font) {
    // The glyphs are copied at their own size, blended over the black around the picture.
    video.glyphs = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_RGBA32,
                                     SDL_TEXTUREACCESS_STATIC, static_cast<int>(video.font->width),
                                     static_cast<int>(video.font->height));
    if (video.glyphs) {
      SDL_UpdateTexture(video.glyphs, nullptr, video.font->rgba,
                        static_cast<int>(video.font->width) * 4);
      SDL_SetTextureBlendMode(video.glyphs, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(video.glyphs, SDL_ScaleModeNearest);
    }
  }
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

void VIDEO_SetHelp(const u8 *rgba, u32 width, u32 height) {
  video.help_rgba = rgba;
  video.help_width = static_cast<int>(width);
  video.help_height = static_cast<int>(height);
}

void VIDEO_SetStatusFont(const VIDEO_Font *font) {
  video.font = font;
  video.font_scales = 1;
  for (u32 i = 0; i < font->count; ++i)
    video.font_scales = std::max(video.font_scales, static_cast<int>(font->glyphs[i].scale));
}

void VIDEO_SetStatus(const char *text) {
  if (video.status == text) return;
  video.status = text;
  if (!video.status_hidden && video.line.w > 0) video.needs_present = true;
}

bool VIDEO_HelpShown(void) { return video.picture.covered; }


bool SDLVIDEO_HandleEvent(const SDL_Event &e) {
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
    case SDL_KEYDOWN: {
      const SDL_Scancode key = e.key.keysym.scancode;
      const bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
      if (key == SDL_SCANCODE_F11 || (enter && (e.key.keysym.mod & KMOD_ALT))) {
        if (!e.key.repeat) toggle_fullscreen();
        return true;
      }
      if (key == SDL_SCANCODE_F2) {
        if (!e.key.repeat) {
          video.status_hidden = !video.status_hidden;
          video.needs_present = true;
        }
        return true;
      }
      if (key == SDL_SCANCODE_F1 || (key == SDL_SCANCODE_ESCAPE && video.picture.covered)) {
        if (!e.key.repeat) show_help(key == SDL_SCANCODE_F1 && !video.picture.covered);
        return true;
      }
      break;
    }
  }
  return false;
}

// A recording that cannot be written has said so; the game plays on without it.
void BACKEND_RecordingFailed(void) {}

// Some changed part reaches the rows the status line lies over.
static bool over_status_line(const FrameRect *parts, int count) {
  if (video.status_hidden || video.line.w == 0) return false;
  for (int i = 0; i < count; ++i)
    if (parts[i].y1 > video.foot_top) return true;
  return false;
}

void BACKEND_ShowFrame(const u32 *pixels, const FrameRect *changed, int count) {
  if (!video.window) VIDEO_Init();
  video.frame = pixels;
  if (!video.uploaded) {
    video.uploaded = true;
    SDL_UpdateTexture(video.texture, nullptr, pixels, GPU_FRAME_WIDTH * 4);
    video.needs_present = true;
  } else if (count > 0) {
    // Each changed pixel is copied once: straight to the window where it can be (the
    // texture then takes the whole frame when the window is next drawn whole), else into
    // the texture for a whole present.
    if (video.partial && !video.needs_present && !video.picture.covered &&
        !over_status_line(changed, count) && present_parts(pixels, changed, count)) {
      video.texture_behind = true;
    } else {
      for (int i = 0; i < count && !video.texture_behind; ++i) {
        const FrameRect &p = changed[i];
        const SDL_Rect part = {p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0};
        SDL_UpdateTexture(video.texture, &part, pixels + p.y0 * GPU_FRAME_WIDTH + p.x0,
                          GPU_FRAME_WIDTH * 4);
      }
      video.needs_present = true;
    }
  }
  if (video.needs_present) present();
  FramePacer_Wait(&video.pacer, now_ns, sleep_until);
}
