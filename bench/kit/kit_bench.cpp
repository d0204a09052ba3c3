// The 2D kit's cost per frame: a worst-case game frame drawn through the kit and the
// headless backend, composed with pixman and with the built-in compositor (the browser's),
// against the same draws sent straight to pixman in the same run; and the time from start to
// the first shown frame.
#include <pixman.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "gfx.h"
#include "gpu.h"
#include "headless.h"
#include "layout.h"
#include "numbers.h"
#include "png_load.h"
#include "video.h"
#include "wpad.h"
#include "timing.h"

namespace {

// A synthetic image standing in for one of the game's: opaque, or a shape with soft
// edges on a transparent ground, or the menu backdrop (alpha 179 around an opaque panel).
enum class Shape { kOpaque, kDisc, kFrame, kBackdrop };

struct Image {
  int w, h;
  std::vector<u32> argb;  // straight alpha, 0xAARRGGBB
  std::vector<u8> png;
};

Image make_image(int w, int h, Shape shape, u32 rgb) {
  Image im{w, h, std::vector<u32>(static_cast<size_t>(w) * h), {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double a = 255;
      const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
      if (shape == Shape::kDisc) {
        a = std::clamp((0.5 - std::sqrt(dx * dx + dy * dy)) * std::min(w, h) * 255.0, 0.0, 255.0);
      } else if (shape == Shape::kFrame) {
        a = (x < 3 || y < 3 || x >= w - 3 || y >= h - 3) ? 255 : 0;
      } else if (shape == Shape::kBackdrop) {
        a = (std::fabs(dx) < 0.3 && std::fabs(dy) < 0.35) ? 255 : 179;
      }
      const u32 shade = (x * 7 + y * 13) & 0x1f;
      const u32 c = shape == Shape::kBackdrop && a < 255 ? 0 : (rgb + shade * 0x010101u);
      im.argb[static_cast<size_t>(y) * w + x] = (static_cast<u32>(a) << 24) | (c & 0xffffff);
    }
  }
  HEADLESS_EncodePng(im.argb.data(), w, h, &im.png);
  return im;
}

struct Draw {
  int image;
  float x, y, degrees;
};

enum { kBoard, kMark, kShip0, kLight = kShip0 + 5, kGlyph, kCellFrame, kBackdrop, kButton, kTick,
       kPointer, kImageCount };

// The worst-case game frame: a whole game's marks on both grids, the fleet with two ships
// lying down at half-pixel positions, lights, status glyphs, the cell frame, the in-game
// menu over it all and the pointer turned at a fractional position (moved every frame,
// so every frame is composed).
std::vector<Draw> frame_draws(int frame) {
  std::vector<Draw> d;
  d.push_back({kBoard, 0, 0, 0});
  for (int g = 0; g < 2; ++g) {
    const int grid = g ? kComputerGridLeft : kHumanGridLeft;
    for (int cx = 0; cx < kGridCells; ++cx) {
      for (int cy = 0; cy < kGridCells; ++cy) {
        d.push_back({kMark, static_cast<f32>(cellleft(grid, cx)), static_cast<f32>(celltop(cy)), 0});
      }
    }
  }
  for (int k = 0; k < 3; ++k) {
    d.push_back({kShip0 + k, static_cast<f32>(cellleft(kHumanGridLeft, k)), kGridTop, 0});
  }
  d.push_back({kShip0 + 3, 171.5f, 200.5f, 90});
  d.push_back({kShip0 + 4, 213.5f, 300.5f, 90});
  for (int i = 0; i < 10; ++i) d.push_back({kLight, 40.0f + 60 * (i % 5) + 300 * (i / 5), 420, 0});
  for (int i = 0; i < 14; ++i) d.push_back({kGlyph, 30.0f + 22 * i + 200 * (i / 7), 60, 0});
  d.push_back({kCellFrame, kComputerGridLeft - kOverMargin, kGridTop - kOverMargin, 0});
  d.push_back({kBackdrop, 0, 0, 0});
  for (int top : {kBackToMenuTop, kInGameExitTop, kInGameSoundTop}) {
    d.push_back({kButton, kMenuLeft, static_cast<f32>(top), 0});
  }
  d.push_back({kTick, kInGameCheckLeft, kInGameCheckTop, 0});
  d.push_back({kPointer, 250.37f + (frame % 50) * 0.73f, 180.61f + (frame % 30) * 0.41f, 17.3f});
  return d;
}

// The same draws straight to pixman: one premultiplied image per texture (x8r8g8b8 when
// opaque), a bilinear transform per draw, composed over the draw's bounding box.
struct RawPixman {
  std::vector<u32> frame = std::vector<u32>(640 * 480);
  pixman_image_t *dest = nullptr;
  std::vector<std::vector<u32>> bits;
  std::vector<pixman_image_t *> images;

