// What xdotool cannot do for the window smoke tests: ask a window to close the way a
// window manager's close button does, and read a pixel of what the window shows.
//
//   x11_window close <window-id>        send WM_DELETE_WINDOW
//   x11_window pixel <window-id> <x> <y>  print the pixel as RRGGBB
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
