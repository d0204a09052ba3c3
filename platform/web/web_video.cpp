// The browser backend's picture: each finished frame goes to the page's canvas.
#include <emscripten/emscripten.h>

#include <string>

#include "backend.h"
#include "gpu.h"
#include "video.h"
#include "web.h"

// The page paints width x height RGBA bytes (rows packed, top row first) onto its canvas.
EM_JS(void, web_paint_frame, (const uint8_t *rgba, int width, int height), {
  if (Module.webPaintFrame) Module.webPaintFrame(rgba, width, height);
});
EM_JS(void, web_game_ended, (void), {
  if (Module.webGameEnded) Module.webGameEnded();
});

// The page's live line under the picture takes the game's message; its help, when open,
// covers the picture as the desktop's help card does.
EM_JS(void, web_set_status, (const char *text), {
  if (Module.webSetStatus) Module.webSetStatus(UTF8ToString(text));
});
EM_JS(int, web_help_shown, (void), { return Module.webHelpShown && Module.webHelpShown() ? 1 : 0; });

static struct {
  // The frame as the canvas takes it: bytes R, G, B, A.
  u32 rgba[GPU_FRAME_WIDTH * GPU_FRAME_HEIGHT];
  uint64_t shown;
  std::string status;  // the message last handed to the page
  bool quiet;  // the game said the next frame cannot differ without input
} video;

// Every game on the page is recorded, so the page can offer it as a replay at any time.
void VIDEO_Init(void) { RECORD_ToMemory(); }

// The page records in memory, which cannot fail to be written.
void BACKEND_RecordingFailed(void) {}

// The page shows its own help beside the canvas.
void VIDEO_SetHelp(const u8 *, u32, u32) {}

void VIDEO_SetStatus(const char *text) {
  if (video.status == text) return;
  video.status = text;
  web_set_status(text);
}

bool VIDEO_HelpShown(void) { return web_help_shown() != 0; }

void VIDEO_SetQuiet(bool quiet) { video.quiet = quiet; }

// The page sets the message in its own type.
void VIDEO_SetStatusFont(const VIDEO_Font *) {}

// 0xAARRGGBB in memory is B, G, R, A on this little-endian machine: swap red and blue.
static void convert(const u32 *pixels, const FrameRect &part) {
  for (int y = part.y0; y < part.y1; ++y) {
    for (int i = y * GPU_FRAME_WIDTH + part.x0; i < y * GPU_FRAME_WIDTH + part.x1; ++i) {
      const u32 p = pixels[i];
      video.rgba[i] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
    }
  }
}

void BACKEND_ShowFrame(const u32 *pixels, const FrameRect *changed, int count) {
  // An unchanged frame is already on the canvas; the page keeps showing it.
  if (count > 0 || video.shown == 0) {
    if (video.shown == 0) {
      convert(pixels, FrameRect{0, 0, GPU_FRAME_WIDTH, GPU_FRAME_HEIGHT});
    } else {
      for (int i = 0; i < count; ++i) convert(pixels, changed[i]);
    }
    web_paint_frame(reinterpret_cast<const uint8_t *>(video.rgba), GPU_FRAME_WIDTH,
                    GPU_FRAME_HEIGHT);
  }
  video.shown++;
}

uint64_t WEB_FramesShown(void) { return video.shown; }

// The page, after each frame: 1 when the game said the next frame cannot differ from this one
// unless input comes, so the page asks for no animation frame until then.
extern "C" EMSCRIPTEN_KEEPALIVE int web_quiet(void) { return video.quiet ? 1 : 0; }

void WEB_GameEnded(void) { web_game_ended(); }
