// The kit's own PNG decoder, over zlib's inflate: the same 8-bit RGBA pixels as the libpng
// path of png_load.cpp for every file that path accepts, and the same refusals.
#pragma once
#include <stddef.h>

#include <vector>

#include "types.h"

// Where the pixels go: given the image's size, a buffer of width * height * 4 bytes (R, G,
// B, A a pixel, rows packed, first row on top), or null to give up.
using PngPixels = u8 *(*)(void *context, u32 width, u32 height);

// Decodes the size bytes at data, signature included. The pixels are asked for once the
// header has been read and checked; false when the file is refused, possibly after asking.
bool PNG_DecodeRgba(const u8 *data, size_t size, PngPixels pixels, void *context);

// An image decoded into memory of its own, for pixels the program keeps as they are.
struct PngImage {
  std::vector<u8> rgba;
  u32 width = 0, height = 0;
};

// Decodes the size bytes at data into image; false when the file is refused.
bool PNG_DecodeImage(const u8 *data, size_t size, PngImage *image);
