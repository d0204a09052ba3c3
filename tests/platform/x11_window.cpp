// What xdotool cannot do for the window tests and benchmarks: ask a window to close the way
// a window manager's close button does, read what the window shows, wait until it shows a
// given picture, and tell the moment a window appears.
//
//   x11_window close ID           send WM_DELETE_WINDOW
//   x11_window pixel ID X Y       print the pixel as RRGGBB
//   x11_window watch NAME         print "ready", then, when a top-level window of that name
//                                 is mapped, its CLOCK_REALTIME in nanoseconds
//   x11_window shows ID PNG X Y SCALE FUZZ MAX SECONDS
//       wait until the window shows the picture in the PNG file magnified SCALE times, its
//       top left corner at (X, Y) of the window: at most MAX window pixels may differ from
//       the picture pixel they show by more than FUZZ (0 to 255) in a colour channel. The
//       window is captured again each time its contents change, until they match or
//       SECONDS pass. Prints the count of differing pixels of the last capture; status 0 on
//       a match, 1 when the time ran out.
//   x11_window shows-pixel ID X Y RRGGBB SECONDS
//       the same for one pixel of the window, exactly
//   x11_window latency ID X0 Y0 X1 Y1 REST COUNT
//       COUNT times: leave the window alone for REST seconds, then move the pointer to
//       (X0, Y0) of the window, or (X1, Y1) every other time, and time how long it takes
//       the window to show anything new (its next damage report). Prints each time and
//       the median and the longest, in milliseconds; status 1 when a move showed nothing
//       within a second.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <png.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double now_seconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

// A capture can fail (the window is being resized or is gone): Xlib's default handler
// would end the program, this one lets the capture count as "not shown yet".
int ignore_error(Display *, XErrorEvent *) { return 0; }

// Calls shown() now and again after each change of the window's contents (as the X
// server's damage reports tell) until it returns true or the time runs out.
template <class Shown>
bool wait_until(Display *display, Window window, double seconds, Shown shown) {
  int event_base = 0, error_base = 0;
  if (!XDamageQueryExtension(display, &event_base, &error_base)) {
    std::fprintf(stderr, "x11_window: the X server has no DAMAGE extension\n");
    std::exit(2);
  }
  const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  const double deadline = now_seconds() + seconds;
  for (;;) {
    // Cleared before the capture: whatever is drawn after it is reported again.
    XDamageSubtract(display, damage, None, None);
    if (shown()) return true;
    bool changed = false;
    while (!changed) {
      while (XPending(display)) {
        XEvent e;
        XNextEvent(display, &e);
        if (e.type == event_base + XDamageNotify) changed = true;
      }
      if (changed) break;
      const double left = deadline - now_seconds();
      if (left <= 0) return false;
      pollfd fd = {ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(left * 1000) + 1);
    }
  }
}

// One colour channel of a pixel, given its mask, as 8 bits: fewer bits (a 16-bit screen)
// are repeated into the low ones, more (a 30-bit screen) cut to their high 8.
uint32_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0, bits = 0;
  while (!((mask >> shift) & 1)) ++shift;
  while ((mask >> (shift + bits)) & 1) ++bits;
  const uint32_t v = static_cast<uint32_t>((pixel & mask) >> shift);
  if (bits >= 8) return v >> (bits - 8);
  uint32_t out = 0;
  for (int have = 0; have < 8; have += bits) out |= (v << (8 - bits)) >> have;
  return out & 0xff;
}

// The window's pixels in a rectangle as 0xRRGGBB, whatever the screen's depth; empty when
// they cannot be read.
std::vector<uint32_t> capture(Display *display, Window window, int x, int y, int w, int h) {
  std::vector<uint32_t> pixels;
  XImage *image = XGetImage(display, window, x, y, w, h, AllPlanes, ZPixmap);
  if (!image) return pixels;
  pixels.resize(static_cast<size_t>(w) * h);
  const bool plain = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
                     image->green_mask == 0xff00 && image->blue_mask == 0xff &&
                     image->byte_order == LSBFirst;
  for (int j = 0; j < h; ++j) {
    const auto *row = reinterpret_cast<const uint32_t *>(image->data + j * image->bytes_per_line);
    for (int i = 0; i < w; ++i) {
      if (plain) {
        pixels[j * w + i] = row[i] & 0xffffff;
      } else {
        const unsigned long p = XGetPixel(image, i, j);
        pixels[j * w + i] = channel(p, image->red_mask) << 16 |
                            channel(p, image->green_mask) << 8 | channel(p, image->blue_mask);
      }
    }
  }
  XDestroyImage(image);
  return pixels;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

bool read_png(const char *path, Picture *picture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_RGB;
  picture->width = image.width;
  picture->height = image.height;
  picture->rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, picture->rgb.data(), 0, nullptr);
}

// Window pixels that differ from the picture pixel they show by more than fuzz in a channel.
long count_differing(const std::vector<uint32_t> &window, const Picture &picture, int scale,
                     int fuzz) {
  const int w = picture.width * scale;
  long differ = 0;
  for (int j = 0; j < picture.height * scale; ++j) {
    for (int i = 0; i < w; ++i) {
      const uint32_t got = window[static_cast<size_t>(j) * w + i];
      const uint8_t *want = &picture.rgb[3 * (static_cast<size_t>(j / scale) * picture.width + i / scale)];
      for (int c = 0; c < 3; ++c) {
        const int d = static_cast<int>((got >> (16 - 8 * c)) & 0xff) - want[c];
        if (d > fuzz || -d > fuzz) {
          ++differ;
          break;
        }
      }
    }
  }
  return differ;
}

