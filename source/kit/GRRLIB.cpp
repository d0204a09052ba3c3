// The 2D kit: textures decoded from PNG files, drawn as quads by the graphics processor
// stand-in, one frame at a time.
#include "GRRLIB.h"

#include <unordered_set>

#include "gpu.h"
#include "png_load.h"

namespace {

// What a texture handle points at. A texture that failed to load has no GPU texture and
// draws nothing.
struct KitTexture {
  const GPU_Texture *gpu;
};

// Every handle the kit gave out, so a draw with anything else (null, a PNG's own bytes
// passed by mistake) draws nothing instead of reading foreign memory. Textures live until
// the program ends, so the set is never torn down.
std::unordered_set<const u8 *> &handles() {
  static std::unordered_set<const u8 *> *set = new std::unordered_set<const u8 *>;
  return *set;
}

}  // namespace

void GRRLIB_InitVideo(void) { GPU_Init(); }

u8 *GRRLIB_LoadTexture(const u8 my_png[]) {
  KitImage image;
  const GPU_Texture *gpu = nullptr;
  if (KIT_DecodePngUnsized(my_png, &image)) {
    gpu = GPU_CreateTexture(image.width, image.height, image.rgba.data());
  }
  KitTexture *texture = new KitTexture{gpu};
  u8 *handle = reinterpret_cast<u8 *>(texture);
  handles().insert(handle);
  return handle;
}

void GRRLIB_DrawImg(f32 xpos, f32 ypos, u16 width, u16 height, const u8 data[], float degrees,
                    float scaleX, f32 scaleY, u8 alpha) {
  if (!data || handles().count(data) == 0) return;
  const KitTexture *texture = reinterpret_cast<const KitTexture *>(data);
  if (!texture->gpu) return;
  const GPU_Quad quad = {xpos, ypos, width, height, degrees, scaleX, scaleY, alpha};
  GPU_DrawQuad(texture->gpu, &quad);
}

void GRRLIB_Render(void) { GPU_EndFrame(); }
