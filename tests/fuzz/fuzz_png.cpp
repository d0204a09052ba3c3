// Fuzz target: the 2D kit's PNG decoder given a buffer and its length, exactly as the
// length-checked loader decodes a texture. Whatever the bytes, nothing is read outside the
// buffer, and a failed decode leaves an empty image. The loader itself keeps every texture
// for the program's life, so it is not called here: millions of inputs would only pile up.
#include <stddef.h>
#include <stdint.h>

#include <cstdlib>

#include "png_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  KitTexels texels;
  const bool ok = KIT_DecodePngWords(data, size, &texels);
  const size_t pixels = static_cast<size_t>(texels.width) * texels.height;
  if (ok ? (pixels == 0 || texels.pixels.size() != pixels) : !texels.pixels.empty()) std::abort();
  return 0;
}
