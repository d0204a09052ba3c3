// The game's five clips through the clip decoder (oggdecoder.h): each yields exactly the PCM
// recorded here, which is what the desktop's decoder gives. The browser's build runs this
// same test through its own decoder, a module of its own that the page loads (web/tests), so
// both play the same sound. The reads change size as they go, as a way of reading that
// splits or copies PCM wrongly would show.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "oggdecoder.h"

extern const unsigned char start_clip[], splash_clip[], xplode_clip[], win_clip[], lose_clip[];
extern const int start_clip_size, splash_clip_size, xplode_clip_size, win_clip_size,
    lose_clip_size;

namespace {

struct GameClip {
  const char *name;
  const unsigned char *ogg;
  const int *size;
  int rate;
  long frames;
  uint64_t digest;  // FNV-1a, 64 bits, over the PCM's bytes
};

const GameClip kGameClips[] = {
    {"start", start_clip, &start_clip_size, 44100, 112896, 0x68103ab672c8bdf8ull},
    {"splash", splash_clip, &splash_clip_size, 44100, 59976, 0xf4663f57189a29a4ull},
    {"xplode", xplode_clip, &xplode_clip_size, 44100, 58653, 0xf6da0e4b7d9f5875ull},
    {"win", win_clip, &win_clip_size, 22050, 25357, 0x4299e4a9a3ec30efull},
    {"lose", lose_clip, &lose_clip_size, 44100, 284445, 0x417fbccd2c503eadull},
};

TEST(GameClipsDecode, EachYieldsTheDesktopDecodersPcm) {
  const int kReadSizes[] = {2048, 4096, 510, 8192, 2};
  for (const GameClip &c : kGameClips) {
    SCOPED_TRACE(c.name);
    OggDecoder *decoder = DECODER_Open(reinterpret_cast<const char *>(c.ogg), *c.size);
    ASSERT_NE(decoder, nullptr);
    uint64_t digest = 14695981039346656037ull;
    long bytes = 0;
    std::vector<char> pcm(8192);
    for (int i = 0;; ++i) {
      const int want = kReadSizes[i % 5];
      long got = DECODER_Read(decoder, pcm.data(), want);
      ASSERT_GE(got, 0);
      ASSERT_LE(got, want);
      if (got == 0) break;
      int channels = 0, rate = 0;
      DECODER_Format(decoder, &channels, &rate);
      EXPECT_EQ(channels, 1);
      EXPECT_EQ(rate, c.rate);
      for (long b = 0; b < got; ++b) {
        digest ^= static_cast<unsigned char>(pcm[static_cast<size_t>(b)]);
        digest *= 1099511628211ull;
      }
      bytes += got;
    }
    DECODER_Close(decoder);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    EXPECT_EQ(bytes / 2, c.frames);
    EXPECT_EQ(digest, c.digest) << "PCM digest 0x" << hex;
  }
}

}  // namespace
