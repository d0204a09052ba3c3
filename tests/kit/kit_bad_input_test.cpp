// The 2D kit given bad input: nothing crashes, hangs or touches memory it does not own, and
// what cannot be drawn draws nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "gfx.h"
#include "headless.h"
#include "png_fixture.h"
#include "png_load.h"

namespace {

const int W = GPU_FRAME_WIDTH;
const int H = GPU_FRAME_HEIGHT;

std::vector<u8> ValidPng() {
  std::vector<u8> rgba(20 * 12 * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<u8>(i * 7);
  return EncodePng(20, 12, PNG_FORMAT_RGBA, rgba);
}

bool AllOpaque(const u32 *f) {
  for (int i = 0; i < W * H; ++i) {
    if ((f[i] >> 24) != 0xff) return false;
  }
  return true;
}

bool AllBlack(const u32 *f) {
  for (int i = 0; i < W * H; ++i) {
    if (f[i] != 0xff000000u) return false;
  }
  return true;
}

TEST(KitBadInputTest, UnusableBuffersLoadAsTexturesThatDrawNothing) {
  const std::vector<u8> png = ValidPng();
  std::vector<u8> corrupt = png;
  corrupt[corrupt.size() / 2] ^= 0x5a;  // inside the image data: its checksum fails
  std::vector<u8> truncated(png.begin(), png.begin() + png.size() / 2);
  truncated.resize(png.size() + 64, 0);  // the rest of the buffer is zeros, not a PNG
  std::vector<u8> huge = png;
  huge[16] = huge[17] = 0x7f;            // IHDR width far beyond any texture
  const std::vector<std::vector<u8>> buffers = {
      {0}, {'G', 'I', 'F', '8', '9', 'a'}, {137, 'P', 'N', 'G', 13, 10, 26, 0},
      corrupt, truncated, huge,
  };
  GFX_InitVideo();
  std::vector<u8 *> handles = {GFX_LoadTexture(nullptr)};
  for (const std::vector<u8> &b : buffers) handles.push_back(GFX_LoadTexture(b.data()));
  for (u8 *h : handles) {
    EXPECT_NE(h, nullptr);
    GFX_DrawImg(0, 0, 20, 12, h, 0, 1, 1, 255);
  }
  GFX_Render();
  EXPECT_TRUE(AllBlack(HEADLESS_Frame()));
}

TEST(KitBadInputTest, TheDecoderRejectsEveryDamagedPngItIsGiven) {
  const std::vector<u8> png = ValidPng();
  KitImage image;
  ASSERT_TRUE(KIT_DecodePng(png.data(), png.size(), &image));
  // Every prefix stops short of the end: a bounded read fails instead of running over.
  for (size_t n = 0; n < png.size(); ++n) {
    std::vector<u8> prefix(png.begin(), png.begin() + n);
    EXPECT_FALSE(KIT_DecodePng(prefix.data(), prefix.size(), &image)) << n;
    EXPECT_TRUE(image.rgba.empty());
  }
  // Damage anywhere, a byte at a time: decoding may succeed (an ancillary chunk) or fail,
  // but never reads or writes out of bounds, and what it returns is whole.
  unsigned seed = 99;
  for (int round = 0; round < 2000; ++round) {
    std::vector<u8> damaged = png;
    for (int k = 0; k < 1 + round % 4; ++k) {
      seed = seed * 1103515245u + 12345u;
      damaged[(seed >> 8) % damaged.size()] ^= static_cast<u8>(1u << ((seed >> 4) % 8));
    }
    if (KIT_DecodePng(damaged.data(), damaged.size(), &image)) {
      EXPECT_EQ(image.rgba.size(), size_t{image.width} * image.height * 4);
    }
  }
}

TEST(KitBadInputTest, APngsLengthComesFromItsOwnChunks) {
  const std::vector<u8> png = ValidPng();
  std::vector<u8> padded = png;
  padded.resize(png.size() + 100, 0xab);  // whatever follows the file is not read
  EXPECT_EQ(KIT_PngLength(padded.data()), png.size());
  std::vector<u8> cut(png.begin(), png.begin() + png.size() - 20);
  cut.resize(png.size() + 16, 0);  // the file stops, zeros follow: no chunk type
  EXPECT_EQ(KIT_PngLength(cut.data()), 0u);
  std::vector<u8> bad_type = padded;
  bad_type[12] = '1';  // IHDR -> 1HDR
  EXPECT_EQ(KIT_PngLength(bad_type.data()), 0u);
  const u8 gif[] = {'G', 'I', 'F'};
  EXPECT_EQ(KIT_PngLength(gif), 0u);
  EXPECT_EQ(KIT_PngLength(nullptr), 0u);
}

TEST(KitBadInputTest, TheSizedLoaderReadsOnlyTheBytesItIsGiven) {
  const std::vector<u8> png = ValidPng();
  // Each buffer is exactly as long as the size given, so a read past it is caught.
  const std::vector<u8> cut(png.begin(), png.end() - 1);
  GFX_InitVideo();
  u8 *whole = GFX_LoadTextureSized(png.data(), png.size());
  u8 *short_by_one = GFX_LoadTextureSized(cut.data(), cut.size());
  EXPECT_NE(GFX_LoadTextureSized(png.data(), 0), nullptr);
  GFX_DrawImg(0, 0, 20, 12, short_by_one, 0, 1, 1, 255);
  GFX_Render();
  EXPECT_TRUE(AllBlack(HEADLESS_Frame()));
  GFX_DrawImg(0, 0, 20, 12, whole, 0, 1, 1, 255);
  GFX_Render();
  EXPECT_FALSE(AllBlack(HEADLESS_Frame()));
}

TEST(KitBadInputTest, ImpossibleDrawsDrawNothingAndNeverCrash) {
  const std::vector<u8> png = ValidPng();
  u8 *tex = GFX_LoadTexture(png.data());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float big = std::numeric_limits<float>::max();
  struct Case {
    float x, y;
    u16 w, h;
    float deg, sx, sy;
  } cases[] = {
      {nan, 0, 20, 12, 0, 1, 1},  {0, inf, 20, 12, 0, 1, 1},   {-inf, 0, 20, 12, 0, 1, 1},
      {0, 0, 20, 12, nan, 1, 1},  {0, 0, 20, 12, inf, 1, 1},   {0, 0, 20, 12, 0, nan, 1},
      {0, 0, 20, 12, 0, 1, -inf}, {0, 0, 0, 12, 0, 1, 1},      {0, 0, 20, 0, 0, 1, 1},
      {0, 0, 20, 12, 0, 0, 1},    {big, big, 20, 12, 0, 1, 1}, {-1e9f, 0, 20, 12, 0, 1, 1},
      {1e9f, 1e9f, 20, 12, 0, 1, 1},
  };
  GFX_InitVideo();
  for (const Case &c : cases) GFX_DrawImg(c.x, c.y, c.w, c.h, tex, c.deg, c.sx, c.sy, 255);
  GFX_DrawImg(10, 10, 20, 12, tex, 0, 1, 1, 0);  // fully transparent
  GFX_DrawImg(10, 10, 20, 12, png.data(), 0, 1, 1, 255);  // not a texture handle
  GFX_DrawImg(10, 10, 20, 12, nullptr, 0, 1, 1, 255);
  GFX_Render();
  EXPECT_TRUE(AllBlack(HEADLESS_Frame()));
}

TEST(KitBadInputTest, ExtremeButFiniteDrawsStayInsideTheFrame) {
  const std::vector<u8> png = ValidPng();
  u8 *tex = GFX_LoadTexture(png.data());
  const float big = std::numeric_limits<float>::max();
  const float tiny = std::numeric_limits<float>::denorm_min();
  struct Case {
    float x, y;
    u16 w, h;
    float deg, sx, sy;
  } cases[] = {
      {300, 200, 20, 12, 0, 1e6f, 1e6f},   {300, 200, 20, 12, 33, big, big},
      {300, 200, 20, 12, 0, tiny, tiny},   {300, 200, 20, 12, 0, 1e-6f, 1},
      {300, 200, 20, 12, 0, 1e6f, 1e-6f},  {300, 200, 20, 12, 1e30f, 1, 1},
      {300, 200, 20, 12, -1e-30f, 1, 1},   {300, 200, 20, 12, 45, 1e4f, 1e-4f},
      {0, 0, 65535, 65535, 0, 1, 1},       {-70000, -70000, 65535, 65535, 10, 3, 3},
      {300, 200, 1, 65535, 89.999f, 1, 1}, {-32768.5f, 100, 20, 12, 0, 40000, 1},
  };
  for (const Case &c : cases) {
    GFX_InitVideo();
    GFX_DrawImg(c.x, c.y, c.w, c.h, tex, c.deg, c.sx, c.sy, 200);
    GFX_Render();
    EXPECT_TRUE(AllOpaque(HEADLESS_Frame())) << c.x << " " << c.w << " " << c.sx << " " << c.deg;
  }
}

}  // namespace
