// The graphics processor stand-in: records each frame's quads and composes them with pixman,
// or, in builds without it (the browser's, where it would be a large part of the download),
// with compose.cpp, which gives the same pixels.
#include "gpu.h"

#if BROADSIDE_PIXMAN
#include <pixman.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "backend.h"
#include "compose.h"
#include "numbers.h"

struct GPU_Texture {
#if BROADSIDE_PIXMAN
  pixman_image_t *image;  // the pixels; x8r8g8b8 when every texel is opaque
#endif
  bool opaque;
  u32 width;
  u32 height;
  std::vector<u32> pixels;  // premultiplied 0xAARRGGBB
};

namespace {

// One draw exactly as the kit asked for it. Two frames with the same records, bit for bit,
// give the same picture, since textures never change.
struct DrawRecord {
  const GPU_Texture *texture;
  u32 x, y, degrees, scale_x, scale_y;  // the f32 values' bits
  u16 width, height;
  u8 alpha;
  u8 zero[7];
};
static_assert(std::has_unique_object_representations_v<DrawRecord>,
              "draw records are compared with memcmp");

// The pixels of one frame row that a quad covers: x0 <= x < x1.
struct Span {
  int x0, x1;
};

constexpr int kWidth = GPU_FRAME_WIDTH;
constexpr int kHeight = GPU_FRAME_HEIGHT;
constexpr u32 kOpaqueBlack = 0xff000000u;
// The texel map's 16.16 fixed point holds magnitudes below 32768; keep a margin.
constexpr double kFixedLimit = 30000.0;

struct Gpu {
  bool ready;
  std::vector<u32> frame;
  std::vector<DrawRecord> drawing;    // this frame's draws so far
  std::vector<DrawRecord> on_screen;  // the draws the frame buffer holds
  std::vector<FrameRect> boxes;       // the pixels each draw of on_screen covers
  std::vector<FrameRect> next_boxes;  // the same for the frame being composed
  std::vector<FrameRect> changed;     // the parts of the frame composed anew, disjoint
  std::vector<Span> spans;            // per row of the frame, for the quad being composed
  std::vector<u8> mask;               // a8 coverage of a turned quad, frame-sized, kept zero
#if BROADSIDE_PIXMAN
  pixman_image_t *frame_image;
  pixman_image_t *mask_image;
  pixman_image_t *alpha_image[256];   // solid masks for per-draw alpha, made when first used
#endif
  bool cleared;                       // the clip being composed has been cleared
  bool whole;                         // compose every changed frame whole (the reference)
  bool own_compositor;                // compose with compose.cpp even where pixman is built in
  uint64_t shown;
  uint64_t composed;
};

Gpu gpu;

void ensure_ready() {
  if (gpu.ready) return;
  gpu.ready = true;
  gpu.frame.assign(kWidth * kHeight, kOpaqueBlack);
  gpu.mask.assign(kWidth * kHeight, 0);
#if BROADSIDE_PIXMAN
  gpu.frame_image = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, gpu.frame.data(),
                                             kWidth * 4);
  gpu.mask_image = pixman_image_create_bits(PIXMAN_a8, kWidth, kHeight,
                                            reinterpret_cast<uint32_t *>(gpu.mask.data()), kWidth);
#endif
  gpu.drawing.reserve(1024);
  gpu.on_screen.reserve(1024);
  gpu.boxes.reserve(1024);
  gpu.next_boxes.reserve(1024);
  gpu.spans.resize(kHeight);
}

u32 bits_of(f32 v) {
  u32 b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

f32 float_of(u32 b) {
  f32 v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

bool same_draws(const std::vector<DrawRecord> &a, const std::vector<DrawRecord> &b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(DrawRecord)) == 0);
}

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

// Where one quad lands: the frame pixels it covers and the map from them to texels. A
// frame pixel belongs to the quad when its centre maps into the texture (the texture's left
// and top edges included, right and bottom excluded); its colour is the texture sampled
// bilinearly at that point, edges clamped.
struct Placement {
  FrameRect box;    // empty when the quad covers no pixel or cannot be drawn exactly
  bool rectangle;   // every row of box is covered whole; else gpu.spans holds each row's part
  ComposeMap transform;  // frame pixel relative to box's top-left -> texel
};

