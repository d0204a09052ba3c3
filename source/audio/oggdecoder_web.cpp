// The clip player's decoder in the browser: the decoder itself is a WebAssembly module of its
// own (web/decoder.cpp), which the page loads once the program's first frame is out and hands
// to the program as Module.webDecoder; the page runs no later frame before it is there, and
// only a later frame can start a clip. A clip's bytes are copied into the decoder's memory
// once when it opens, and each read's PCM copied out. Each call is a plain synchronous call
// into that module: none switches threads.
#include <emscripten/emscripten.h>

#include <new>

#include "oggdecoder.h"

// The decoder module's handle on the clip (a place in its memory, never 0).
struct OggDecoder {
  int clip;
};

// A clip opened before the decoder is here would play silent: that is the page's fault, and
// stops the game instead.
EM_JS(int, web_decoder_open, (const char *ogg, int size), {
  const d = Module.webDecoder;
  if (!d) throw new Error('a clip was started before its decoder had arrived');
  const at = d.malloc(size);
  if (!at) return 0;
  new Uint8Array(d.memory.buffer, at, size).set(HEAPU8.subarray(ogg, ogg + size));
  return d.clip_open(at, size);
});

EM_JS(void, web_decoder_format, (int clip, int *channels, int *rate), {
  const d = Module.webDecoder;
  HEAP32[channels >> 2] = d.clip_channels(clip);
  HEAP32[rate >> 2] = d.clip_rate(clip);
});

EM_JS(int, web_decoder_read, (int clip, char *pcm, int bytes), {
  const d = Module.webDecoder;
  const got = d.clip_read(clip, bytes);
  if (got > 0) HEAPU8.set(new Uint8Array(d.memory.buffer, d.clip_pcm(clip), got), pcm);
  return got;
});

EM_JS(void, web_decoder_close, (int clip), { Module.webDecoder.clip_close(clip); });

OggDecoder *DECODER_Open(const char *ogg, int size) {
  if (!ogg || size <= 0) return nullptr;
  int clip = web_decoder_open(ogg, size);
  if (!clip) return nullptr;
  OggDecoder *decoder = new (std::nothrow) OggDecoder{clip};
  if (!decoder) web_decoder_close(clip);
  return decoder;
}

void DECODER_Format(OggDecoder *decoder, int *channels, int *rate) {
  web_decoder_format(decoder->clip, channels, rate);
}

long DECODER_Read(OggDecoder *decoder, char *pcm, int bytes) {
  return web_decoder_read(decoder->clip, pcm, bytes);
}

void DECODER_Close(OggDecoder *decoder) {
  web_decoder_close(decoder->clip);
  delete decoder;
}
