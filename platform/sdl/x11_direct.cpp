// What the SDL backend does straight with the window's X server, where going through SDL
// costs the game's thread more each frame.
//
// The changed parts of the picture go through shared memory. SDL's own window surface would
// do the same, but waits for the server after every update (a round trip each frame, so the
// game's thread goes to sleep twice a frame); here the server says when it has read the
// pixels, and the game waits only in the rare case that it has not by the next frame.
//
// Whether the server has sent anything takes one look at the connection, where SDL's pump
// takes half a dozen system calls to find out that nothing happened; and while the game is
// quiet the backend sleeps on that connection.
//
// A window destroyed by another client (tools that close or kill windows) ends the game
// through its exit sequence, as closing it does.
#include <SDL_syswm.h>

#include "sdl_backend.h"
#include "sys.h"

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "backend.h"

static struct {
  bool connected;  // the window is on an X server: display and xwindow are set
  bool usable;     // and that server shares memory with us
  Display *display;
  Window xwindow;
  Visual *visual;
  int depth;
  GC gc;
  XShmSegmentInfo shm;
  XImage *image;          // the picture at the window's scale, attached to the server
  unsigned long pending;  // the request number of the last put, while not known to be done
} x11;

static bool attach_failed;

// Xlib's handler before ours, which ends the program on any error.
static XErrorHandler earlier_handler;

// Set once the server has said the window is gone.
static bool window_gone;

// Once the window is gone, the server answers whatever SDL and this file still ask about it
// with an error: the game then ends as if the window had been closed. SDL goes on with what
// those failed requests left behind (a parent window it never got, say), so any later error
// about a window or drawable is part of the same end. Other errors are handled as before.
static int on_error(Display *display, XErrorEvent *error) {
  const bool about_a_window = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (x11.connected && display == x11.display && about_a_window &&
      (error->resourceid == x11.xwindow || window_gone)) {
    window_gone = true;
    SYS_RequestExit();
    return 0;
  }
  return earlier_handler(display, error);
}

static int on_attach_error(Display *, XErrorEvent *) {
  attach_failed = true;
  return 0;
}

static void free_image() {
  if (!x11.image) return;
  XSync(x11.display, False);  // the server is done with the pixels
  XShmDetach(x11.display, &x11.shm);
  x11.image->data = nullptr;  // the shared segment's, not for the image to free
  XDestroyImage(x11.image);
  shmdt(x11.shm.shmaddr);
  x11.image = nullptr;
  x11.pending = 0;
}

// A w x h image in shared memory, attached to the server; false when the server cannot
// have one (a remote display) or its pixels are not 32-bit 0xXXRRGGBB.
static bool make_image(int w, int h) {
  free_image();
  XImage *image = XShmCreateImage(x11.display, x11.visual, static_cast<unsigned>(x11.depth),
                                  ZPixmap, nullptr, &x11.shm, static_cast<unsigned>(w),
                                  static_cast<unsigned>(h));
  if (!image) return false;
  const bool layout = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
                      image->green_mask == 0xff00 && image->blue_mask == 0xff &&
                      image->byte_order == LSBFirst && image->bytes_per_line == w * 4;
  x11.shm.shmid = layout ? shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * h,
                                  IPC_CREAT | 0600)
                         : -1;
  if (x11.shm.shmid < 0) {
    XDestroyImage(image);
    return false;
  }
  x11.shm.shmaddr = image->data = static_cast<char *>(shmat(x11.shm.shmid, nullptr, 0));
  x11.shm.readOnly = False;
  bool attached = false;
  if (x11.shm.shmaddr != reinterpret_cast<char *>(-1)) {
    XSync(x11.display, False);
    attach_failed = false;
    XErrorHandler before = XSetErrorHandler(on_attach_error);
    XShmAttach(x11.display, &x11.shm);
    XSync(x11.display, False);
    XSetErrorHandler(before);
    attached = !attach_failed;
  }
  // Marked for removal now: it goes when both sides have let go, even if the game is killed.
  shmctl(x11.shm.shmid, IPC_RMID, nullptr);
  if (!attached) {
    if (x11.shm.shmaddr != reinterpret_cast<char *>(-1)) shmdt(x11.shm.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    return false;
  }
  x11.image = image;
  return true;
}

void X11DIRECT_Open(SDL_Window *window) {
  x11 = {};
  window_gone = false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  x11.display = info.info.x11.display;
  x11.connected = true;
  x11.xwindow = info.info.x11.window;
  if (!earlier_handler) earlier_handler = XSetErrorHandler(on_error);
  XWindowAttributes attributes;
  if (!XShmQueryExtension(x11.display) ||
      !XGetWindowAttributes(x11.display, x11.xwindow, &attributes)) {
    return;
  }
  x11.visual = attributes.visual;
  x11.depth = attributes.depth;
  x11.gc = XCreateGC(x11.display, x11.xwindow, 0, nullptr);
  x11.usable = x11.gc != nullptr;
}

bool X11DIRECT_EventsWaiting(void) {
  return !x11.connected || XEventsQueued(x11.display, QueuedAfterFlush) > 0;
}

bool X11DIRECT_CanSleep(void) { return x11.connected; }

bool X11DIRECT_Sleep(int timeout_ms) {
  // What Xlib has read already, or still has to send, would never wake the poll.
  if (XEventsQueued(x11.display, QueuedAfterFlush) > 0) return true;
  pollfd fds[2] = {{ConnectionNumber(x11.display), POLLIN, 0},
                   {PLATFORM_ExitSignalFd(), POLLIN, 0}};
  const int n = poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout_ms);
  return n != 0;
}

bool X11DIRECT_ShowParts(const u32 *pixels, const FrameRect *parts, int count,
                         const SDL_Rect &picture, int scale) {
  if (!x11.usable) return false;
  if (!x11.image || x11.image->width != picture.w || x11.image->height != picture.h) {
    if (!make_image(picture.w, picture.h)) {
      free_image();
      x11.usable = false;
      return false;
    }
  }
  // The server reads the pixels of the last put when it gets to it: they stay as they are
  // until it has said so (its completion event, read with the window's other events).
  if (x11.pending && LastKnownRequestProcessed(x11.display) < x11.pending) {
    XSync(x11.display, False);
  }
  u32 *const image = reinterpret_cast<u32 *>(x11.image->data);
  for (int i = 0; i < count; ++i) {
    const FrameRect &p = parts[i];
    SCALE_Part(pixels, p, scale, image, static_cast<size_t>(picture.w));
    const int x = p.x0 * scale, y = p.y0 * scale;
    XShmPutImage(x11.display, x11.xwindow, x11.gc, x11.image, x, y, picture.x + x, picture.y + y,
                 static_cast<unsigned>((p.x1 - p.x0) * scale),
                 static_cast<unsigned>((p.y1 - p.y0) * scale), i == count - 1 ? True : False);
  }
  if (count > 0) x11.pending = NextRequest(x11.display) - 1;
  XFlush(x11.display);
  return true;
}

#else

void X11DIRECT_Open(SDL_Window *) {}

bool X11DIRECT_EventsWaiting(void) { return true; }

bool X11DIRECT_CanSleep(void) { return false; }

bool X11DIRECT_Sleep(int) { return true; }

bool X11DIRECT_ShowParts(const u32 *, const FrameRect *, int, const SDL_Rect &, int) {
  return false;
}

#endif
