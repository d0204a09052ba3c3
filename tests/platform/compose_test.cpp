// The built-in compositor against pixman: the same draws, and the same single composites,
// must give the same pixels bit for bit.
#include <gtest/gtest.h>
#include <pixman.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "compose.h"
#include "gpu.h"
#include "headless.h"

namespace {

const int W = GPU_FRAME_WIDTH;
const int H = GPU_FRAME_HEIGHT;

// A premultiplied 0xAARRGGBB pixel from any word: each colour held at or below the alpha.
u32 Premultiplied(u32 word, bool opaque) {
  const u32 a = opaque ? 255 : word >> 24;
  u32 out = a << 24;
  for (int shift : {0, 8, 16}) out |= ((((word >> shift) & 0xff) * a) / 255) << shift;
  return out;
}

std::string Hex(u32 v) {
  char s[12];
  std::snprintf(s, sizeof s, "%08x", v);
  return s;
}

// Where two frames first differ and how many pixels do; empty when they are the same.
std::string Difference(const u32 *want, const u32 *got, int width, int height) {
  int count = 0, first = -1;
  for (int i = 0; i < width * height; ++i) {
    if (want[i] != got[i]) {
      if (first < 0) first = i;
      ++count;
    }
  }
  if (count == 0) return "";
  std::ostringstream s;
  s << count << " pixels differ, the first at (" << first % width << ", " << first / width
    << "): pixman " << Hex(want[first]) << ", built-in " << Hex(got[first]);
  return s.str();
}

// Random frames of draws through the stand-in, each composed once with pixman and once with
// the built-in compositor: textures from 1x1 up, opaque and translucent; positions whole,
// half and anywhere, partly and fully off the frame; quarter turns and any angle; stretched,
// scaled and mirrored; every alpha. 300 frames in the sanitizer builds, the first 60 of
// them elsewhere.
TEST(ComposeTest, RandomDrawListsComposeAsWithPixman) {
  const int sizes[][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 5}, {24, 24}, {37, 11}, {64, 64},
                          {200, 120}, {640, 480}};
  if (!GPU_UseOwnCompositor(false)) GTEST_SKIP() << "built without pixman";
  std::mt19937 rng(7);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto uniform = [&](double lo, double hi) {
    return static_cast<float>(std::uniform_real_distribution<double>(lo, hi)(rng));
  };
  struct Texture {
    GPU_Texture *texture;
    int width, height;
  };
  // Textures live as long as the program, as the kit's do: the list stays reachable to
  // the end (a static vector would be destroyed before the leak check runs).
  static auto *kept = new std::vector<Texture>;
  std::vector<Texture> &textures = *kept;
  textures.clear();
  for (const auto &size : sizes) {
    for (bool opaque : {true, false}) {
      const int w = size[0], h = size[1];
      std::vector<u32> rgba(static_cast<size_t>(w) * h);
      for (u32 &p : rgba) {
        p = rng();
        // Translucent ones hold clear, opaque and in-between texels.
        const int kind = pick(4);
        if (opaque || kind == 0) p |= 0xff000000u;
        if (!opaque && kind == 1) p &= 0x00ffffffu;
      }
      GPU_Texture *t = GPU_CreateTexture(static_cast<u32>(w), static_cast<u32>(h), std::move(rgba));
      ASSERT_NE(t, nullptr);
      textures.push_back({t, w, h});
    }
  }

  auto coordinate = [&](int size, int frame_side) {
    const int kind = pick(3);
    const float whole = static_cast<float>(pick(frame_side + 2 * size + 40) - size - 20);
    return kind == 0 ? whole : kind == 1 ? whole + 0.5f : uniform(-size - 20, frame_side + 20);
  };
  auto scale = [&]() {
    const int kind = pick(10);
    return kind < 6 ? 1.0f : kind < 9 ? uniform(0.05, 4) : uniform(-3, -0.2);
  };
  const int frames = BROADSIDE_FULL_SAMPLES ? 300 : 60;
  for (int frame = 0; frame < frames; ++frame) {
    std::vector<std::pair<const GPU_Texture *, GPU_Quad>> draws;
    const int count = 1 + pick(12);
    for (int i = 0; i < count; ++i) {
      const Texture &t = textures[pick(static_cast<int>(textures.size()))];
      GPU_Quad q{};
      q.width = static_cast<u16>(pick(3) ? t.width : 1 + pick(300));
      q.height = static_cast<u16>(pick(3) ? t.height : 1 + pick(300));
      q.x = coordinate(q.width, W);
      q.y = coordinate(q.height, H);
      const float angles[] = {0, 90, 180, 270, -90, 450, uniform(-720, 720), uniform(-0.5, 0.5)};
      q.degrees = pick(2) ? 0.0f : angles[pick(8)];
      q.scale_x = scale();
      q.scale_y = pick(2) ? q.scale_x : scale();
      const int alpha = pick(10);
      q.alpha = static_cast<u8>(alpha < 4 ? 255 : alpha == 4 ? 0 : alpha == 5 ? 1 : pick(256));
      draws.push_back({t.texture, q});
    }
    std::vector<u32> frames[2];
    for (bool own : {false, true}) {
      GPU_UseOwnCompositor(own);
      GPU_Init();
      for (const auto &d : draws) GPU_DrawQuad(d.first, &d.second);
      GPU_EndFrame();
      frames[own].assign(HEADLESS_Frame(), HEADLESS_Frame() + W * H);
    }
    GPU_UseOwnCompositor(false);
    const std::string difference = Difference(frames[0].data(), frames[1].data(), W, H);
    if (!difference.empty()) {
      std::ostringstream s;
      for (const auto &d : draws) {
        const GPU_Quad &q = d.second;
        s << "\n  " << q.width << "x" << q.height << " at (" << q.x << ", " << q.y << ") turned "
          << q.degrees << " scaled " << q.scale_x << ", " << q.scale_y << " alpha "
          << int{q.alpha};
      }
      FAIL() << "frame " << frame << ": " << difference << "; draws:" << s.str();
    }
  }
}

