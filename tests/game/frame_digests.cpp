// The game run by the headless backend from its input script (BROADSIDE_INPUT, such as a
// recording), printing one line per shown frame: a 64-bit FNV-1a digest of its pixels, in
// hex. Tests that only ask whether two runs showed the same frames compare these lines
// instead of writing every frame as a PNG file.
//
//   frame_digests > DIGESTS
//
// Everything else the headless program takes from the environment (BROADSIDE_CLOCK,
// BROADSIDE_WAV, BROADSIDE_RECORD, ...) works as there; the status is the run's.
#include <cstdint>
#include <cstdio>

#include "game.h"
#include "headless.h"

int main() {
  HEADLESS_SetFrameHook([](uint64_t, const u32 *pixels) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (int i = 0; i < GPU_FRAME_WIDTH * GPU_FRAME_HEIGHT; ++i) {
      h = (h ^ pixels[i]) * 0x100000001b3ull;
    }
    std::printf("%016llx\n", static_cast<unsigned long long>(h));
  });
  game_start();
  while (game_frame()) {
  }
  return 0;
}
