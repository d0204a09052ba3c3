// PNG files of finished frames, for golden-frame tests and for looking at a scripted run.
#include <png.h>

#include <cstdio>
#include <cstring>

#include "headless.h"

bool HEADLESS_EncodePng(const u32 *pixels, int width, int height, std::vector<u8> *png) {
  if (!pixels || !png || width <= 0 || height <= 0) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  // 0xAARRGGBB words are B, G, R, A bytes in memory on the little-endian hosts we run on.
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) return false;
  png->resize(size);
  const bool ok = png_image_write_to_memory(&image, png->data(), &size, 0, pixels, 0, nullptr);
  png->resize(ok ? size : 0);
  return ok;
}

bool HEADLESS_WritePng(const char *path, const u32 *pixels) {
  std::vector<u8> png;
  if (!path || !HEADLESS_EncodePng(pixels, HEADLESS_FRAME_WIDTH, HEADLESS_FRAME_HEIGHT, &png)) {
    return false;
  }
  FILE *f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  return std::fclose(f) == 0 && ok;
}

bool HEADLESS_ReadPng(const char *path, std::vector<u32> *pixels, int *width, int *height) {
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
