// The frame compositor of the builds without pixman: source-over of one premultiplied image,
// bilinearly sampled through an affine map with clamped edges, giving pixman's pixels bit for bit.
#pragma once
#include <stdint.h>

#include "types.h"

// A premultiplied image, 0xAARRGGBB (each colour at most its alpha), rows packed. opaque: every pixel's alpha is 255 (pixman
// would see it as x8r8g8b8).
struct ComposeImage {
  const u32 *pixels;
  int width;
  int height;
  bool opaque;
};

// Destination pixel -> texel in 16.16 fixed point, as pixman's affine transform: the pixel
// (x, y) of the composed area, counted from (src_x, src_y) at its top-left corner, samples the
// image at m * (x + 0.5, y + 0.5, 1), texel centres at half-integers.
struct ComposeMap {
  int32_t m[2][3];
};

// The frame's width x height pixels at (x0, y0) of a premultiplied 0xAARRGGBB frame with
// stride pixels a row (each colour at most its alpha, which composing keeps): each gets
// the image sampled as the map says (bilinear, 7-bit weights, edges clamped), times the mask's
// byte for that frame pixel when mask is given (a frame-sized a8 plane, mask_stride bytes a
// row), else times alpha/255, then composed over it. Exactly what pixman_image_composite32
// with PIXMAN_OP_OVER, PIXMAN_FILTER_BILINEAR and PIXMAN_REPEAT_PAD gives for the same map.
void COMPOSE_Over(u32 *frame, int stride, int x0, int y0, int width, int height,
                  const ComposeImage &image, const ComposeMap &map, int src_x, int src_y,
                  u8 alpha, const u8 *mask, int mask_stride);
