// The 2D kit: textures decoded from PNG files, drawn as quads by the graphics processor
// stand-in, one frame at a time.
#include "gfx.h"

#include <unordered_set>
#include <vector>

#include "gpu.h"
#include "png_load.h"

namespace {

// What a texture handle points at. A texture that failed to load has no GPU texture and
// draws nothing.
struct KitTexture {
  const GPU_Texture *gpu;
  std::vector<u8> png;  // a copy of the file, until it is decoded
};

struct Kit {
  // Every handle the kit gave out, so a draw with anything else (null, a PNG's own bytes
  // passed by mistake) draws nothing instead of reading foreign memory.
  std::unordered_set<const u8 *> handles;
  // Textures loaded before the video started, in load order. Their files are decoded
  // after the first frame is shown, so that it appears without waiting for them; the few
  // that the first frame draws are decoded when drawn.
  std::vector<KitTexture *> waiting;
  bool video_started;
};

// Textures live until the program ends, so the kit's state is never torn down.
Kit &kit() {
  static Kit *k = new Kit{};
  return *k;
}

void decode(KitTexture *t, const u8 *png, size_t size) {
  KitTexels texels;
  if (KIT_DecodePngWords(png, size, &texels)) {
    t->gpu = GPU_CreateTexture(texels.width, texels.height, std::move(texels.pixels));
  }
}

void decode_waiting(KitTexture *t) {
  decode(t, t->png.data(), t->png.size());
  std::vector<u8>().swap(t->png);
}

}  // namespace

void GFX_InitVideo(void) {
  GPU_Init();
  kit().video_started = true;
}

u8 *GFX_LoadTextureSized(const u8 *png, size_t size) {
  Kit &k = kit();
  KitTexture *texture = new KitTexture{nullptr, {}};
  u8 *handle = reinterpret_cast<u8 *>(texture);
  k.handles.insert(handle);
  if (!png || size == 0) return handle;
  if (k.video_started) {
    decode(texture, png, size);
  } else {
    // The caller may free its buffer once this returns: keep a copy until it is decoded.
    texture->png.assign(png, png + size);
    k.waiting.push_back(texture);
  }
  return handle;
}

u8 *GFX_LoadTexture(const u8 my_png[]) {
  // The game's own images: the file's chunk lengths say where it ends.
  return GFX_LoadTextureSized(my_png, KIT_PngLength(my_png));
}

void GFX_DrawImg(f32 xpos, f32 ypos, u16 width, u16 height, const u8 data[], float degrees,
                    float scaleX, f32 scaleY, u8 alpha) {
  Kit &k = kit();
  if (!data || k.handles.count(data) == 0) return;
  KitTexture *texture = reinterpret_cast<KitTexture *>(const_cast<u8 *>(data));
  // Drawn before its turn to be decoded (in the first frame, or by a tool before the video
  // started): decode it now.
  if (!texture->png.empty()) decode_waiting(texture);
  if (!texture->gpu) return;
  const GPU_Quad quad = {xpos, ypos, width, height, degrees, scaleX, scaleY, alpha};
  GPU_DrawQuad(texture->gpu, &quad);
}

void GFX_Render(void) {
  GPU_EndFrame();
  // The first frame is out: decode the rest now, before the next frame can draw them.
  Kit &k = kit();
  if (k.video_started && !k.waiting.empty()) {
    for (KitTexture *t : k.waiting) {
      if (!t->png.empty()) decode_waiting(t);
    }
    std::vector<KitTexture *>().swap(k.waiting);
  }
}