  explicit RawPixman(const std::vector<Image> &ims) {
    dest = pixman_image_create_bits(PIXMAN_a8r8g8b8, 640, 480, frame.data(), 640 * 4);
    for (const Image &im : ims) {
      bits.emplace_back(im.argb.size());
      bool opaque = true;
      for (size_t i = 0; i < im.argb.size(); ++i) {
        const u32 p = im.argb[i], a = p >> 24;
        const u32 r = (((p >> 16) & 0xff) * a + 127) / 255, g = (((p >> 8) & 0xff) * a + 127) / 255,
                  b = ((p & 0xff) * a + 127) / 255;
        bits.back()[i] = (a << 24) | (r << 16) | (g << 8) | b;
        opaque = opaque && a == 255;
      }
      pixman_image_t *img = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8,
                                                     im.w, im.h, bits.back().data(), im.w * 4);
      pixman_image_set_filter(img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
      images.push_back(img);
    }
  }

  void compose(const std::vector<Draw> &draws, const std::vector<Image> &ims, bool clear = true) {
    if (clear) std::fill(frame.begin(), frame.end(), 0xff000000u);
    for (const Draw &d : draws) {
      const Image &im = ims[d.image];
      const double a = d.degrees * kPi / 180, s = std::sin(a), c = std::cos(a);
      const double cx = d.x + im.w / 2, cy = d.y + im.h / 2;
      const double hw = im.w / 2, hh = im.h / 2;
      // Bounding box of the turned quad, in whole pixels.
      const double ex = std::fabs(c) * hw + std::fabs(s) * hh, ey = std::fabs(s) * hw + std::fabs(c) * hh;
      const int x0 = std::max(0, static_cast<int>(std::floor(cx - ex)));
      const int y0 = std::max(0, static_cast<int>(std::floor(cy - ey)));
      const int x1 = std::min(640, static_cast<int>(std::ceil(cx + ex)));
      const int y1 = std::min(480, static_cast<int>(std::ceil(cy + ey)));
      if (x0 >= x1 || y0 >= y1) continue;
      // Screen -> texel, relative to the box's corner.
      const double m00 = c, m01 = s, m10 = -s, m11 = c;
      const double o0 = hw + c * (x0 - cx) + s * (y0 - cy), o1 = hh - s * (x0 - cx) + c * (y0 - cy);
      pixman_transform_t xf = {{{pixman_double_to_fixed(m00), pixman_double_to_fixed(m01), pixman_double_to_fixed(o0)},
                                {pixman_double_to_fixed(m10), pixman_double_to_fixed(m11), pixman_double_to_fixed(o1)},
                                {0, 0, pixman_fixed_1}}};
      pixman_image_set_transform(images[d.image], &xf);
      pixman_image_set_repeat(images[d.image], std::fmod(d.degrees, 90.0) == 0 ? PIXMAN_REPEAT_PAD
                                                                             : PIXMAN_REPEAT_NONE);
      pixman_image_composite32(PIXMAN_OP_OVER, images[d.image], nullptr, dest, 0, 0, 0, 0, x0, y0,
                               x1 - x0, y1 - y0);
    }
  }
};

}  // namespace

