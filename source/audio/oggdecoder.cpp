// The clip player's decoder over Tremor, the integer Ogg Vorbis decoder, reading the clip as
// a memory file. The browser's build compiles it into the decoder module the page loads
// beside the program (web/decoder.cpp).
#include "oggdecoder.h"

#include <tremor/ivorbisfile.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// A clip in memory read as a file, and the decoder reading it.
struct OggDecoder {
  const char *data;
  long size;
  long pos;
  OggVorbis_File vf;
};

namespace {

size_t mem_read(void *ptr, size_t size, size_t nmemb, void *source) {
  OggDecoder *f = static_cast<OggDecoder *>(source);
  if (size == 0 || f->pos >= f->size) return 0;
  size_t left = static_cast<size_t>(f->size - f->pos) / size;
  size_t items = nmemb < left ? nmemb : left;
  memcpy(ptr, f->data + f->pos, items * size);
  f->pos += static_cast<long>(items * size);
  return items;
}

int mem_seek(void *source, ogg_int64_t offset, int whence) {
  OggDecoder *f = static_cast<OggDecoder *>(source);
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : f->size;
  ogg_int64_t to = base + offset;
  if (to < 0 || to > f->size) return -1;
  f->pos = static_cast<long>(to);
  return 0;
}

int mem_close(void *) { return 0; }

long mem_tell(void *source) { return static_cast<OggDecoder *>(source)->pos; }

}  // namespace

OggDecoder *DECODER_Open(const char *ogg, int size) {
  // Plain C allocation: the browser's decoder module links no C++ runtime.
  OggDecoder *d = static_cast<OggDecoder *>(malloc(sizeof(OggDecoder)));
  if (!d) return nullptr;
  d->data = ogg;
  d->size = ogg && size > 0 ? size : 0;
  d->pos = 0;
  ov_callbacks callbacks = {mem_read, mem_seek, mem_close, mem_tell};
  if (ov_open_callbacks(d, &d->vf, nullptr, 0, callbacks) != 0) {
    free(d);
    return nullptr;
  }
  return d;
}

void DECODER_Format(OggDecoder *decoder, int *channels, int *rate) {
  const vorbis_info *vi = ov_info(&decoder->vf, -1);
  *channels = vi ? vi->channels : 0;
  *rate = vi ? static_cast<int>(vi->rate) : 0;
}

long DECODER_Read(OggDecoder *decoder, char *pcm, int bytes) {
  int link = 0;
  for (;;) {
    long got = ov_read(&decoder->vf, pcm, bytes, &link);
    if (got == OV_HOLE) continue;
    return got > 0 ? got : 0;
  }
}

void DECODER_Close(OggDecoder *decoder) {
  ov_clear(&decoder->vf);
  free(decoder);
}