Placement place_quad(const DrawRecord &r) {
  Placement p{{0, 0, 0, 0}, true, {}};
  const GPU_Texture *t = r.texture;
  const double w = r.width, h = r.height;
  const double half_w = r.width / 2, half_h = r.height / 2;
  const double sx = float_of(r.scale_x), sy = float_of(r.scale_y);
  const double cx = static_cast<double>(float_of(r.x)) + half_w;
  const double cy = static_cast<double>(float_of(r.y)) + half_h;

  // Quarter turns are exact, so quads at 0, 90, 180 and 270 degrees stay pixel-aligned.
  double turn = std::fmod(static_cast<double>(float_of(r.degrees)), 360.0);
  if (turn < 0) turn += 360.0;
  double s, c;
  if (turn == 0.0) {
    s = 0, c = 1;
  } else if (turn == 90.0) {
    s = 1, c = 0;
  } else if (turn == 180.0) {
    s = 0, c = -1;
  } else if (turn == 270.0) {
    s = -1, c = 0;
  } else {
    const double rad = turn * (kPi / 180.0);
    s = std::sin(rad);
    c = std::cos(rad);
  }

  // Screen point p -> texel: undo the turn and the scale about the centre, then map the
  // quad's width x height onto the texture's own size.
  const double ku = t->width / w, kv = t->height / h;
  const double m00 = ku * c / sx, m01 = ku * s / sx;
  const double m10 = -kv * s / sy, m11 = kv * c / sy;
  const double o0 = ku * half_w - m00 * cx - m01 * cy;
  const double o1 = kv * half_h - m10 * cx - m11 * cy;

  // The covered pixels: a rectangle when the quad is unturned or turned by quarter turns
  // (texel u then follows one screen axis and v the other), else one span per row.
  int box_x0 = 0, box_x1 = kWidth, box_y0 = 0, box_y1 = kHeight;
  if (m01 == 0.0 && m10 == 0.0) {
    narrow(m00, o0, t->width, &box_x0, &box_x1);
    narrow(m11, o1, t->height, &box_y0, &box_y1);
  } else if (m00 == 0.0 && m11 == 0.0) {
    narrow(m10, o1, t->height, &box_x0, &box_x1);
    narrow(m01, o0, t->width, &box_y0, &box_y1);
  } else {
    // Rows the quad may touch: the corners' extent.
    double min_y = HUGE_VAL, max_y = -HUGE_VAL;
    for (int k = 0; k < 4; ++k) {
      const double qx = ((k & 1) ? w : 0.0) - half_w, qy = ((k & 2) ? h : 0.0) - half_h;
      const double py = cy + s * sx * qx + c * sy * qy;
      min_y = std::min(min_y, py);
      max_y = std::max(max_y, py);
    }
    if (!(min_y < kHeight && max_y > 0)) return p;
    const int row0 = std::max(0, clamp_index(std::ceil(min_y - 0.5)));
    const int row1 = std::min(kHeight, clamp_index(std::floor(max_y - 0.5) + 1.0));
    int first = -1, last = -1;
    box_x0 = kWidth, box_x1 = 0;
    for (int j = row0; j < row1; ++j) {
      const double py = j + 0.5;
      int i0 = 0, i1 = kWidth;
      narrow(m00, m01 * py + o0, t->width, &i0, &i1);
      narrow(m10, m11 * py + o1, t->height, &i0, &i1);
      if (i0 >= i1) {
        gpu.spans[j] = {0, 0};
        if (first >= 0 && last < 0) last = j;
        continue;
      }
      gpu.spans[j] = {i0, i1};
      if (first < 0) {
        first = j;
      } else if (last >= 0 || i0 != gpu.spans[first].x0 || i1 != gpu.spans[first].x1) {
        p.rectangle = false;
      }
      box_x0 = std::min(box_x0, i0);
      box_x1 = std::max(box_x1, i1);
    }
    if (first < 0) return p;
    box_y0 = first;
    box_y1 = row1;
    while (box_y1 > first && gpu.spans[box_y1 - 1].x0 >= gpu.spans[box_y1 - 1].x1) --box_y1;
  }
  if (box_x0 >= box_x1 || box_y0 >= box_y1) return p;

  // The texel coordinates are set relative to the box's top-left corner, which keeps them
  // small enough for the fixed point; degenerate quads (a texture squeezed far below
  // a pixel) are dropped rather than drawn wrong.
  const double b0 = m00 * box_x0 + m01 * box_y0 + o0;
  const double b1 = m10 * box_x0 + m11 * box_y0 + o1;
  for (double v : {m00, m01, m10, m11, b0, b1}) {
    if (!(std::fabs(v) < kFixedLimit)) return p;
  }
  p.transform = {{{to_fixed(m00), to_fixed(m01), to_fixed(b0)},
                  {to_fixed(m10), to_fixed(m11), to_fixed(b1)}}};
  p.box = {box_x0, box_y0, box_x1, box_y1};
  return p;
}

