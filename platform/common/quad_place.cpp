// Quad placement, step by step: the quad's geometry with quarter turns kept exact, the map
// from frame pixels to texels, the pixels covered (a rectangle, or a span per row when
// turned), and the map in the compositor's fixed point.
#include "quad_place.h"

#include <algorithm>
#include <cmath>

#include "numbers.h"

namespace {

constexpr int kWidth = GPU_FRAME_WIDTH;
constexpr int kHeight = GPU_FRAME_HEIGHT;
// The texel map's 16.16 fixed point holds magnitudes below 32768; keep a margin.
constexpr double kFixedLimit = 30000.0;

// A pixel index worked out from a bound, held just beyond the frame (NaN counts as below).
int clamp_index(double v) {
  if (!(v > -2.0)) return -2;
  if (v > kWidth + 2.0) return kWidth + 2;
  return static_cast<int>(v);
}

// Narrow [i0, i1) to the pixels whose centre x = i + 0.5 gives 0 <= a*x + b < limit.
void narrow(double a, double b, double limit, int *i0, int *i1) {
  if (a == 0.0) {
    if (!(b >= 0.0 && b < limit)) *i1 = *i0;
    return;
  }
  double from, to;  // x range where the condition holds, ends as stated below
  int lo, hi;
  if (a > 0.0) {
    from = -b / a;           // x >= from
    to = (limit - b) / a;    // x < to
    lo = clamp_index(std::ceil(from - 0.5));
    hi = clamp_index(std::ceil(to - 0.5));
  } else {
    from = (limit - b) / a;  // x > from
    to = -b / a;             // x <= to
    lo = clamp_index(std::floor(from - 0.5) + 1.0);
    hi = clamp_index(std::floor(to - 0.5) + 1.0);
  }
  *i0 = std::max(*i0, lo);
  *i1 = std::min(*i1, hi);
}

s32 to_fixed(double v) { return static_cast<s32>(std::lround(v * 65536.0)); }

// The quad in double: its size with integer halves, its scale, its centre on the frame, and
// the sine and cosine of its turn.
struct Geometry {
  double w, h, half_w, half_h;
  double sx, sy;
  double cx, cy;
  double s, c;
};

Geometry geometry_of(const GPU_Quad &q) {
  Geometry g;
  g.w = q.width;
  g.h = q.height;
  g.half_w = q.width / 2;
  g.half_h = q.height / 2;
  g.sx = q.scale_x;
  g.sy = q.scale_y;
  g.cx = static_cast<double>(q.x) + g.half_w;
  g.cy = static_cast<double>(q.y) + g.half_h;
  // Quarter turns are exact, so quads at 0, 90, 180 and 270 degrees stay pixel-aligned.
  double turn = std::fmod(static_cast<double>(q.degrees), 360.0);
  if (turn < 0) turn += 360.0;
  if (turn == 0.0) {
    g.s = 0, g.c = 1;
  } else if (turn == 90.0) {
    g.s = 1, g.c = 0;
  } else if (turn == 180.0) {
    g.s = 0, g.c = -1;
  } else if (turn == 270.0) {
    g.s = -1, g.c = 0;
  } else {
    const double rad = turn * (kPi / 180.0);
    g.s = std::sin(rad);
    g.c = std::cos(rad);
  }
  return g;
}

// Frame point (x, y) -> texel (m00 x + m01 y + o0, m10 x + m11 y + o1).
struct TexelMap {
  double m00, m01, m10, m11, o0, o1;
};

// Undo the turn and the scale about the centre, then map the quad's width x height onto
// the texture's own size.
TexelMap texel_map(const Geometry &g, u32 tw, u32 th) {
  const double ku = tw / g.w, kv = th / g.h;
  TexelMap m;
  m.m00 = ku * g.c / g.sx;
  m.m01 = ku * g.s / g.sx;
  m.m10 = -kv * g.s / g.sy;
  m.m11 = kv * g.c / g.sy;
  m.o0 = ku * g.half_w - m.m00 * g.cx - m.m01 * g.cy;
  m.o1 = kv * g.half_h - m.m10 * g.cx - m.m11 * g.cy;
  return m;
}

// An unturned quad, or one turned by quarter turns (texel u then follows one frame axis and
// v the other): the rectangle it covers. False for any other turn.
bool axis_box(const TexelMap &m, u32 tw, u32 th, FrameRect *box) {
  *box = {0, 0, kWidth, kHeight};
  if (m.m01 == 0.0 && m.m10 == 0.0) {
    narrow(m.m00, m.o0, tw, &box->x0, &box->x1);
    narrow(m.m11, m.o1, th, &box->y0, &box->y1);
    return true;
  }
  if (m.m00 == 0.0 && m.m11 == 0.0) {
    narrow(m.m10, m.o1, th, &box->x0, &box->x1);
    narrow(m.m01, m.o0, tw, &box->y0, &box->y1);
    return true;
  }
  return false;
}

// A turned quad: the part of each row it covers, into spans, and the box around them;
// rectangle stays true only while every covered row has the same part. False when it
// covers no pixel.
bool turned_box(const Geometry &g, const TexelMap &m, u32 tw, u32 th, std::vector<Span> &spans,
                FrameRect *box, bool *rectangle) {
  // Rows the quad may touch: the corners' extent.
  double min_y = HUGE_VAL, max_y = -HUGE_VAL;
  for (int k = 0; k < 4; ++k) {
    const double qx = ((k & 1) ? g.w : 0.0) - g.half_w, qy = ((k & 2) ? g.h : 0.0) - g.half_h;
    const double py = g.cy + g.s * g.sx * qx + g.c * g.sy * qy;
    min_y = std::min(min_y, py);
    max_y = std::max(max_y, py);
  }
  if (!(min_y < kHeight && max_y > 0)) return false;
  const int row0 = std::max(0, clamp_index(std::ceil(min_y - 0.5)));
  const int row1 = std::min(kHeight, clamp_index(std::floor(max_y - 0.5) + 1.0));
  int first = -1, last = -1;
  box->x0 = kWidth, box->x1 = 0;
  for (int j = row0; j < row1; ++j) {
    const double py = j + 0.5;
    int i0 = 0, i1 = kWidth;
    narrow(m.m00, m.m01 * py + m.o0, tw, &i0, &i1);
    narrow(m.m10, m.m11 * py + m.o1, th, &i0, &i1);
    if (i0 >= i1) {
      spans[j] = {0, 0};
      if (first >= 0 && last < 0) last = j;
      continue;
    }
    spans[j] = {i0, i1};
    if (first < 0) {
      first = j;
    } else if (last >= 0 || i0 != spans[first].x0 || i1 != spans[first].x1) {
      *rectangle = false;
    }
    box->x0 = std::min(box->x0, i0);
    box->x1 = std::max(box->x1, i1);
  }
  if (first < 0) return false;
  box->y0 = first;
  box->y1 = row1;
  while (box->y1 > first && spans[box->y1 - 1].x0 >= spans[box->y1 - 1].x1) --box->y1;
  return true;
}

// The map in 16.16 fixed point, relative to the box's top-left corner, which keeps the
// numbers small enough; false for a degenerate quad (a texture squeezed far below a
// pixel), which is dropped rather than drawn wrong.
bool fixed_map(const TexelMap &m, const FrameRect &box, ComposeMap *fixed) {
  const double b0 = m.m00 * box.x0 + m.m01 * box.y0 + m.o0;
  const double b1 = m.m10 * box.x0 + m.m11 * box.y0 + m.o1;
  for (double v : {m.m00, m.m01, m.m10, m.m11, b0, b1}) {
    if (!(std::fabs(v) < kFixedLimit)) return false;
  }
  *fixed = {{{to_fixed(m.m00), to_fixed(m.m01), to_fixed(b0)},
             {to_fixed(m.m10), to_fixed(m.m11), to_fixed(b1)}}};
  return true;
}

}  // namespace

QuadPlacement QUAD_Place(const GPU_Quad &quad, u32 texture_width, u32 texture_height,
                         std::vector<Span> *spans) {
  const QuadPlacement none{{0, 0, 0, 0}, true, {}};
  const Geometry g = geometry_of(quad);
  const TexelMap m = texel_map(g, texture_width, texture_height);
  QuadPlacement p = none;
  FrameRect box;
  if (!axis_box(m, texture_width, texture_height, &box) &&
      !turned_box(g, m, texture_width, texture_height, *spans, &box, &p.rectangle)) {
    return none;
  }
  if (box.x0 >= box.x1 || box.y0 >= box.y1) return none;
  if (!fixed_map(m, box, &p.transform)) return none;
  p.box = box;
  return p;
}
