// The browser backend's sound: the page's Web Audio output pulls the DMA's blocks.
#include <emscripten/emscripten.h>

#include "audio_dma.h"
#include "web.h"

// The most stereo frames one pull may ask for.
#define WEB_AUDIO_MAX_PULL 8192

// The page sets up its audio output (48 kHz, started by the first click or key).
EM_JS(void, web_open_audio, (void), {
  if (Module.webOpenAudio) Module.webOpenAudio();
});

static struct {
  s16 samples[WEB_AUDIO_MAX_PULL * 2];
} audio;

// DMA_Pull runs the mixer's callback, which may wait for the clip player's thread: a call
// that can switch stacks through a function pointer, which the link must name to Asyncify.
// Called through this pointer, DMA_Pull is never merged into its caller, so the name holds.
static void (*volatile dma_pull)(s16 *, u32) = DMA_Pull;

// The page pulls once the first click or key has started its audio.
bool DMA_OpenOutput(void) {
  web_open_audio();
  return true;
}

extern "C" {
// The page, once: where web_audio_pull leaves its samples (interleaved left/right).
EMSCRIPTEN_KEEPALIVE const s16 *web_audio_buffer(void) { return audio.samples; }
// The page: the most frames one pull may ask for.
EMSCRIPTEN_KEEPALIVE int web_audio_max_pull(void) { return WEB_AUDIO_MAX_PULL; }

// The page's audio output, when it wants frames more stereo frames: play them from the DMA
// into the buffer above, then let the clip player's thread refill what the mixer took.
// Returns nothing: a pull may switch threads, which loses a return value on the way.
EMSCRIPTEN_KEEPALIVE void web_audio_pull(int frames) {
  if (frames < 0) frames = 0;
  if (frames > WEB_AUDIO_MAX_PULL) frames = WEB_AUDIO_MAX_PULL;
  dma_pull(audio.samples, static_cast<u32>(frames));
  WEB_RunThreads();
}

// The page and tests: stereo frames played from the DMA's blocks so far (as a double, which
// holds them exactly for longer than anyone plays).
EMSCRIPTEN_KEEPALIVE double web_audio_frames_played(void) {
  return static_cast<double>(DMA_FramesPlayed());
}
}