int shows(Display *display, Window window, char **arg) {
  Picture picture;
  if (!read_png(arg[0], &picture)) {
    std::fprintf(stderr, "x11_window: cannot read %s\n", arg[0]);
    return 2;
  }
  const int x = std::atoi(arg[1]), y = std::atoi(arg[2]), scale = std::atoi(arg[3]);
  const int fuzz = std::atoi(arg[4]);
  const long max_differ = std::atol(arg[5]);
  const int w = picture.width * scale, h = picture.height * scale;
  long differ = static_cast<long>(w) * h;
  const bool ok = wait_until(display, window, std::atof(arg[6]), [&] {
    const std::vector<uint32_t> pixels = capture(display, window, x, y, w, h);
    if (pixels.empty()) return false;
    differ = count_differing(pixels, picture, scale, fuzz);
    return differ <= max_differ;
  });
  std::printf("%ld\n", differ);
  return ok ? 0 : 1;
}

int shows_pixel(Display *display, Window window, char **arg) {
  const int x = std::atoi(arg[0]), y = std::atoi(arg[1]);
  const uint32_t want = std::strtoul(arg[2], nullptr, 16);
  uint32_t got = 0;
  const bool ok = wait_until(display, window, std::atof(arg[3]), [&] {
    const std::vector<uint32_t> pixels = capture(display, window, x, y, 1, 1);
    if (pixels.empty()) return false;
    got = pixels[0];
    return got == want;
  });
  std::printf("%06x\n", got);
  return ok ? 0 : 1;
}

int watch(Display *display, const char *name) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    XEvent e;
    XNextEvent(display, &e);
    if (e.type != MapNotify) continue;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    char *window_name = nullptr;
    const bool match = XFetchName(display, e.xmap.window, &window_name) && window_name &&
                       std::strcmp(window_name, name) == 0;
    if (window_name) XFree(window_name);
    if (match) {
      std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
      return 0;
    }
  }
}

int close_window(Display *display, Window window) {
  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  return XSendEvent(display, window, False, NoEventMask, &e) ? 0 : 1;
}

}  // namespace

int latency(Display *display, Window window, char **arg) {
  int event_base = 0, error_base = 0;
  if (!XDamageQueryExtension(display, &event_base, &error_base)) {
    std::fprintf(stderr, "x11_window: the X server has no DAMAGE extension\n");
    return 2;
  }
  const int x[2] = {std::atoi(arg[0]), std::atoi(arg[2])};
  const int y[2] = {std::atoi(arg[1]), std::atoi(arg[3])};
  const double rest = std::atof(arg[4]);
  const int count = std::atoi(arg[5]);
  const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    const timespec pause = {static_cast<time_t>(rest),
                            static_cast<long>((rest - static_cast<time_t>(rest)) * 1e9)};
    nanosleep(&pause, nullptr);
    // Whatever the window showed during the rest is not the answer to this move.
    XDamageSubtract(display, damage, None, None);
    XSync(display, False);
    while (XPending(display)) {
      XEvent e;
      XNextEvent(display, &e);
    }
    const double start = now_seconds();
    XWarpPointer(display, None, window, 0, 0, 0, 0, x[i % 2], y[i % 2]);
    XFlush(display);
    bool shown = false;
    while (!shown) {
      while (!shown && XPending(display)) {
        XEvent e;
        XNextEvent(display, &e);
        shown = e.type == event_base + XDamageNotify;
      }
      if (shown) break;
      const double left = start + 1 - now_seconds();
      if (left <= 0) break;
      pollfd fd = {ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(left * 1000) + 1);
    }
    if (!shown) {
      std::printf("move %d: nothing shown within a second\n", i);
      return 1;
    }
    ms.push_back(1000 * (now_seconds() - start));
    std::printf("%.2f ", ms.back());
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) std::printf("\nmedian %.2f ms, longest %.2f ms\n", ms[ms.size() / 2], ms.back());
  return 0;
}

int main(int argc, char **argv) {
  const char *command = argc > 2 ? argv[1] : "";
  const int args = argc - 2;  // after the command and its first argument
  const bool known = (std::strcmp(command, "watch") == 0 && args == 1) ||
                     (std::strcmp(command, "close") == 0 && args == 1) ||
                     (std::strcmp(command, "pixel") == 0 && args == 3) ||
                     (std::strcmp(command, "shows") == 0 && args == 8) ||
                     (std::strcmp(command, "shows-pixel") == 0 && args == 5) ||
                     (std::strcmp(command, "latency") == 0 && args == 7);
  if (!known) {
    std::fprintf(stderr,
                 "usage: x11_window close ID | pixel ID X Y | watch NAME\n"
                 "     | shows ID PNG X Y SCALE FUZZ MAX SECONDS\n"
                 "     | shows-pixel ID X Y RRGGBB SECONDS\n"
                 "     | latency ID X0 Y0 X1 Y1 REST COUNT\n");
    return 2;
  }
  Display *display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_window: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(ignore_error);
  if (std::strcmp(command, "watch") == 0) return watch(display, argv[2]);

  const Window window = std::strtoul(argv[2], nullptr, 0);
  int status = 2;
  if (std::strcmp(command, "close") == 0) {
    status = close_window(display, window);
  } else if (std::strcmp(command, "pixel") == 0) {
    const std::vector<uint32_t> pixel =
        capture(display, window, std::atoi(argv[3]), std::atoi(argv[4]), 1, 1);
    if (!pixel.empty()) std::printf("%06x\n", pixel[0]);
    status = pixel.empty() ? 1 : 0;
  } else if (std::strcmp(command, "shows") == 0) {
    status = shows(display, window, argv + 3);
  } else if (std::strcmp(command, "latency") == 0) {
    status = latency(display, window, argv + 3);
  } else {
    status = shows_pixel(display, window, argv + 3);
  }
  XSync(display, False);
  XCloseDisplay(display);
  return status;
}
