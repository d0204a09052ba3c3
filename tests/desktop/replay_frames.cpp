// The game run by the headless backend from its input script (BROADSIDE_INPUT, such as a
// recording), writing only the frames a test asks for: a recording of real play is
// thousands of frames, of which a test compares a few.
//
//   replay_frames OUT_DIR FIRST-LAST...   frames FIRST to LAST written as OUT_DIR/frame-NNNNN.png
//
// Prints the number of frames shown.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "game.h"
#include "headless.h"

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: replay_frames OUT_DIR FIRST-LAST...\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<std::pair<unsigned long, unsigned long>> ranges;
  for (int i = 2; i < argc; ++i) {
    unsigned long first = 0, last = 0;
    if (std::sscanf(argv[i], "%lu-%lu", &first, &last) != 2) {
      std::fprintf(stderr, "replay_frames: bad range %s\n", argv[i]);
      return 2;
    }
    ranges.emplace_back(first, last);
  }
  bool failed = false;
  HEADLESS_SetFrameHook([&](uint64_t index, const u32 *pixels) {
    for (const auto &r : ranges) {
      if (index < r.first || index > r.second) continue;
      char name[32];
      std::snprintf(name, sizeof name, "/frame-%05llu.png", static_cast<unsigned long long>(index));
      if (!HEADLESS_WritePng((dir + name).c_str(), pixels)) failed = true;
      break;
    }
  });
  game_start();
  while (game_frame()) {
  }
  std::printf("%llu\n", static_cast<unsigned long long>(HEADLESS_FrameCount()));
  return failed ? 1 : 0;
}