bool empty(const FrameRect &a) { return a.x0 >= a.x1 || a.y0 >= a.y1; }

FrameRect intersection(const FrameRect &a, const FrameRect &b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
          std::min(a.y1, b.y1)};
}

FrameRect bounds(const FrameRect &a, const FrameRect &b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
          std::max(a.y1, b.y1)};
}

long area(const FrameRect &a) { return empty(a) ? 0 : long{a.x1 - a.x0} * (a.y1 - a.y0); }

void clear_rect(const FrameRect &a) {
  for (int j = a.y0; j < a.y1; ++j) {
    std::fill(&gpu.frame[j * kWidth + a.x0], &gpu.frame[j * kWidth + a.x1], kOpaqueBlack);
  }
}

#if BROADSIDE_PIXMAN
pixman_image_t *alpha_mask(u8 alpha) {
  if (alpha == 255) return nullptr;
  if (!gpu.alpha_image[alpha]) {
    pixman_color_t c = {0, 0, 0, static_cast<uint16_t>(alpha * 257)};
    gpu.alpha_image[alpha] = pixman_image_create_solid_fill(&c);
  }
  return gpu.alpha_image[alpha];
}
#endif

// Source-over of the quad's texture onto the frame's part, sampled through the placement's
// map, times the draw's alpha or, when masked, times gpu.mask (a turned quad's coverage).
void composite(const DrawRecord &r, const Placement &p, const FrameRect &part, bool masked) {
  const GPU_Texture *t = r.texture;
  const int bw = part.x1 - part.x0, bh = part.y1 - part.y0;
  const int src_x = part.x0 - p.box.x0, src_y = part.y0 - p.box.y0;
#if BROADSIDE_PIXMAN
  if (!gpu.own_compositor) {
    const ComposeMap &m = p.transform;
    const pixman_transform_t transform = {{{m.m[0][0], m.m[0][1], m.m[0][2]},
                                           {m.m[1][0], m.m[1][1], m.m[1][2]},
                                           {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(t->image, &transform);
    if (masked) {
      pixman_image_composite32(PIXMAN_OP_OVER, t->image, gpu.mask_image, gpu.frame_image, src_x,
                               src_y, part.x0, part.y0, part.x0, part.y0, bw, bh);
    } else {
      pixman_image_composite32(PIXMAN_OP_OVER, t->image, alpha_mask(r.alpha), gpu.frame_image,
                               src_x, src_y, 0, 0, part.x0, part.y0, bw, bh);
    }
    return;
  }
#endif
  const ComposeImage image = {t->pixels.data(), static_cast<int>(t->width),
                              static_cast<int>(t->height), t->opaque};
  COMPOSE_Over(gpu.frame.data(), kWidth, part.x0, part.y0, bw, bh, image, p.transform, src_x,
               src_y, r.alpha, masked ? gpu.mask.data() : nullptr, kWidth);
}

// Compose the part of one quad that falls inside clip. Each pixel gets exactly the value a
// composition of the whole quad gives it: the texel map stays anchored at the quad's box.
void compose_quad(const DrawRecord &r, const Placement &p, const FrameRect &clip) {
  const FrameRect part = intersection(p.box, clip);
  if (empty(part)) return;
  const GPU_Texture *t = r.texture;
  // The clip starts black, unless this first quad paints all of it opaquely anyway.
  if (!gpu.cleared) {
    gpu.cleared = true;
    if (!(p.rectangle && area(part) == area(clip) && t->opaque && r.alpha == 255)) {
      clear_rect(clip);
    }
  }
  if (p.rectangle) {
    composite(r, p, part, false);
    return;
  }
  // A turned quad: its coverage, times the draw's alpha, becomes the mask.
  for (int j = part.y0; j < part.y1; ++j) {
    const Span &sp = gpu.spans[j];
    const int x0 = std::max(sp.x0, part.x0), x1 = std::min(sp.x1, part.x1);
    if (x0 < x1) std::memset(&gpu.mask[j * kWidth + x0], r.alpha, x1 - x0);
  }
  composite(r, p, part, true);
  for (int j = part.y0; j < part.y1; ++j) {
    std::memset(&gpu.mask[j * kWidth + part.x0], 0, part.x1 - part.x0);
  }
}

// Add a rectangle to the changed parts, keeping them disjoint: one that touches another is
// merged into it, and past a handful the two whose bounds grow least are merged.
constexpr size_t kMaxChanged = 8;

void add_changed(FrameRect a) {
  if (empty(a)) return;
  std::vector<FrameRect> &list = gpu.changed;
  for (;;) {
    bool merged = false;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!empty(intersection(list[i], a))) {
        a = bounds(list[i], a);
        list.erase(list.begin() + static_cast<long>(i));
        merged = true;
        break;
      }
    }
    if (merged) continue;
    if (list.size() < kMaxChanged) break;
    size_t best = 0;
    long growth = -1;
    for (size_t i = 0; i < list.size(); ++i) {
      const long g = area(bounds(list[i], a)) - area(list[i]) - area(a);
      if (growth < 0 || g < growth) best = i, growth = g;
    }
    a = bounds(list[best], a);
    list.erase(list.begin() + static_cast<long>(best));
  }
  list.push_back(a);
}

// Compose the new draw list where it differs from the one on screen: the pixels covered,
// before or after, by the draws between the lists' common start and common end. Every
// draw is composed again inside those parts, in order, so the frame equals a whole compose.
void compose() {
  const std::vector<DrawRecord> &now = gpu.drawing, &before = gpu.on_screen;
  size_t head = 0;
  const size_t shorter = std::min(now.size(), before.size());
  while (head < shorter && std::memcmp(&now[head], &before[head], sizeof(DrawRecord)) == 0) ++head;
  size_t tail = 0;
  while (tail < shorter - head &&
         std::memcmp(&now[now.size() - 1 - tail], &before[before.size() - 1 - tail],
                     sizeof(DrawRecord)) == 0) {
    ++tail;
  }

  // Each new draw's box is worked out once here and kept for the next frame's comparison;
  // the placement of a turned quad is worked out again when it is composed (its spans).
  gpu.next_boxes.clear();
  for (size_t i = 0; i < now.size(); ++i) {
    gpu.next_boxes.push_back(i < head ? gpu.boxes[i]
                             : i >= now.size() - tail
                                 ? gpu.boxes[before.size() - (now.size() - i)]
                                 : place_quad(now[i]).box);
  }
  gpu.changed.clear();
  for (size_t i = head; i < before.size() - tail; ++i) add_changed(gpu.boxes[i]);
  for (size_t i = head; i < now.size() - tail; ++i) add_changed(gpu.next_boxes[i]);
  long changed_area = 0;
  for (const FrameRect &a : gpu.changed) changed_area += area(a);
  // Past half the frame, one whole compose costs less than the parts.
  if (gpu.whole || changed_area * 2 > long{kWidth} * kHeight) {
    gpu.changed.assign(1, {0, 0, kWidth, kHeight});
  }

  for (const FrameRect &clip : gpu.changed) {
    gpu.cleared = false;
    for (size_t i = 0; i < now.size(); ++i) {
      if (empty(intersection(gpu.next_boxes[i], clip))) continue;
      compose_quad(now[i], place_quad(now[i]), clip);
    }
    if (!gpu.cleared) clear_rect(clip);
  }
  gpu.boxes.swap(gpu.next_boxes);
}

}  // namespace

