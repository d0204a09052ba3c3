// The graphics processor stand-in: records each frame's draws and composes the frame where
// they differ from the frame before (quad_place.cpp places each draw, damage.cpp keeps the
// changed parts, compositor.cpp draws).
#include "gpu.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "backend.h"
#include "damage.h"
#include "gpu_texture.h"
#include "quad_place.h"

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

constexpr int kWidth = GPU_FRAME_WIDTH;
constexpr int kHeight = GPU_FRAME_HEIGHT;
constexpr u32 kOpaqueBlack = 0xff000000u;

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
  bool cleared;                       // the clip being composed has been cleared
  bool whole;                         // compose every changed frame whole (the reference)
  uint64_t shown;
  uint64_t composed;
};

Gpu gpu;

void ensure_ready() {
  if (gpu.ready) return;
  gpu.ready = true;
  gpu.frame.assign(kWidth * kHeight, kOpaqueBlack);
  gpu.mask.assign(kWidth * kHeight, 0);
  COMPOSITOR_Start(gpu.frame.data(), gpu.mask.data(), kWidth, kHeight);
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

QuadPlacement place(const DrawRecord &r) {
  const GPU_Quad q = {float_of(r.x),       float_of(r.y),       r.width, r.height,
                      float_of(r.degrees), float_of(r.scale_x), float_of(r.scale_y), r.alpha};
  const ComposeImage &t = r.texture->image;
  return QUAD_Place(q, static_cast<u32>(t.width), static_cast<u32>(t.height), &gpu.spans);
}

void clear_rect(const FrameRect &a) {
  for (int j = a.y0; j < a.y1; ++j) {
    std::fill(&gpu.frame[j * kWidth + a.x0], &gpu.frame[j * kWidth + a.x1], kOpaqueBlack);
  }
}

// Compose the part of one quad that falls inside clip. Each pixel gets exactly the value a
// composition of the whole quad gives it: the texel map stays anchored at the quad's box.
void compose_quad(const DrawRecord &r, const QuadPlacement &p, const FrameRect &clip) {
  const FrameRect part = DAMAGE_Intersection(p.box, clip);
  if (DAMAGE_Empty(part)) return;
  const GPU_Texture *t = r.texture;
  // The clip starts black, unless this first quad paints all of it opaquely anyway.
  if (!gpu.cleared) {
    gpu.cleared = true;
    if (!(p.rectangle && DAMAGE_Area(part) == DAMAGE_Area(clip) && t->image.opaque && r.alpha == 255)) {
      clear_rect(clip);
    }
  }
  const int src_x = part.x0 - p.box.x0, src_y = part.y0 - p.box.y0;
  if (p.rectangle) {
    COMPOSITOR_Over(t->image, t->view, p.transform, part, src_x, src_y, r.alpha, false);
    return;
  }
  // A turned quad: its coverage, times the draw's alpha, becomes the mask.
  for (int j = part.y0; j < part.y1; ++j) {
    const Span &sp = gpu.spans[j];
    const int x0 = std::max(sp.x0, part.x0), x1 = std::min(sp.x1, part.x1);
    if (x0 < x1) std::memset(&gpu.mask[j * kWidth + x0], r.alpha, x1 - x0);
  }
  COMPOSITOR_Over(t->image, t->view, p.transform, part, src_x, src_y, r.alpha, true);
  for (int j = part.y0; j < part.y1; ++j) {
    std::memset(&gpu.mask[j * kWidth + part.x0], 0, part.x1 - part.x0);
  }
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
                                 : place(now[i]).box);
  }
  gpu.changed.clear();
  for (size_t i = head; i < before.size() - tail; ++i) DAMAGE_Add(&gpu.changed, gpu.boxes[i]);
  for (size_t i = head; i < now.size() - tail; ++i) DAMAGE_Add(&gpu.changed, gpu.next_boxes[i]);
  long changed_area = 0;
  for (const FrameRect &a : gpu.changed) changed_area += DAMAGE_Area(a);
  // Past half the frame, one whole compose costs less than the parts.
  if (gpu.whole || changed_area * 2 > long{kWidth} * kHeight) {
    gpu.changed.assign(1, {0, 0, kWidth, kHeight});
  }

  for (const FrameRect &clip : gpu.changed) {
    gpu.cleared = false;
    for (size_t i = 0; i < now.size(); ++i) {
      if (DAMAGE_Empty(DAMAGE_Intersection(gpu.next_boxes[i], clip))) continue;
      compose_quad(now[i], place(now[i]), clip);
    }
    if (!gpu.cleared) clear_rect(clip);
  }
  gpu.boxes.swap(gpu.next_boxes);
}

}  // namespace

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

bool GPU_UseOwnCompositor(bool own) { return COMPOSITOR_UseOwn(own); }

uint64_t GPU_FramesShown(void) { return gpu.shown; }

uint64_t GPU_FramesComposed(void) { return gpu.composed; }
