// PNG files of finished frames, for golden-frame tests and for looking at a scripted run.
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include "headless.h"

namespace {

const int kLevel = 1;
const int kFilter = PNG_FILTER_NONE;

void append(png_structp png, png_bytep data, size_t n) {
  std::vector<u8> *out = static_cast<std::vector<u8> *>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

void no_flush(png_structp) {}

// Everything that must survive a longjmp out of libpng lives in the caller's frame or
// behind these pointers.
bool encode(png_structp png, png_infop info, const u32 *pixels, int width, int height,
            std::vector<u8> *out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, append, no_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Frames are written for tests and by request, many per run: zlib's fastest level and
  // one simple filter for every row keep a 640x480 frame to a few milliseconds, and the
  // same pixels always give the same bytes.
  png_set_compression_level(png, kLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilter);
  png_write_info(png, info);
  // 0xAARRGGBB words are B, G, R, A bytes in memory on the little-endian hosts we run on.
  png_set_bgr(png);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, reinterpret_cast<png_const_bytep>(pixels + static_cast<size_t>(y) * width));
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool HEADLESS_EncodePng(const u32 *pixels, int width, int height, std::vector<u8> *png) {
  if (!pixels || !png || width <= 0 || height <= 0) return false;
  png->clear();
  png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!p) return false;
  png_infop info = png_create_info_struct(p);
  const bool ok = info && encode(p, info, pixels, width, height, png);
  png_destroy_write_struct(&p, info ? &info : nullptr);
  if (!ok) png->clear();
  return ok;
}

// Write bytes as the file path; false with errno set, nothing left behind, on failure.
static bool write_whole_file(const std::string &path, const std::vector<u8> &bytes) {
  // The temporary name sits beside the final one (same folder, so the rename is atomic)
  // and starts with a dot, so listing frame-*.png never shows a half-written file.
  const size_t slash = path.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  const std::string temp = path.substr(0, base) + "." + path.substr(base) + ".part";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  int saved = done == bytes.size() ? 0 : (errno ? errno : EIO);
  if (close(fd) != 0 && !saved) saved = errno;
  if (!saved && rename(temp.c_str(), path.c_str()) != 0) saved = errno;
  if (saved) {
    unlink(temp.c_str());
    errno = saved;
    return false;
  }
  return true;
}

bool HEADLESS_WritePng(const char *path, const u32 *pixels) {
  std::vector<u8> png;
  if (!path || !HEADLESS_EncodePng(pixels, GPU_FRAME_WIDTH, GPU_FRAME_HEIGHT, &png)) {
    errno = EINVAL;
    return false;
  }
  return write_whole_file(path, png);
}