// One pixel from the bytes R, G, B, A (straight alpha) to 0xAARRGGBB premultiplied: each
// colour times alpha / 255, rounded to nearest.
inline u32 premultiplied(u32 word) {
  u8 b[4];
  std::memcpy(b, &word, 4);
  const u32 a = b[3];
  auto mul = [a](u32 c) {
    const u32 x = c * a + 128;
    return (x + (x >> 8)) >> 8;
  };
  return (a << 24) | (mul(b[0]) << 16) | (mul(b[1]) << 8) | mul(b[2]);
}

// The same for a whole image, in place; true when every pixel is opaque. Four pixels at a
// time where the machine has SSE2: colours widened to 16 bits, multiplied by their alpha,
// rounded as above, red and blue swapped, alpha kept.
bool premultiply(u32 *px, size_t count) {
  u32 all = 0xffffffffu;
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128);
  const __m128i alpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i ones = _mm_set1_epi32(-1), red_blue = _mm_set1_epi32(0x00ff00ff);
  __m128i and_all = ones;
  for (; i + 4 <= count; i += 4) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i *>(px + i));
    and_all = _mm_and_si128(and_all, in);
    // Four opaque pixels only swap red and blue.
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(in, ones)) & 0x8888) == 0x8888) {
      const __m128i rb = _mm_and_si128(in, red_blue);
      const __m128i swapped = _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16));
      _mm_storeu_si128(reinterpret_cast<__m128i *>(px + i),
                       _mm_or_si128(_mm_andnot_si128(red_blue, in), swapped));
      continue;
    }
    __m128i out[2];
    for (int h = 0; h < 2; ++h) {
      const __m128i c = h ? _mm_unpackhi_epi8(in, zero) : _mm_unpacklo_epi8(in, zero);
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xff), 0xff);
      __m128i x = _mm_add_epi16(_mm_mullo_epi16(c, a), round);
      x = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
      x = _mm_or_si128(_mm_andnot_si128(alpha, x), _mm_and_si128(alpha, c));
      out[h] = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xc6), 0xc6);  // R G B A -> B G R A
    }
    _mm_storeu_si128(reinterpret_cast<__m128i *>(px + i), _mm_packus_epi16(out[0], out[1]));
  }
  u32 lanes[4];
  _mm_storeu_si128(reinterpret_cast<__m128i *>(lanes), and_all);
  all = lanes[0] & lanes[1] & lanes[2] & lanes[3];
