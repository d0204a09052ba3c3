// The 2D kit on real pixels: PNG loading, the quad geometry, blending and frame reuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string_view>
#include <vector>

#include "gfx.h"
#include "gpu.h"
#include "headless.h"
#include "numbers.h"
#include "png_fixture.h"
#include "png_load.h"

namespace {

const int W = GPU_FRAME_WIDTH;
const int H = GPU_FRAME_HEIGHT;
const u32 kBlack = 0xff000000u;

u8 *Texture(int w, int h, const std::vector<u8> &rgba) {
  return GFX_LoadTexture(EncodePng(w, h, PNG_FORMAT_RGBA, rgba).data());
}

u8 *SolidTexture(int w, int h, u8 r, u8 g, u8 b, u8 a = 255) {
  return Texture(w, h, SolidRgba(w, h, r, g, b, a));
}

// A frame with the given draws, as shown.
template <typename Draw>
std::vector<u32> Frame(Draw draw) {
  draw();
  GFX_Render();
  const u32 *f = HEADLESS_Frame();
  return std::vector<u32>(f, f + W * H);
}

void Draw(u8 *tex, float x, float y, int w, int h, float deg = 0, float sx = 1, float sy = 1,
          u8 alpha = 255) {
  GFX_DrawImg(x, y, w, h, tex, deg, sx, sy, alpha);
}

struct Box {
  int x0, y0, x1, y1;  // covered pixels x0 <= x < x1, y0 <= y < y1
};

// The smallest box around every pixel that is not black; empty when all are.
Box CoveredBox(const std::vector<u32> &f) {
  Box b{W, H, 0, 0};
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (f[y * W + x] != kBlack) {
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
      }
    }
  }
  return b;
}

int CoveredCount(const std::vector<u32> &f) {
  int n = 0;
  for (u32 p : f) n += p != kBlack;
  return n;
}

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override { GFX_InitVideo(); }
};

TEST(KitPngTest, ColourTypesDecodeToRgbaWithOpaqueDefault) {
  struct Case {
    png_uint_32 format;
    std::vector<u8> stored;  // one pixel in that format
    std::vector<u8> rgba;    // what the loader must give
  } cases[] = {
      {PNG_FORMAT_RGBA, {10, 20, 30, 40}, {10, 20, 30, 40}},
      {PNG_FORMAT_RGB, {10, 20, 30}, {10, 20, 30, 255}},
      {PNG_FORMAT_GRAY, {77}, {77, 77, 77, 255}},
      {PNG_FORMAT_GA, {77, 99}, {77, 77, 77, 99}},
  };
  for (const Case &c : cases) {
    // A 3x2 image of that pixel: odd sizes load as well.
    std::vector<u8> stored;
    for (int i = 0; i < 6; ++i) stored.insert(stored.end(), c.stored.begin(), c.stored.end());
    const std::vector<u8> png = EncodePng(3, 2, c.format, stored);
    KitImage image;
    ASSERT_TRUE(KIT_DecodePng(png.data(), png.size(), &image)) << c.format;
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(std::vector<u8>(image.rgba.begin() + 4 * i, image.rgba.begin() + 4 * i + 4),
                c.rgba)
          << "format " << c.format << " pixel " << i;
    }
  }
}

TEST(KitLoadTest, TexturesLoadedBeforeTheVideoStartsAreReadyWhenItStarts) {
  // The game loads its textures first; the caller's buffer need not outlive the call.
  std::vector<u8> png = EncodePng(16, 16, PNG_FORMAT_RGBA, SolidRgba(16, 16, 10, 200, 30, 255));
  u8 *tex = GFX_LoadTexture(png.data());
  std::fill(png.begin(), png.end(), 0);
  std::vector<u8>().swap(png);
  GFX_InitVideo();
  GFX_DrawImg(8, 8, 16, 16, tex, 0, 1, 1, 255);
  GFX_Render();
  EXPECT_EQ(HEADLESS_Frame()[10 * W + 10], Argb(10, 200, 30));
  EXPECT_EQ(HEADLESS_Frame()[30 * W + 30], kBlack);
}

