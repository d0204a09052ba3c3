// Fuzz target: the 2D kit's PNG loader given a buffer and its length, as textures are
// loaded once the video is up (decoded at once into a GPU texture). Whatever the bytes,
// nothing is read outside the buffer and a handle comes back.
#include <stddef.h>
#include <stdint.h>

#include <cstdlib>

#include "gfx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool started = (GFX_InitVideo(), true);
  (void)started;
  u8 *texture = GFX_LoadTextureSized(data, size);
  if (!texture) std::abort();
  return 0;
}
