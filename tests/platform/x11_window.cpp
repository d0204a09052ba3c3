// What xdotool cannot do for the window smoke tests and benchmarks: ask a window to close
// the way a window manager's close button does, read a pixel of what the window shows, and
// tell the moment a window appears.
//
//   x11_window close <window-id>        send WM_DELETE_WINDOW
//   x11_window pixel <window-id> <x> <y>  print the pixel as RRGGBB
//   x11_window watch <name>             print "ready", then, when a top-level window of that
//                                       name is mapped, its CLOCK_REALTIME in nanoseconds
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: x11_window close ID | pixel ID X Y\n");
    return 2;
  }
  Display *display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_window: cannot open the display\n");
    return 1;
  }
  if (std::strcmp(argv[1], "watch") == 0) {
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
      char *name = nullptr;
      const bool match = XFetchName(display, e.xmap.window, &name) && name &&
                         std::strcmp(name, argv[2]) == 0;
      if (name) XFree(name);
      if (match) {
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        XCloseDisplay(display);
        return 0;
      }
    }
  }
  const Window window = std::strtoul(argv[2], nullptr, 0);
  int status = 2;
  if (std::strcmp(argv[1], "close") == 0) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    status = XSendEvent(display, window, False, NoEventMask, &e) ? 0 : 1;
  } else if (std::strcmp(argv[1], "pixel") == 0 && argc == 5) {
    XImage *image = XGetImage(display, window, std::atoi(argv[3]), std::atoi(argv[4]), 1, 1,
                              AllPlanes, ZPixmap);
    if (image) {
      std::printf("%06lx\n", XGetPixel(image, 0, 0) & 0xffffff);
      XDestroyImage(image);
      status = 0;
    } else {
      status = 1;
    }
  }
  XSync(display, False);
  XCloseDisplay(display);
  return status;
}
