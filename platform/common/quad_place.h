// Where one quad lands on the frame: the pixels it covers and the map from them to texels.
// The graphics processor stand-in asks this of every draw, to find what changed and to
// compose it.
#pragma once
#include <vector>

#include "backend.h"
#include "compose.h"
#include "gpu.h"

// The pixels of one frame row that a quad covers: x0 <= x < x1.
struct Span {
  int x0, x1;
};

// A frame pixel belongs to the quad when its centre maps into the texture (the texture's
// left and top edges included, right and bottom excluded); its colour is the texture
// sampled bilinearly at that point, edges clamped.
struct QuadPlacement {
  FrameRect box;         // empty when the quad covers no pixel or cannot be drawn exactly
  bool rectangle;        // every row of box is covered whole; else spans holds each row's part
  ComposeMap transform;  // frame pixel relative to box's top-left -> texel
};

// The placement of quad over a texture of that size. spans holds one entry per frame row;
// for a quad that is not a rectangle on the frame, the entries of box's rows are set.
QuadPlacement QUAD_Place(const GPU_Quad &quad, u32 texture_width, u32 texture_height,
                         std::vector<Span> *spans);