#endif
  for (; i < count; ++i) {
    const u32 p = px[i];
    all &= p;
    // An opaque pixel's bytes R, G, B, 255 only trade places.
    u8 b[4];
    std::memcpy(b, &p, 4);
    px[i] = b[3] == 0xff ? (0xff000000u | (u32{b[0]} << 16) | (u32{b[1]} << 8) | b[2])
                         : premultiplied(p);
  }
  u8 b[4];
  std::memcpy(b, &all, 4);
  return b[3] == 0xff;
}

GPU_Texture *GPU_CreateTexture(u32 width, u32 height, std::vector<u32> &&rgba) {
  const size_t count = static_cast<size_t>(width) * height;
  if (width == 0 || height == 0 || width > GPU_MAX_TEXTURE_SIDE ||
      height > GPU_MAX_TEXTURE_SIDE || rgba.size() != count) {
    return nullptr;
  }
  GPU_Texture *t = new GPU_Texture;
  t->width = width;
  t->height = height;
  t->pixels = std::move(rgba);
  t->opaque = premultiply(t->pixels.data(), count);
#if BROADSIDE_PIXMAN
  t->image = pixman_image_create_bits(t->opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8,
                                      static_cast<int>(width), static_cast<int>(height),
                                      t->pixels.data(), static_cast<int>(width) * 4);
  pixman_image_set_filter(t->image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(t->image, PIXMAN_REPEAT_PAD);
#endif
  return t;
}

void GPU_Init(void) {
  ensure_ready();
  std::fill(gpu.frame.begin(), gpu.frame.end(), kOpaqueBlack);
  gpu.drawing.clear();
  gpu.on_screen.clear();
  gpu.boxes.clear();
}

void GPU_DrawQuad(const GPU_Texture *texture, const GPU_Quad *quad) {
  if (!texture || !quad) return;
  const GPU_Quad &q = *quad;
  if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.degrees) ||
      !std::isfinite(q.scale_x) || !std::isfinite(q.scale_y)) {
    return;
  }
  if (q.width == 0 || q.height == 0 || q.scale_x == 0 || q.scale_y == 0 || q.alpha == 0) return;
  ensure_ready();
  DrawRecord r{};
  r.texture = texture;
  r.x = bits_of(q.x);
  r.y = bits_of(q.y);
  r.degrees = bits_of(q.degrees);
  r.scale_x = bits_of(q.scale_x);
  r.scale_y = bits_of(q.scale_y);
  r.width = q.width;
  r.height = q.height;
  r.alpha = q.alpha;
  gpu.drawing.push_back(r);
}

void GPU_EndFrame(void) {
  ensure_ready();
  const bool changed = !same_draws(gpu.drawing, gpu.on_screen);
  if (changed) {
    compose();
    gpu.on_screen.swap(gpu.drawing);
    ++gpu.composed;
  } else {
    gpu.changed.clear();
  }
  gpu.drawing.clear();
  ++gpu.shown;
  BACKEND_ShowFrame(gpu.frame.data(), gpu.changed.data(), static_cast<int>(gpu.changed.size()));
}

void GPU_ComposeWhole(bool whole) { gpu.whole = whole; }

bool GPU_UseOwnCompositor(bool own) {
#if BROADSIDE_PIXMAN
  gpu.own_compositor = own;
  return true;
#else
  return own;
#endif
}

uint64_t GPU_FramesShown(void) { return gpu.shown; }

uint64_t GPU_FramesComposed(void) { return gpu.composed; }
