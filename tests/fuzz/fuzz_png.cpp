// Fuzz target: the 2D kit's PNG decoders given a buffer and its length, exactly as the
// length-checked loader decodes a texture. Whatever the bytes, nothing is read outside the
// buffer, a failed decode leaves an empty image, and the kit's own decoder gives the same
// verdict and the same pixels as libpng. The loader itself keeps every texture for the
// program's life, so it is not called here: millions of inputs would only pile up.
#include <stddef.h>
#include <stdint.h>

#include <cstdlib>

#include "png_load.h"

namespace {

bool decode(const uint8_t *data, size_t size, bool own, KitTexels *texels) {
  if (!KIT_UseOwnPngDecoder(own)) std::abort();
  const bool ok = KIT_DecodePngWords(data, size, texels);
  const size_t pixels = static_cast<size_t>(texels->width) * texels->height;
  if (ok ? (pixels == 0 || texels->pixels.size() != pixels) : !texels->pixels.empty()) std::abort();
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  KitTexels theirs, ours;
  const bool theirs_ok = decode(data, size, false, &theirs);
  const bool ours_ok = decode(data, size, true, &ours);
  if (theirs_ok != ours_ok || theirs.width != ours.width || theirs.height != ours.height ||
      theirs.pixels != ours.pixels) {
    std::abort();
  }
  return 0;
}
