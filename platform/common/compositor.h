// Source-over of a texture onto the frame. Which compositor does it (pixman where the build
// has it, else compose.cpp's, which gives the same pixels) is known here alone.
#pragma once
#include "backend.h"
#include "compose.h"

// The compositor's own view of an image's pixels, if it needs one.
struct CompositorImage;

// The stand-in, once: the frame (width x height pixels, premultiplied 0xAARRGGBB, rows
// packed) and the a8 mask plane of the same size that the compositor works on.
void COMPOSITOR_Start(u32 *frame, u8 *mask, int width, int height);
// GPU_CreateTexture, once per texture: the compositor's view of its pixels (which stay
// where they are until the program ends), or null.
CompositorImage *COMPOSITOR_Image(const ComposeImage &pixels);
// The frame's part gets the image sampled through map (pixel (src_x, src_y) of the map at
// part's top-left corner) composed over it, times the mask plane when masked, else times
// alpha/255. view is what COMPOSITOR_Image gave for the image.
void COMPOSITOR_Over(const ComposeImage &image, CompositorImage *view, const ComposeMap &map,
                     const FrameRect &part, int src_x, int src_y, u8 alpha, bool masked);
// GPU_UseOwnCompositor: compose with compose.cpp (true) or pixman (false); false when the
// build cannot compose the way asked.
bool COMPOSITOR_UseOwn(bool own);
