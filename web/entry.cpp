// The program's entry in the browser: start-up once, then one frame each time the page's
// 1/60 s tick comes round. A page must hand control back to the browser between frames, so
// the loop that main runs on the desktop is the page's to run here.
#include <emscripten/emscripten.h>

#include "game.h"
#include "sys.h"
#include "web.h"

static struct {
  bool started;
  bool running;
} entry;

extern "C" {

// The page, once the program is loaded: fix the clock when seconds is not negative (a page
// address can ask for it, so a test can replay a game exactly), then start up.
EMSCRIPTEN_KEEPALIVE void web_start(double seconds) {
  if (entry.started) return;
  entry.started = true;
  if (seconds >= 0) SYS_FixSeconds(static_cast<long>(seconds));
  game_start();
  WEB_PointerAtStart();
  entry.running = true;
  WEB_RunThreads();
}

// The page, once per tick: one frame of the game, then the threads it woke. After the exit
// sequence the page is told and further calls do nothing. Returns nothing: the frame may
// switch threads, which loses a return value on the way; web_running says the outcome.
EMSCRIPTEN_KEEPALIVE void web_frame(void) {
  if (!entry.running) return;
  entry.running = game_frame();
  WEB_RunThreads();
  if (!entry.running) WEB_GameEnded();
}

// The page and tests: whether the game still runs (false before start and after exit).
EMSCRIPTEN_KEEPALIVE int web_running(void) { return entry.running ? 1 : 0; }

// The page and tests: frames shown so far.
EMSCRIPTEN_KEEPALIVE double web_frames_shown(void) {
  return static_cast<double>(WEB_FramesShown());
}
}
