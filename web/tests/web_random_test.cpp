// The browser's srand/rand against the desktop C library's: the same numbers for every seed,
// so the computer places its fleet and fires alike in both.
#include <gtest/gtest.h>

#include <cstdlib>

#include "web_random.h"

namespace {

TEST(WebRandom, FollowsTheDesktopGeneratorForEverySeed) {
  // 0 and 1 start alike; large seeds wrap into the generator's signed state.
  const unsigned seeds[] = {0u, 1u, 2u, 42u, 127773u, 1234567u, 1700000000u, 2147483647u,
                            2147483648u, 4294967295u};
  for (unsigned seed : seeds) {
    srand(seed);
    WEB_SeedRandom(seed);
    for (int i = 0; i < 20000; ++i) {
      ASSERT_EQ(WEB_Random(), rand()) << "seed " << seed << ", number " << i;
    }
  }
}

TEST(WebRandom, ReseedingRestartsTheSequence) {
  WEB_SeedRandom(99);
  const int first = WEB_Random();
  WEB_Random();
  WEB_SeedRandom(99);
  EXPECT_EQ(WEB_Random(), first);
}

}  // namespace
