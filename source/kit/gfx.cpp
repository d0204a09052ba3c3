// The 2D kit: textures decoded from PNG files, drawn as quads by the graphics processor
// stand-in, one frame at a time.
#include "gfx.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "gpu.h"
#include "png_load.h"
#include "sys.h"

namespace {

// What a texture handle points at. A texture that failed to load has no GPU texture and
// draws nothing.
struct KitTexture {
  const GPU_Texture *gpu;
  // Until it is decoded: a copy of its file, or where the program's own file will be when
  // it is not in memory yet.
  const u8 *file;
  std::vector<u8> copy;
};

struct Kit {
  // Every handle the kit gave out, so a draw with anything else (null, a PNG's own bytes
  // passed by mistake) draws nothing instead of reading foreign memory. Sorted: a game
  // loads a few dozen textures, and a sorted list is less code than a hash set (the
  // browser's download).
  std::vector<const u8 *> handles;
  // Textures not decoded yet, in load order. Their files are decoded after the first
  // frame is shown, so that it appears without waiting for them, or as soon as they are in
  // memory, whichever is later; the few that the first frame draws are decoded when drawn.
  std::vector<KitTexture *> waiting;
  bool video_started;
  bool first_frame_shown;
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

bool waits(const KitTexture *t) { return t->file || !t->copy.empty(); }

// Decodes a waiting texture whose bytes are here; false when they are not yet.
bool decode_waiting(KitTexture *t) {
  if (t->file) {
    if (!SYS_BytesHere(t->file)) return false;
    decode(t, t->file, KIT_PngLength(t->file));
    t->file = nullptr;
  } else {
    decode(t, t->copy.data(), t->copy.size());
    std::vector<u8>().swap(t->copy);
  }
  return true;
}

}  // namespace

void GFX_InitVideo(void) {
  GPU_Init();
  kit().video_started = true;
}

static u8 *new_handle(KitTexture *texture) {
  u8 *handle = reinterpret_cast<u8 *>(texture);
  std::vector<const u8 *> &handles = kit().handles;
  handles.insert(std::upper_bound(handles.begin(), handles.end(), handle, std::less<>()),
                 handle);
  return handle;
}

u8 *GFX_LoadTextureSized(const u8 *png, size_t size) {
  Kit &k = kit();
  KitTexture *texture = new KitTexture{nullptr, nullptr, {}};
  u8 *handle = new_handle(texture);
  if (!png || size == 0) return handle;
  if (k.video_started) {
    decode(texture, png, size);
  } else {
    // The caller may free its buffer once this returns: keep a copy until it is decoded.
    texture->copy.assign(png, png + size);
    k.waiting.push_back(texture);
  }
  return handle;
}

u8 *GFX_LoadTexture(const u8 my_png[]) {
  // The game's own images: the file's chunk lengths say where it ends.
  if (!my_png || SYS_BytesHere(my_png)) return GFX_LoadTextureSized(my_png, KIT_PngLength(my_png));
  // A file of the program's that arrives after start-up, into memory that lives as long as
  // the program: the kit keeps where it will be.
  KitTexture *texture = new KitTexture{nullptr, my_png, {}};
  kit().waiting.push_back(texture);
  return new_handle(texture);
}

void GFX_DrawImg(f32 xpos, f32 ypos, u16 width, u16 height, const u8 data[], float degrees,
                    float scaleX, f32 scaleY, u8 alpha) {
  Kit &k = kit();
  if (!data || !std::binary_search(k.handles.begin(), k.handles.end(), data, std::less<>())) {
    return;
  }
  KitTexture *texture = reinterpret_cast<KitTexture *>(const_cast<u8 *>(data));
  // Drawn before its turn to be decoded (in the first frame, or by a tool before the video
  // started): decode it now. One whose bytes are not here yet draws nothing; the browser's
  // page runs no frame that could draw it before it has arrived.
  if (waits(texture)) decode_waiting(texture);
  if (!texture->gpu) return;
  const GPU_Quad quad = {xpos, ypos, width, height, degrees, scaleX, scaleY, alpha};
  GPU_DrawQuad(texture->gpu, &quad);
}

void GFX_Render(void) {
  GPU_EndFrame();
  // The first frame is out: decode the rest now, before the next frame can draw them.
  Kit &k = kit();
  if (k.video_started) k.first_frame_shown = true;
  GFX_DecodeArrived();
}

void GFX_DecodeArrived(void) {
  Kit &k = kit();
  if (!k.first_frame_shown || k.waiting.empty()) return;
  std::vector<KitTexture *> still;
  for (KitTexture *t : k.waiting) {
    if (waits(t) && !decode_waiting(t)) still.push_back(t);
  }
  k.waiting.swap(still);
}
