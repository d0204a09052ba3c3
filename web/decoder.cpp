// The browser's Ogg Vorbis decoder, a WebAssembly module of its own beside the program, so
// that the program's first download leaves it out: the page fetches it once the first frame
// is out and hands its exports to the program (source/audio/oggdecoder_web.cpp). It decodes
// with the same code as the desktop (source/audio/oggdecoder.cpp), from a copy of the clip's
// bytes in its own memory.
#include <emscripten/emscripten.h>

#include <stdlib.h>

#include "oggdecoder.h"

// One clip being decoded: its bytes, which it owns, and the PCM of its last read.
struct Clip {
  char *ogg;
  OggDecoder *decoder;
  char *pcm;
  int pcm_size;
};

extern "C" {

// The page: the clip of size bytes that it wrote at ogg (room it took with malloc, which
// this takes over). Returns the clip's handle, or 0 (the room freed) when it is not an Ogg
// Vorbis stream.
EMSCRIPTEN_KEEPALIVE Clip *clip_open(char *ogg, int size) {
  Clip *clip = static_cast<Clip *>(calloc(1, sizeof(Clip)));
  if (clip) clip->decoder = DECODER_Open(ogg, size);
  if (!clip || !clip->decoder) {
    free(clip);
    free(ogg);
    return nullptr;
  }
  clip->ogg = ogg;
  return clip;
}

// The page: the clip's channels and rate, as DECODER_Format.
EMSCRIPTEN_KEEPALIVE int clip_channels(Clip *clip) {
  int channels, rate;
  DECODER_Format(clip->decoder, &channels, &rate);
  return channels;
}
EMSCRIPTEN_KEEPALIVE int clip_rate(Clip *clip) {
  int channels, rate;
  DECODER_Format(clip->decoder, &channels, &rate);
  return rate;
}

// The page: up to bytes of the next PCM, as DECODER_Read, left at clip_pcm.
EMSCRIPTEN_KEEPALIVE long clip_read(Clip *clip, int bytes) {
  if (bytes > clip->pcm_size) {
    char *pcm = static_cast<char *>(realloc(clip->pcm, static_cast<size_t>(bytes)));
    if (!pcm) return 0;
    clip->pcm = pcm;
    clip->pcm_size = bytes;
  }
  return DECODER_Read(clip->decoder, clip->pcm, bytes);
}
EMSCRIPTEN_KEEPALIVE const char *clip_pcm(Clip *clip) { return clip->pcm; }

// The page: the clip is done with; its handle and room are freed.
EMSCRIPTEN_KEEPALIVE void clip_close(Clip *clip) {
  DECODER_Close(clip->decoder);
  free(clip->pcm);
  free(clip->ogg);
  free(clip);
}
}
