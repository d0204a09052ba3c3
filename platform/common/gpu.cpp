// The graphics processor stand-in: records each frame's quads and composes them with pixman.
#include "gpu.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "backend.h"

struct GPU_Texture {
  pixman_image_t *image;  // premultiplied; x8r8g8b8 when every texel is opaque
  bool opaque;
  u32 width;
  u32 height;
  std::unique_ptr<u32[]> pixels;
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
constexpr double kPi = 3.14159265358979323846;
// pixman's 16.16 fixed point holds magnitudes below 32768; keep a margin.
constexpr double kFixedLimit = 30000.0;

struct Gpu {
  bool ready;
  std::vector<u32> frame;
  pixman_image_t *frame_image;
  std::vector<DrawRecord> drawing;    // this frame's draws so far
  std::vector<DrawRecord> on_screen;  // the draws the frame buffer holds
  std::vector<Span> spans;            // per row of the frame, for the quad being composed
  std::vector<u8> mask;               // a8 coverage of a turned quad, frame-sized, kept zero
  pixman_image_t *mask_image;
  pixman_image_t *alpha_image[256];   // solid masks for per-draw alpha, made when first used
  bool cleared;                       // the frame being composed has been cleared
  uint64_t shown;
  uint64_t composed;
};

Gpu gpu;

void ensure_ready() {
  if (gpu.ready) return;
  gpu.ready = true;
  gpu.frame.assign(kWidth * kHeight, kOpaqueBlack);
  gpu.frame_image = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, gpu.frame.data(),
                                             kWidth * 4);
  gpu.mask.assign(kWidth * kHeight, 0);
  gpu.mask_image = pixman_image_create_bits(PIXMAN_a8, kWidth, kHeight,
                                            reinterpret_cast<uint32_t *>(gpu.mask.data()), kWidth);
  gpu.drawing.reserve(1024);
  gpu.on_screen.reserve(1024);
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

pixman_fixed_t to_fixed(double v) { return static_cast<pixman_fixed_t>(std::lround(v * 65536.0)); }

pixman_image_t *alpha_mask(u8 alpha) {
  if (alpha == 255) return nullptr;
  if (!gpu.alpha_image[alpha]) {
    pixman_color_t c = {0, 0, 0, static_cast<uint16_t>(alpha * 257)};
    gpu.alpha_image[alpha] = pixman_image_create_solid_fill(&c);
  }
  return gpu.alpha_image[alpha];
}

// Compose one quad over the frame. A frame pixel belongs to the quad when its centre maps
// into the texture (the texture's left and top edges included, right and bottom excluded);
// its colour is the texture sampled bilinearly at that point, edges clamped.
void compose_quad(const DrawRecord &r) {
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
  bool rectangle = true;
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
    if (!(min_y < kHeight && max_y > 0)) return;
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
        rectangle = false;
      }
      box_x0 = std::min(box_x0, i0);
      box_x1 = std::max(box_x1, i1);
    }
    if (first < 0) return;
    box_y0 = first;
    box_y1 = row1;
    while (box_y1 > first && gpu.spans[box_y1 - 1].x0 >= gpu.spans[box_y1 - 1].x1) --box_y1;
  }
  if (box_x0 >= box_x1 || box_y0 >= box_y1) return;

  // The texel coordinates are set relative to the composed box's top-left corner, which
  // keeps them small enough for pixman's fixed point; degenerate quads (a texture squeezed
  // far below a pixel) are dropped rather than drawn wrong.
  const double b0 = m00 * box_x0 + m01 * box_y0 + o0;
  const double b1 = m10 * box_x0 + m11 * box_y0 + o1;
  for (double v : {m00, m01, m10, m11, b0, b1}) {
    if (!(std::fabs(v) < kFixedLimit)) return;
  }
  pixman_transform_t xf = {{{to_fixed(m00), to_fixed(m01), to_fixed(b0)},
                            {to_fixed(m10), to_fixed(m11), to_fixed(b1)},
                            {0, 0, pixman_fixed_1}}};
  pixman_image_set_transform(t->image, &xf);

  const int bw = box_x1 - box_x0, bh = box_y1 - box_y0;
  // The frame starts black, unless this first quad paints every pixel opaquely anyway.
  if (!gpu.cleared) {
    gpu.cleared = true;
    if (!(rectangle && bw == kWidth && bh == kHeight && t->opaque && r.alpha == 255)) {
      std::fill(gpu.frame.begin(), gpu.frame.end(), kOpaqueBlack);
    }
  }
  if (rectangle) {
    pixman_image_composite32(PIXMAN_OP_OVER, t->image, alpha_mask(r.alpha), gpu.frame_image, 0,
                             0, 0, 0, box_x0, box_y0, bw, bh);
    return;
  }
  // A turned quad: its coverage, times the draw's alpha, becomes the mask.
  for (int j = box_y0; j < box_y1; ++j) {
    const Span &sp = gpu.spans[j];
    if (sp.x0 < sp.x1) std::memset(&gpu.mask[j * kWidth + sp.x0], r.alpha, sp.x1 - sp.x0);
  }
  pixman_image_composite32(PIXMAN_OP_OVER, t->image, gpu.mask_image, gpu.frame_image, 0, 0,
                           box_x0, box_y0, box_x0, box_y0, bw, bh);
  for (int j = box_y0; j < box_y1; ++j) {
    std::memset(&gpu.mask[j * kWidth + box_x0], 0, bw);
  }
}

void compose() {
  gpu.cleared = false;
  for (const DrawRecord &r : gpu.drawing) compose_quad(r);
  if (!gpu.cleared) std::fill(gpu.frame.begin(), gpu.frame.end(), kOpaqueBlack);
}

}  // namespace

GPU_Texture *GPU_CreateTexture(u32 width, u32 height, const u8 *rgba) {
  if (!rgba || width == 0 || height == 0 || width > GPU_MAX_TEXTURE_SIDE ||
      height > GPU_MAX_TEXTURE_SIDE) {
    return nullptr;
  }
  GPU_Texture *t = new GPU_Texture;
  t->width = width;
  t->height = height;
  const size_t count = static_cast<size_t>(width) * height;
  t->pixels.reset(new u32[count]);
  bool opaque = true;
  for (size_t i = 0; i < count; ++i) {
    const u8 *p = rgba + 4 * i;
    const u32 a = p[3];
    if (a == 255) {
      t->pixels[i] = 0xff000000u | (u32{p[0]} << 16) | (u32{p[1]} << 8) | p[2];
      continue;
    }
    opaque = false;
    // c * a / 255, rounded to nearest.
    auto mul = [a](u32 c) {
      const u32 x = c * a + 128;
      return (x + (x >> 8)) >> 8;
    };
    t->pixels[i] = (a << 24) | (mul(p[0]) << 16) | (mul(p[1]) << 8) | mul(p[2]);
  }
  t->opaque = opaque;
  t->image = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8,
                                      static_cast<int>(width), static_cast<int>(height),
                                      t->pixels.get(), static_cast<int>(width) * 4);
  pixman_image_set_filter(t->image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(t->image, PIXMAN_REPEAT_PAD);
  return t;
}

void GPU_Init(void) {
  ensure_ready();
  std::fill(gpu.frame.begin(), gpu.frame.end(), kOpaqueBlack);
  gpu.drawing.clear();
  gpu.on_screen.clear();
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
  }
  gpu.drawing.clear();
  ++gpu.shown;
  BACKEND_ShowFrame(gpu.frame.data(), changed);
}

uint64_t GPU_FramesShown(void) { return gpu.shown; }

uint64_t GPU_FramesComposed(void) { return gpu.composed; }