int main() {
  const int sizes[kImageCount][2] = {{640, 480}, {24, 24},  {24, 132}, {24, 104}, {24, 80},
                                     {24, 80},   {24, 48},  {16, 16},  {20, 20},  {28, 28},
                                     {640, 480}, {304, 64}, {36, 36},  {60, 60}};
  const Shape shapes[kImageCount] = {Shape::kOpaque, Shape::kDisc,  Shape::kDisc,     Shape::kDisc,
                                     Shape::kDisc,   Shape::kDisc,  Shape::kDisc,     Shape::kDisc,
                                     Shape::kDisc,   Shape::kFrame, Shape::kBackdrop, Shape::kOpaque,
                                     Shape::kDisc,   Shape::kDisc};
  std::vector<Image> ims;
  for (int i = 0; i < kImageCount; ++i) {
    ims.push_back(make_image(sizes[i][0], sizes[i][1], shapes[i], 0x305070u + 0x101010u * (i % 8)));
  }

  // Start-up as the game does it: decode every texture, open the video, the kit and the
  // remote, then draw and show the first frame.
  const double t0 = now_ms();
  std::vector<u8 *> tex;
  for (const Image &im : ims) tex.push_back(GFX_LoadTexture(im.png.data()));
  VIDEO_Init();
  GFX_InitVideo();
  WPAD_Init();
  auto kit_frame = [&](const std::vector<Draw> &draws) {
    for (const Draw &d : draws) {
      const Image &im = ims[d.image];
      GFX_DrawImg(d.x, d.y, im.w, im.h, tex[d.image], d.degrees, 1, 1, 255);
    }
    GFX_Render();
  };
  kit_frame(frame_draws(0));
  const double startup = now_ms() - t0;

  RawPixman raw(ims);
  const int blocks = 20, per_block = 25;
  std::vector<double> kit_ms, own_ms, raw_ms, raw_unfilled_ms;
  // The kit against plain pixman composes every frame whole, as pixman does.
  GPU_ComposeWhole(true);
  int frame = 1;
  for (int b = 0; b < blocks; ++b) {
    for (int i = 0; i < per_block; ++i, ++frame) {
      const std::vector<Draw> draws = frame_draws(frame);
      const double s = now_ms();
      kit_frame(draws);
      kit_ms.push_back(now_ms() - s);
    }
    // The same frames again through the kit, composed by the built-in compositor.
    GPU_UseOwnCompositor(true);
    for (int i = 0; i < per_block; ++i) {
      const std::vector<Draw> draws = frame_draws(frame - per_block + i);
      const double s = now_ms();
      kit_frame(draws);
      own_ms.push_back(now_ms() - s);
    }
    GPU_UseOwnCompositor(false);
    for (int i = 0; i < per_block; ++i) {
      const std::vector<Draw> draws = frame_draws(frame - per_block + i);
      const double s = now_ms();
      raw.compose(draws, ims);
      raw_ms.push_back(now_ms() - s);
    }
    // The same without the black fill, which the opaque board makes unnecessary (the kit
    // leaves it out in that case).
    for (int i = 0; i < per_block; ++i) {
      const std::vector<Draw> draws = frame_draws(frame - per_block + i);
      const double s = now_ms();
      raw.compose(draws, ims, false);
      raw_unfilled_ms.push_back(now_ms() - s);
    }
  }
  const uint64_t composed = GPU_FramesComposed(), shown = GPU_FramesShown();

  // Only the pointer moves: composed where the frame changed, against composed whole.
  std::vector<double> parts_ms, whole_ms;
  for (int b = 0; b < blocks; ++b) {
    for (bool whole : {false, true}) {
      GPU_ComposeWhole(whole);
      std::vector<double> &ms = whole ? whole_ms : parts_ms;
      for (int i = 0; i < per_block; ++i, ++frame) {
        const std::vector<Draw> draws = frame_draws(frame);
        const double s = now_ms();
        kit_frame(draws);
        ms.push_back(now_ms() - s);
      }
    }
  }
  GPU_ComposeWhole(true);

  // How far the two pictures are apart (the turned pointer's edges differ: the kit clamps
  // them, the plain composite fades them out).
  kit_frame(frame_draws(frame));
  raw.compose(frame_draws(frame), ims);
  int differing = 0;
  for (int i = 0; i < 640 * 480; ++i) differing += HEADLESS_Frame()[i] != raw.frame[i];

  const double k = median(kit_ms), o = median(own_ms), r = median(raw_ms),
               ru = median(raw_unfilled_ms);
  std::printf("worst-case game frame: %zu draws, %d frames each way\n", frame_draws(0).size(),
              blocks * per_block);
  std::printf("  kit (draw list, compare, compose): median %.3f ms/frame\n", k);
  std::printf("  kit, built-in compositor:          median %.3f ms/frame\n", o);
  std::printf("  pixman alone, same draws:          median %.3f ms/frame\n", r);
  std::printf("  pixman alone, no black fill:       median %.3f ms/frame\n", ru);
  std::printf("  kit / pixman:                      %.3f (%.3f against no fill)\n", k / r, k / ru);
  std::printf("  built-in compositor / pixman:      %.3f (kit with pixman: %.3f)\n", o / r, o / k);
  std::printf("  kit frame, share of a 60 Hz frame: %.2f %%\n", k / (1000.0 / 60) * 100);
  std::printf("  frames composed by the kit: %llu of %llu shown; pixels differing from pixman's: %d\n",
              static_cast<unsigned long long>(composed), static_cast<unsigned long long>(shown),
              differing);
  const double parts = median(parts_ms), whole = median(whole_ms);
  std::printf("same frame, only the pointer moving: %d frames each way\n", blocks * per_block);
  std::printf("  composed where it changed: median %.3f ms/frame\n", parts);
  std::printf("  composed whole:            median %.3f ms/frame\n", whole);
  std::printf("  changed parts / whole:     %.3f\n", parts / whole);
  std::printf("start-up to first shown frame (headless, %d textures decoded): %.2f ms\n",
              kImageCount, startup);
  return 0;
}
