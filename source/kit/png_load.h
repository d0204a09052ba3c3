// The 2D kit's PNG loader: whole PNG files held in memory, decoded to 8-bit RGBA.
#pragma once
#include <stddef.h>

#include <vector>

#include "types.h"

// A decoded image: width x height pixels of R, G, B, A bytes, rows packed, first row on top.
struct KitImage {
  u32 width = 0;
  u32 height = 0;
  std::vector<u8> rgba;
};

// Decode the PNG file in the size bytes at data. Any colour type and bit depth is accepted;
// an image without alpha gets 255. False (and an empty image) for a buffer that is not a
// whole, valid PNG, or one wider or taller than GPU_MAX_TEXTURE_SIDE.
bool KIT_DecodePng(const u8 *data, size_t size, KitImage *image);

// The same, one 32-bit word a pixel holding its bytes R, G, B, A in memory order: the
// buffer a texture is made from in place, without a copy.
struct KitTexels {
  u32 width = 0;
  u32 height = 0;
  std::vector<u32> pixels;
};
bool KIT_DecodePngWords(const u8 *data, size_t size, KitTexels *texels);

// Tests and benchmarks: decode with the kit's own decoder (true) or with libpng (false, the
// default where the build has libpng; the browser's has only the kit's own). Both give the
// same pixels and refuse the same files. False when the build cannot decode the way asked.
bool KIT_UseOwnPngDecoder(bool own);

// The length of the PNG file that starts at data, for callers that hold no length: the
// signature is compared byte by byte, so reading stops at the first byte that differs;
// past it, only chunk headers are read, as far as the file's own chunk lengths lead, up
// to the IEND chunk. 0 when the bytes do not have a PNG file's shape. The buffer must hold
// as many bytes as the file says it has.
size_t KIT_PngLength(const u8 *data);
