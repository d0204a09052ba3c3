// Source-over of a texture onto the frame, with pixman or, in builds without it (the
// browser's, where it would be a large part of the download), with compose.cpp, which
// gives the same pixels.
#include "compositor.h"

#if BROADSIDE_PIXMAN
#include <pixman.h>

struct CompositorImage {
  pixman_image_t *image;  // x8r8g8b8 when every texel is opaque
};
#endif

static struct {
  u32 *frame;
  u8 *mask;
  int width;  // pixels a row of both
  bool own;  // compose with compose.cpp even where pixman is built in
#if BROADSIDE_PIXMAN
  pixman_image_t *frame_image;
  pixman_image_t *mask_image;
  pixman_image_t *alpha_image[256];  // solid masks for per-draw alpha, made when first used
#endif
} comp;

void COMPOSITOR_Start(u32 *frame, u8 *mask, int width, int height) {
  comp.frame = frame;
  comp.mask = mask;
  comp.width = width;
#if BROADSIDE_PIXMAN
  comp.frame_image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, frame, width * 4);
  comp.mask_image = pixman_image_create_bits(PIXMAN_a8, width, height,
                                             reinterpret_cast<uint32_t *>(mask), width);
#else
  (void)height;
#endif
}

CompositorImage *COMPOSITOR_Image(const ComposeImage &t) {
#if BROADSIDE_PIXMAN
  CompositorImage *c = new CompositorImage;
  c->image = pixman_image_create_bits(t.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, t.width,
                                      t.height, const_cast<u32 *>(t.pixels), t.width * 4);
  pixman_image_set_filter(c->image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(c->image, PIXMAN_REPEAT_PAD);
  return c;
#else
  (void)t;
  return nullptr;
#endif
}

#if BROADSIDE_PIXMAN
static pixman_image_t *alpha_mask(u8 alpha) {
  if (alpha == 255) return nullptr;
  if (!comp.alpha_image[alpha]) {
    pixman_color_t c = {0, 0, 0, static_cast<uint16_t>(alpha * 257)};
    comp.alpha_image[alpha] = pixman_image_create_solid_fill(&c);
  }
  return comp.alpha_image[alpha];
}
#endif

void COMPOSITOR_Over(const ComposeImage &image, CompositorImage *view, const ComposeMap &map,
                     const FrameRect &part, int src_x, int src_y, u8 alpha, bool masked) {
  const int bw = part.x1 - part.x0, bh = part.y1 - part.y0;
#if BROADSIDE_PIXMAN
  if (!comp.own) {
    const pixman_transform_t transform = {{{map.m[0][0], map.m[0][1], map.m[0][2]},
                                           {map.m[1][0], map.m[1][1], map.m[1][2]},
                                           {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(view->image, &transform);
    if (masked) {
      pixman_image_composite32(PIXMAN_OP_OVER, view->image, comp.mask_image, comp.frame_image,
                               src_x, src_y, part.x0, part.y0, part.x0, part.y0, bw, bh);
    } else {
      pixman_image_composite32(PIXMAN_OP_OVER, view->image, alpha_mask(alpha),
                               comp.frame_image, src_x, src_y, 0, 0, part.x0, part.y0, bw, bh);
    }
    return;
  }
#endif
  (void)view;
  COMPOSE_Over(comp.frame, comp.width, part.x0, part.y0, bw, bh, image, map, src_x, src_y, alpha,
               masked ? comp.mask : nullptr, comp.width);
}

bool COMPOSITOR_UseOwn(bool own) {
#if BROADSIDE_PIXMAN
  comp.own = own;
  return true;
#else
  return own;
#endif
}
