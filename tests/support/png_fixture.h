// Test images for the test programs: PNG files made in memory or read from disk, and frame
// pixels to compare with.
#pragma once
#include <png.h>

#include <cstring>
#include <vector>

#include "types.h"

// Encode width x height pixels given in the png_image format (PNG_FORMAT_RGBA and so on).
inline std::vector<u8> EncodePng(int width, int height, png_uint_32 format,
                                 const std::vector<u8> &pixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = format;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::vector<u8> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr)) {
    png.clear();
  }
  png.resize(size);
  return png;
}

// Read a PNG file (a frame file of the headless backend, a golden frame, any 8-bit PNG) as
// 0xAARRGGBB pixels; false if it cannot be read.
inline bool ReadPngFile(const char *path, std::vector<u32> *pixels, int *width, int *height) {
  if (!path || !pixels) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_BGRA;
  pixels->assign(static_cast<size_t>(image.width) * image.height, 0);
  if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) {
    png_image_free(&image);
    pixels->clear();
    return false;
  }
  if (width) *width = static_cast<int>(image.width);
  if (height) *height = static_cast<int>(image.height);
  return true;
}

// An RGBA image of one colour.
inline std::vector<u8> SolidRgba(int width, int height, u8 r, u8 g, u8 b, u8 a) {
  std::vector<u8> px(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
  }
  return px;
}

inline u32 Argb(u8 r, u8 g, u8 b) { return 0xff000000u | (r << 16) | (g << 8) | b; }
inline int Red(u32 p) { return (p >> 16) & 0xff; }
inline int Green(u32 p) { return (p >> 8) & 0xff; }
inline int Blue(u32 p) { return p & 0xff; }