TEST_F(KitTest, UnscaledDrawReproducesThePngPixelForPixel) {
  struct Case {
    int w, h, x, y;
  } cases[] = {{40, 28, 100, 50}, {13, 7, 0, 0}, {1, 1, 639, 479}, {64, 32, 600, 460}};
  for (const Case &c : cases) {
    std::vector<u8> rgba(c.w * c.h * 4);
    unsigned seed = 12345;
    for (size_t i = 0; i < rgba.size(); ++i) {
      seed = seed * 1103515245u + 12345u;
      rgba[i] = (i % 4 == 3) ? 255 : static_cast<u8>(seed >> 16);
    }
    u8 *tex = Texture(c.w, c.h, rgba);
    const std::vector<u32> f = Frame([&] { Draw(tex, c.x, c.y, c.w, c.h); });
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        const int u = x - c.x, v = y - c.y;
        u32 want = kBlack;
        if (u >= 0 && u < c.w && v >= 0 && v < c.h) {
          const u8 *p = &rgba[(v * c.w + u) * 4];
          want = Argb(p[0], p[1], p[2]);
        }
        ASSERT_EQ(f[y * W + x], want) << c.w << "x" << c.h << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(KitTest, QuarterTurnsCoverTheTurnedBoxWithTheTopEdgeWhereItTurnsTo) {
  // 24x132, top row red, the rest white, drawn at (200, 100): the centre is (212, 166).
  std::vector<u8> rgba = SolidRgba(24, 132, 255, 255, 255, 255);
  for (int u = 0; u < 24; ++u) rgba[u * 4 + 1] = rgba[u * 4 + 2] = 0;
  u8 *tex = Texture(24, 132, rgba);
  struct Case {
    float degrees;
    Box box;
    int red_x, red_y;  // a pixel on the turned top edge (its centre)
  } cases[] = {
      {0, {200, 100, 224, 232}, 212, 100},
      {90, {146, 154, 278, 178}, 277, 166},
      {-270, {146, 154, 278, 178}, 277, 166},
      {180, {200, 100, 224, 232}, 212, 231},
      {270, {146, 154, 278, 178}, 146, 166},
      {450, {146, 154, 278, 178}, 277, 166},
  };
  for (const Case &c : cases) {
    const std::vector<u32> f = Frame([&] { Draw(tex, 200, 100, 24, 132, c.degrees); });
    const Box b = CoveredBox(f);
    EXPECT_EQ(b.x0, c.box.x0) << c.degrees;
    EXPECT_EQ(b.y0, c.box.y0) << c.degrees;
    EXPECT_EQ(b.x1, c.box.x1) << c.degrees;
    EXPECT_EQ(b.y1, c.box.y1) << c.degrees;
    EXPECT_EQ(CoveredCount(f), 24 * 132) << c.degrees;
    EXPECT_EQ(f[c.red_y * W + c.red_x], Argb(255, 0, 0)) << c.degrees;
    EXPECT_EQ(f[166 * W + 212], Argb(255, 255, 255)) << c.degrees;
  }
}

TEST_F(KitTest, ScalingActsAboutTheCentreWithIntegerHalfSizes) {
  struct Case {
    int w, h;
    float sx, sy;
    Box box;
  } cases[] = {
      {20, 20, 2, 2, {90, 90, 130, 130}},       // centre (110, 110)
      {20, 20, 0.5f, 0.5f, {105, 105, 115, 115}},
      {20, 10, 2, 3, {90, 90, 130, 120}},       // centre (110, 105)
      {21, 21, 2, 2, {90, 90, 132, 132}},       // centre (110, 110): 10 left, 11 right
      {20, 20, -1, 1, {100, 100, 120, 120}},    // mirrored in place
  };
  for (const Case &c : cases) {
    u8 *tex = SolidTexture(c.w, c.h, 0, 200, 0);
    const std::vector<u32> f = Frame([&] { Draw(tex, 100, 100, c.w, c.h, 0, c.sx, c.sy); });
    const Box b = CoveredBox(f);
    EXPECT_EQ(b.x0, c.box.x0) << c.w << " " << c.sx;
    EXPECT_EQ(b.y0, c.box.y0) << c.w << " " << c.sx;
    EXPECT_EQ(b.x1, c.box.x1) << c.w << " " << c.sx;
    EXPECT_EQ(b.y1, c.box.y1) << c.w << " " << c.sx;
    EXPECT_EQ(CoveredCount(f), (c.box.x1 - c.box.x0) * (c.box.y1 - c.box.y0));
  }
}

TEST_F(KitTest, TheWholeTextureIsStretchedOverTheSizeADrawGives) {
  // 2x2: red, green over blue, white. Drawn 40x20 at (100, 100), and 1x1.
  const std::vector<u8> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  u8 *tex = Texture(2, 2, rgba);
  std::vector<u32> f = Frame([&] { Draw(tex, 100, 100, 40, 20); });
  const Box b = CoveredBox(f);
  EXPECT_EQ(b.x0, 100);
  EXPECT_EQ(b.y0, 100);
  EXPECT_EQ(b.x1, 140);
  EXPECT_EQ(b.y1, 120);
  EXPECT_EQ(f[100 * W + 100], Argb(255, 0, 0));
  EXPECT_EQ(f[100 * W + 139], Argb(0, 255, 0));
  EXPECT_EQ(f[119 * W + 100], Argb(0, 0, 255));
  EXPECT_EQ(f[119 * W + 139], Argb(255, 255, 255));
  f = Frame([&] { Draw(tex, 5, 5, 1, 1); });
  EXPECT_EQ(CoveredCount(f), 1);
}

TEST_F(KitTest, HalfPixelPositionsAverageNeighbouringTexels) {
  // Columns (and, for the vertical case, rows) alternate between 50 and 200 grey.
  const int n = 8;
  std::vector<u8> cols(n * n * 4), rows(n * n * 4);
  for (int v = 0; v < n; ++v) {
    for (int u = 0; u < n; ++u) {
      const u8 c = (u % 2) ? 200 : 50, r = (v % 2) ? 200 : 50;
      for (int k = 0; k < 3; ++k) cols[(v * n + u) * 4 + k] = c, rows[(v * n + u) * 4 + k] = r;
      cols[(v * n + u) * 4 + 3] = rows[(v * n + u) * 4 + 3] = 255;
    }
  }
  u8 *tc = Texture(n, n, cols), *tr = Texture(n, n, rows);

  // The quad spans x 100.5 to 108.5: pixel centres 100.5 .. 107.5 lie in it. Pixel 100
  // samples the left edge, where the clamp repeats texel 0; the others fall half-way
  // between two texels.
  std::vector<u32> f = Frame([&] { Draw(tc, 100.5f, 100, n, n); });
  const Box b = CoveredBox(f);
  EXPECT_EQ(b.x0, 100);
  EXPECT_EQ(b.x1, 108);
  EXPECT_EQ(Red(f[103 * W + 100]), 50);
  for (int x = 101; x < 108; ++x) EXPECT_NEAR(Red(f[103 * W + x]), 125, 1) << x;

  f = Frame([&] { Draw(tr, 100, 100.5f, n, n); });
  EXPECT_EQ(CoveredBox(f).y0, 100);
  EXPECT_EQ(CoveredBox(f).y1, 108);
  for (int y = 101; y < 108; ++y) EXPECT_NEAR(Green(f[y * W + 103]), 125, 1) << y;
}

TEST_F(KitTest, AlphaMultipliesTheTexelsAndBlendsOver) {
  u8 *white = SolidTexture(640, 480, 255, 255, 255);
  u8 *black = SolidTexture(32, 32, 0, 0, 0);
  u8 *half_black = SolidTexture(32, 32, 0, 0, 0, 128);
  const std::vector<u32> f = Frame([&] {
    Draw(white, 0, 0, 640, 480);
    Draw(black, 100, 100, 32, 32, 0, 1, 1, 179);
    Draw(half_black, 200, 100, 32, 32, 0, 1, 1, 179);
  });
  // Black at alpha 179 leaves about 30 % of the picture's brightness.
  const double kept = Red(f[110 * W + 110]) / 255.0;
  EXPECT_NEAR(kept, 0.30, 0.01);
  EXPECT_EQ(f[110 * W + 110] >> 24, 0xffu);
  // Texel alpha 128 times 179/255 covers about 35 %.
  EXPECT_NEAR(Red(f[110 * W + 210]) / 255.0, 1.0 - (128 / 255.0) * (179 / 255.0), 0.01);
  EXPECT_EQ(f[50 * W + 50], Argb(255, 255, 255));
}

TEST_F(KitTest, ALaterDrawCoversAnEarlierOne) {
  u8 *red = SolidTexture(16, 16, 255, 0, 0), *blue = SolidTexture(16, 16, 0, 0, 255);
  std::vector<u32> f = Frame([&] {
    Draw(red, 10, 10, 16, 16);
    Draw(blue, 18, 10, 16, 16);
  });
  EXPECT_EQ(f[15 * W + 20], Argb(0, 0, 255));
  EXPECT_EQ(f[15 * W + 12], Argb(255, 0, 0));
  f = Frame([&] {
    Draw(blue, 18, 10, 16, 16);
    Draw(red, 10, 10, 16, 16);
  });
  EXPECT_EQ(f[15 * W + 20], Argb(255, 0, 0));
  EXPECT_EQ(f[15 * W + 30], Argb(0, 0, 255));
}

TEST_F(KitTest, ATurnedQuadKeepsItsAreaAndCentre) {
  u8 *tex = SolidTexture(60, 60, 250, 250, 250);
  const std::vector<u32> f = Frame([&] { Draw(tex, 300.3f, 200.7f, 60, 60, 17.3f); });
  // Pixel-centre coverage of a 60x60 square differs from its area only along the edges.
  EXPECT_NEAR(CoveredCount(f), 3600, 60);
  const Box b = CoveredBox(f);
  const double extent = 60 * (std::cos(17.3 * kPi / 180) + std::sin(17.3 * kPi / 180));
  EXPECT_NEAR(b.x1 - b.x0, extent, 1.5);
  EXPECT_NEAR(b.y1 - b.y0, extent, 1.5);
  EXPECT_NEAR((b.x0 + b.x1) / 2.0, 330.3, 1.0);
  EXPECT_NEAR((b.y0 + b.y1) / 2.0, 230.7, 1.0);
  EXPECT_EQ(f[230 * W + 330], Argb(250, 250, 250));
}

TEST_F(KitTest, AnUnchangedFrameIsNotComposedAgainAndTheNextFrameStartsBlack) {
  u8 *tex = SolidTexture(16, 16, 0, 255, 0);
  auto scene = [&] { Draw(tex, 20, 20, 16, 16, 30.0f); };
  const std::vector<u32> first = Frame(scene);
  const uint64_t composed = GPU_FramesComposed(), shown = GPU_FramesShown();
  EXPECT_EQ(Frame(scene), first);
  EXPECT_EQ(GPU_FramesComposed(), composed);
  EXPECT_EQ(GPU_FramesShown(), shown + 1);

  const std::vector<u32> empty = Frame([] {});
  EXPECT_EQ(GPU_FramesComposed(), composed + 1);
  EXPECT_EQ(CoveredCount(empty), 0);
}

TEST_F(KitTest, AFrameDependsOnlyOnItsOwnDraws) {
  // Each frame starts from black with nothing left over from the last: drawing the same
  // list after other frames gives the same pixels, bit for bit.
  u8 *pointer = SolidTexture(60, 60, 200, 100, 50, 200);
  u8 *mark = SolidTexture(24, 24, 10, 20, 30);
  auto a = [&] { Draw(pointer, 100.25f, 80.75f, 60, 60, 17.3f, 1, 1, 230); };
  auto b = [&] {
    Draw(mark, 90, 70, 24, 24);
    Draw(pointer, 300, 200, 60, 60, -40.0f);
  };
  const std::vector<u32> first = Frame(a);
  Frame(b);
  Frame([] {});
  EXPECT_EQ(Frame(a), first);

  // An opaque picture over the whole frame needs no black under it; the same picture at
  // half alpha does, and must not show the frame before.
  u8 *white = SolidTexture(640, 480, 255, 255, 255);
  EXPECT_EQ(Frame([&] { Draw(white, 0.5f, -0.25f, 640, 480); })[240 * W + 320],
            Argb(255, 255, 255));
  EXPECT_EQ(Frame([&] { Draw(white, 0, 0, 640, 480, 0, 1, 1, 128); })[240 * W + 320],
            Argb(128, 128, 128));
}

}  // namespace

namespace {

// Long random runs of frames, each a small change of the one before (a draw moved, turned,
// faded, added or removed) or the same again, composed where they changed and composed
// whole, with pixman and with the built-in compositor: every frame must be the same, bit for
// bit.
TEST_F(KitTest, ComposingOnlyTheChangedPartsGivesTheWholeComposeBitForBit) {
  struct Quad {
    int texture;
    float x, y, degrees, scale_x, scale_y;
    u16 width, height;
    u8 alpha;
  };
  std::vector<u8> ring(60 * 60 * 4);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      const double d = std::hypot(x - 29.5, y - 29.5);
      u8 *p = &ring[(y * 60 + x) * 4];
      p[0] = static_cast<u8>(x * 4), p[1] = static_cast<u8>(y * 4), p[2] = 90;
      p[3] = static_cast<u8>(std::clamp((30 - d) * 60, 0.0, 255.0));
    }
  }
  u8 *const textures[] = {SolidTexture(640, 480, 20, 40, 90), SolidTexture(24, 132, 200, 180, 60),
                          SolidTexture(28, 28, 250, 20, 20, 160), Texture(60, 60, ring),
                          SolidTexture(304, 64, 30, 200, 30)};
  const int sizes[][2] = {{640, 480}, {24, 132}, {28, 28}, {60, 60}, {304, 64}};

  for (unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) {
      return static_cast<float>(std::uniform_real_distribution<double>(lo, hi)(rng));
    };
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto random_quad = [&]() {
      Quad q{};
      q.texture = 1 + pick(4);
      q.width = static_cast<u16>(sizes[q.texture][0]);
      q.height = static_cast<u16>(sizes[q.texture][1]);
      const int place = pick(4);
      q.x = place == 0 ? static_cast<float>(pick(640) - 20) : uniform(-80, 680);
      q.y = place == 0 ? static_cast<float>(pick(480) - 20) : uniform(-80, 520);
      const float angles[] = {0, 90, 180, 270, uniform(-360, 360)};
      q.degrees = angles[pick(5)];
      q.scale_x = pick(3) ? 1.0f : uniform(0.3, 2.5);
      q.scale_y = pick(3) ? 1.0f : uniform(0.3, 2.5);
      q.alpha = pick(2) ? 255 : static_cast<u8>(1 + pick(255));
      return q;
    };
    // The first draw is the opaque backdrop, except now and then.
    std::vector<Quad> scene = {{0, 0, 0, 0, 1, 1, 640, 480, 255}};
    for (int i = 0; i < 12; ++i) scene.push_back(random_quad());

    std::vector<std::vector<Quad>> frames;
    for (int f = 0; f < 300; ++f) {
      const int change = pick(10);
      const size_t at = static_cast<size_t>(pick(static_cast<int>(scene.size())));
      if (change <= 3) {  // move, keeping the rest
        scene[at].x += uniform(-30, 30), scene[at].y += uniform(-30, 30);
      } else if (change == 4) {
        scene[at].degrees += uniform(-20, 20);
      } else if (change == 5) {
        scene[at].alpha = static_cast<u8>(1 + pick(255));
      } else if (change == 6 && scene.size() < 40) {
        scene.insert(scene.begin() + static_cast<long>(at), random_quad());
      } else if (change == 7 && scene.size() > 1) {
        scene.erase(scene.begin() + static_cast<long>(at));
      } else if (change == 8) {
        scene.back() = random_quad();
      }  // 9: the same frame again
      frames.push_back(scene);
    }

    auto run = [&](bool whole, bool own) {
      GFX_InitVideo();
      GPU_ComposeWhole(whole);
      GPU_UseOwnCompositor(own);
      std::vector<size_t> hashes;
      for (const std::vector<Quad> &quads : frames) {
        const std::vector<u32> f = Frame([&] {
          for (const Quad &q : quads) {
            GFX_DrawImg(q.x, q.y, q.width, q.height, textures[q.texture], q.degrees, q.scale_x,
                        q.scale_y, q.alpha);
          }
        });
        hashes.push_back(std::hash<std::string_view>()(std::string_view(
            reinterpret_cast<const char *>(f.data()), f.size() * sizeof(u32))));
      }
      GPU_ComposeWhole(false);
      GPU_UseOwnCompositor(false);
      return hashes;
    };
    // The reference: composed whole, with pixman where the build has it.
    const bool pixman = GPU_UseOwnCompositor(false);
    const std::vector<size_t> whole = run(true, !pixman);
    for (bool own : {false, true}) {
      for (bool whole_too : {false, true}) {
        if ((whole_too && own != pixman) || (!own && !pixman)) continue;
        const std::vector<size_t> other = run(whole_too, own);
        ASSERT_EQ(other.size(), whole.size());
        for (size_t f = 0; f < other.size(); ++f) {
          ASSERT_EQ(other[f], whole[f]) << "seed " << seed << ", frame " << f << ", composed "
                                        << (whole_too ? "whole" : "in parts") << " with "
                                        << (own ? "the built-in compositor" : "pixman");
        }
      }
    }
  }
}

}  // namespace

namespace {

// Every alpha with a spread of colours, drawn unscaled over black: each frame pixel is the
// texel's colour times its alpha / 255, rounded to nearest, whatever path the loader takes.
TEST_F(KitTest, TexelsArePremultipliedExactlyForEveryAlpha) {
  const int n = 256;
  std::vector<u8> rgba(n * n * 4);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      u8 *p = &rgba[(y * n + x) * 4];
      p[0] = static_cast<u8>(x), p[1] = static_cast<u8>(255 - x), p[2] = static_cast<u8>(x * 7 + y);
      p[3] = static_cast<u8>(y);
    }
  }
  u8 *tex = Texture(n, n, rgba);
  const std::vector<u32> f = Frame([&] { Draw(tex, 0, 0, n, n); });
  auto mul = [](int c, int a) { return static_cast<u32>((c * a + 127) / 255); };
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const u8 *p = &rgba[(y * n + x) * 4];
      const u32 want = kBlack | (mul(p[0], p[3]) << 16) | (mul(p[1], p[3]) << 8) | mul(p[2], p[3]);
      ASSERT_EQ(f[y * W + x], want) << "texel (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
