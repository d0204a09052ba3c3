// The graphics processor stand-in's textures, as the compositor reads them.
#pragma once
#include <vector>

#include "compose.h"
#include "compositor.h"
#include "gpu.h"

struct GPU_Texture {
  std::vector<u32> pixels;  // premultiplied 0xAARRGGBB
  ComposeImage image;       // over pixels
  CompositorImage *view;    // the compositor's view of them
};
