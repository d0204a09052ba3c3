// The frame compositor of the builds without pixman. Every step uses pixman's integer
// arithmetic: the sample point in 16.16 fixed point with its rounding, 7-bit bilinear weights
// with the sum truncated, and x * a / 255 rounded as (t + (t >> 8)) >> 8 with t = x * a + 128.
// Each row is sampled into a line first (or read straight from the image where the row is
// the image's texels unchanged), then composed over the frame.
#include "compose.h"

#include <cstddef>
#include <cstring>

#if defined(__GNUC__)
#define COMPOSE_INLINE inline __attribute__((always_inline))
#else
#define COMPOSE_INLINE inline
#endif

namespace {

// Rows are sampled this many pixels at a time.
constexpr int kLine = 1024;

// The sample point's coordinate for the area's pixel (x, y) from one row of the map, as
// pixman transforms a pixel centre: the whole part exact, the half-pixel part rounded once.
s32 map_point(const s32 *m, int x, int y) {
  const int64_t whole = int64_t{m[0]} * x + int64_t{m[1]} * y + m[2];
  const int64_t half = (int64_t{m[0]} * 0x8000 + int64_t{m[1]} * 0x8000 + 0x8000) >> 16;
  return static_cast<s32>(static_cast<u32>(whole + half));
}

COMPOSE_INLINE int clamp(int v, int size) { return v < 0 ? 0 : v >= size ? size - 1 : v; }

// The top bits of a coordinate's fraction, the weight of the texel right of (or below) it.
COMPOSE_INLINE u32 weight(s32 v) { return static_cast<u32>(v >> 9) & 127; }

// Two 16-bit lanes of a word into two 32-bit lanes.
COMPOSE_INLINE uint64_t widen(u32 v) { return (v & 0xffff) | (uint64_t{v >> 16} << 32); }

// Bilinear blending, weights out of 128, the sum out of 128 * 128 truncated: the vertical
// blend of a column's two texels first, two channels a word (each at most 255 * 128)...
struct Column {
  u32 rb, ag;
};

COMPOSE_INLINE Column vertical(u32 top, u32 bottom, u32 wy) {
  const u32 iy = 128 - wy;
  return {(top & 0xff00ff) * iy + (bottom & 0xff00ff) * wy,
          ((top >> 8) & 0xff00ff) * iy + ((bottom >> 8) & 0xff00ff) * wy};
}

// ... then the horizontal blend of two columns, two channels in 64 bits.
COMPOSE_INLINE u32 horizontal(Column l, Column r, u32 wx) {
  const u32 ix = 128 - wx;
  const uint64_t rb = widen(l.rb) * ix + widen(r.rb) * wx;
  const uint64_t ag = widen(l.ag) * ix + widen(r.ag) * wx;
  return static_cast<u32>((rb >> 14) & 0xff) | static_cast<u32>((rb >> 46) & 0xff) << 16 |
         static_cast<u32>((ag >> 14) & 0xff) << 8 | static_cast<u32>((ag >> 46) & 0xff) << 24;
}

// Each channel of x times a / 255, rounded.
COMPOSE_INLINE u32 multiply(u32 x, u32 a) {
  u32 rb = (x & 0xff00ff) * a + 0x800080;
  rb = ((rb + ((rb >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
  u32 ag = ((x >> 8) & 0xff00ff) * a + 0x800080;
  ag = (ag + ((ag >> 8) & 0xff00ff)) & 0xff00ff00;
  return rb | ag;
}

// The premultiplied s over d. pixman holds each channel's sum at 255; with premultiplied
// pixels (each colour at most its alpha) no sum exceeds it: d * (255 - a) / 255 rounded is at
// most 255 - a, and s's colours at most a.
COMPOSE_INLINE u32 over(u32 d, u32 s) {
  const u32 a = s >> 24;
  if (a == 255) return s;
  if (s == 0) return d;
  return multiply(d, 255 - a) + s;
}

// Row ti of the image.
COMPOSE_INLINE const u32 *image_row(const ComposeImage &image, int ti) {
  return image.pixels + static_cast<ptrdiff_t>(clamp(ti, image.height)) * image.width;
}

// One row's samples where the map steps one texel right a pixel and leaves the row, with
// the same weights all along (x and y: the first sample point less half a texel). Where
// both weights are 0 and the row stays inside the image, its texels themselves.
const u32 *sample_unit_row(const ComposeImage &image, s32 x, s32 y, int width, u32 *line) {
  const int iw = image.width;
  const int tx = x >> 16;
  const u32 wx = weight(x), wy = weight(y);
  const u32 *row1 = image_row(image, y >> 16);
  if (wx == 0 && wy == 0) {
    if (tx >= 0 && tx <= iw - width) return row1 + tx;
    for (int i = 0; i < width; ++i) line[i] = row1[clamp(tx + i, iw)];
    return line;
  }
  // Each column's vertical blend serves two neighbouring pixels.
  const u32 *row2 = image_row(image, (y >> 16) + 1);
  int c = clamp(tx, iw);
  Column left = vertical(row1[c], row2[c], wy);
  for (int i = 0; i < width; ++i) {
    c = clamp(tx + i + 1, iw);
    const Column right = vertical(row1[c], row2[c], wy);
    line[i] = horizontal(left, right, wx);
    left = right;
  }
  return line;
}

// One row's samples for any map, stepping (step_x, step_y) a pixel; pixels whose coverage
// is 0 are not sampled.
const u32 *sample_row(const ComposeImage &image, u32 x, u32 y, u32 step_x, u32 step_y,
                      int width, const u8 *coverage, u32 *line) {
  const int iw = image.width;
  for (int i = 0; i < width; ++i, x += step_x, y += step_y) {
    if (coverage && coverage[i] == 0) continue;
    const s32 sx = static_cast<s32>(x), sy = static_cast<s32>(y);
    const u32 wx = weight(sx), wy = weight(sy);
    const u32 *row1 = image_row(image, sy >> 16);
    const int c1 = clamp(sx >> 16, iw);
    if ((wx | wy) == 0) {
      line[i] = row1[c1];
      continue;
    }
    const u32 *row2 = image_row(image, (sy >> 16) + 1);
    const int c2 = clamp((sx >> 16) + 1, iw);
    line[i] = horizontal(vertical(row1[c1], row2[c1], wy), vertical(row1[c2], row2[c2], wy), wx);
  }
  return line;
}

// The samples over the frame's row, each times the row's coverage byte when there is one,
// else times alpha / 255.
void over_row(u32 *d, const u32 *s, int width, u32 alpha, const u8 *coverage) {
  if (coverage) {
    for (int i = 0; i < width; ++i) {
      const u32 m = coverage[i];
      if (m == 0) continue;
      d[i] = over(d[i], m == 255 ? s[i] : multiply(s[i], m));
    }
  } else if (alpha == 255) {
    for (int i = 0; i < width; ++i) d[i] = over(d[i], s[i]);
  } else {
    for (int i = 0; i < width; ++i) d[i] = over(d[i], multiply(s[i], alpha));
  }
}

}  // namespace

void COMPOSE_Over(u32 *frame, int stride, int x0, int y0, int width, int height,
                  const ComposeImage &image, const ComposeMap &map, int src_x, int src_y,
                  u8 alpha, const u8 *mask, int mask_stride) {
  if (width <= 0 || height <= 0 || (!mask && alpha == 0)) return;
  u32 line[kLine];
  const u32 step_x = static_cast<u32>(map.m[0][0]), step_y = static_cast<u32>(map.m[1][0]);
  const bool unit = step_x == 0x10000 && step_y == 0;
  const bool copy = image.opaque && !mask && alpha == 255;
  for (int j = 0; j < height; ++j) {
    u32 *d = frame + static_cast<ptrdiff_t>(y0 + j) * stride + x0;
    const u8 *coverage = mask ? mask + static_cast<ptrdiff_t>(y0 + j) * mask_stride + x0 : nullptr;
    // The row's first sample point less half a texel: the top-left texel of the four blended.
    const u32 x = static_cast<u32>(map_point(map.m[0], src_x, src_y + j)) - 0x8000u;
    const u32 y = static_cast<u32>(map_point(map.m[1], src_x, src_y + j)) - 0x8000u;
    for (int done = 0; done < width; done += kLine) {
      const int n = width - done < kLine ? width - done : kLine;
      const u32 px = x + step_x * static_cast<u32>(done), py = y + step_y * static_cast<u32>(done);
      const u8 *c = coverage ? coverage + done : nullptr;
      const u32 *s = unit ? sample_unit_row(image, static_cast<s32>(px), static_cast<s32>(py), n, line)
                          : sample_row(image, px, py, step_x, step_y, n, c, line);
      if (copy) {
        std::memcpy(d + done, s, sizeof(u32) * static_cast<size_t>(n));
      } else {
        over_row(d + done, s, n, alpha, c);
      }
    }
  }
}