// Single composites straight into a small frame over a random background, with maps no
// draw would make (any 16.16 entries, mirrored, sheared, far off the image), offsets into
// the map, and no mask, a constant alpha or a mask of random bytes.
TEST(ComposeTest, RandomMapsComposeAsWithPixman) {
  const int fw = 96, fh = 64;
  std::mt19937 rng(11);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto entry = [&](int32_t range) {
    const int kind = pick(6);
    if (kind == 0) return int32_t{0};
    if (kind == 1) return pick(2) ? int32_t{0x10000} : int32_t{-0x10000};
    return static_cast<int32_t>(pick(2 * range + 1) - range);
  };
  std::vector<u32> background(fw * fh);
  std::vector<u8> mask(fw * fh);
  for (int run = 0; run < 3000; ++run) {
    const int iw = 1 + pick(pick(4) ? 8 : 40), ih = 1 + pick(pick(4) ? 8 : 40);
    const bool opaque = pick(2);
    std::vector<u32> pixels(static_cast<size_t>(iw) * ih);
    for (u32 &p : pixels) p = Premultiplied(pick(4) ? rng() : rng() & 0x00ffffff, opaque);
    for (u32 &p : background) p = Premultiplied(rng(), pick(2));
    ComposeMap map{};
    map.m[0][0] = entry(3 << 16), map.m[0][1] = entry(3 << 16), map.m[0][2] = entry(60 << 16);
    map.m[1][0] = entry(3 << 16), map.m[1][1] = entry(3 << 16), map.m[1][2] = entry(60 << 16);
    const int x0 = pick(fw), y0 = pick(fh);
    const int width = 1 + pick(fw - x0), height = 1 + pick(fh - y0);
    const int src_x = pick(41) - 20, src_y = pick(41) - 20;
    const int masking = pick(3);  // 0: none, 1: constant alpha, 2: a mask of bytes
    const u8 alpha = static_cast<u8>(masking == 1 ? pick(256) : 255);
    for (u8 &m : mask) m = static_cast<u8>(pick(3) ? rng() : pick(2) ? 0 : 255);

    std::vector<u32> want = background, got = background;
    pixman_image_t *dest = pixman_image_create_bits(PIXMAN_a8r8g8b8, fw, fh, want.data(), fw * 4);
    pixman_image_t *src = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, iw,
                                                   ih, pixels.data(), iw * 4);
    const pixman_transform_t transform = {{{map.m[0][0], map.m[0][1], map.m[0][2]},
                                           {map.m[1][0], map.m[1][1], map.m[1][2]},
                                           {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(src, &transform);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
    pixman_image_t *mask_image = nullptr;
    if (masking == 1) {
      const pixman_color_t c = {0, 0, 0, static_cast<uint16_t>(alpha * 257)};
      mask_image = pixman_image_create_solid_fill(&c);
    } else if (masking == 2) {
      mask_image = pixman_image_create_bits(PIXMAN_a8, fw, fh,
                                            reinterpret_cast<uint32_t *>(mask.data()), fw);
    }
    pixman_image_composite32(PIXMAN_OP_OVER, src, mask_image, dest, src_x, src_y, x0, y0, x0, y0,
                             width, height);
    if (mask_image) pixman_image_unref(mask_image);
    pixman_image_unref(src);
    pixman_image_unref(dest);

    const ComposeImage image = {pixels.data(), iw, ih, opaque};
    COMPOSE_Over(got.data(), fw, x0, y0, width, height, image, map, src_x, src_y, alpha,
                 masking == 2 ? mask.data() : nullptr, fw);
    const std::string difference = Difference(want.data(), got.data(), fw, fh);
    ASSERT_EQ(difference, "") << "run " << run << ": " << iw << "x" << ih
                              << (opaque ? " opaque" : "") << " image, map " << map.m[0][0] << " "
                              << map.m[0][1] << " " << map.m[0][2] << " / " << map.m[1][0] << " "
                              << map.m[1][1] << " " << map.m[1][2] << ", area " << width << "x"
                              << height << " at (" << x0 << ", " << y0 << "), source offset ("
                              << src_x << ", " << src_y << "), mask kind " << masking
                              << ", alpha " << int{alpha};
  }
}

}  // namespace
