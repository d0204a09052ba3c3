// The graphics processor stand-in: owns the 640x480 frame and composes textured quads into it.
#pragma once
#include <stdint.h>

#include <vector>

#include "types.h"

#define GPU_FRAME_WIDTH 640
#define GPU_FRAME_HEIGHT 480
// The largest texture side the stand-in accepts.
#define GPU_MAX_TEXTURE_SIDE 4096

// A texture owned by the stand-in; it lives until the program ends.
struct GPU_Texture;

// One quad as the 2D kit describes it: the texture's top-left corner at (x, y) when
// unscaled and unturned, width x height screen pixels (the whole texture is stretched over
// them), scaled and then turned clockwise by degrees about (x + width/2, y + height/2) with
// integer halves, texel alpha multiplied by alpha/255.
struct GPU_Quad {
  f32 x;
  f32 y;
  u16 width;
  u16 height;
  f32 degrees;
  f32 scale_x;
  f32 scale_y;
  u8 alpha;
};

// The 2D kit, when it loads a texture: a new texture made in place from width x height
// straight-alpha pixels, each a word holding the bytes R, G, B, A in memory order (rows
// packed, first row on top). Null when a side is 0 or larger than GPU_MAX_TEXTURE_SIDE,
// or rgba does not hold width x height pixels.
GPU_Texture *GPU_CreateTexture(u32 width, u32 height, std::vector<u32> &&rgba);

// The 2D kit, at start-up: set up the frame, cleared to opaque black.
void GPU_Init(void);

// The 2D kit, per draw: add the quad to this frame's draw list, above everything drawn so
// far. A null texture, a non-finite value, a zero size, scale or alpha draws nothing.
void GPU_DrawQuad(const GPU_Texture *texture, const GPU_Quad *quad);

// The 2D kit, once per frame: compose the draw list unless it equals the frame already on
// screen, hand the frame to the backend to show (the desktop waits there for the next 1/60 s
// tick), and start the next frame with an empty draw list over opaque black.
void GPU_EndFrame(void);

// Tests and benchmarks: compose every changed frame whole (true) instead of only the parts
// where its draws differ from the frame before (false, the default). Both give the same
// pixels; the whole compose is the reference.
void GPU_ComposeWhole(bool whole);

// Tests and benchmarks: compose with the built-in compositor (true) or with pixman (false, the
// default where the build has pixman; the browser's has only the built-in one). Both give the
// same pixels. False when the build cannot compose the way asked.
bool GPU_UseOwnCompositor(bool own);

// Tests and tools: frames ended since start, and how many of them had to be composed.
uint64_t GPU_FramesShown(void);
uint64_t GPU_FramesComposed(void);
