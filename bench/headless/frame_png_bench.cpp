// How long the headless backend takes to encode one 640x480 game frame as PNG and to write
// it as a frame file (encode, write under a temporary name, rename), against libpng's
// simplified writer with its default settings, measured in the same run on the same
// frames. Wall time (median) and the process's CPU time per frame, with the file size.
#include <png.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "headless.h"
#include "png_fixture.h"
#include "timing.h"

namespace {

double cpu_ms() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

size_t reference_encode(const u32 *pixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = GPU_FRAME_WIDTH;
  image.height = GPU_FRAME_HEIGHT;
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr);
  std::vector<u8> png(size);
  png_image_write_to_memory(&image, png.data(), &size, 0, pixels, 0, nullptr);
  return size;
}

template <typename F>
void measure(const char *what, const char *frame, int runs, F f) {
  std::vector<double> wall;
  size_t bytes = 0;
  const double cpu0 = cpu_ms();
  for (int i = 0; i < runs; ++i) {
    const double t0 = now_ms();
    bytes = f();
    wall.push_back(now_ms() - t0);
  }
  const double cpu = (cpu_ms() - cpu0) / runs;
  std::printf("%-16s %-22s median %6.2f ms  cpu %6.2f ms  %7zu bytes\n", frame, what,
              median(wall), cpu, bytes);
}

}  // namespace

int main() {
  const char *frames[] = {"menu-hover", "placement", "battle", "ingame-menu"};
  const char *tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : P_tmpdir) + "/frame-png-bench-XXXXXX";
  if (!mkdtemp(dir.data())) return 1;
  const int runs = 40;
  for (const char *name : frames) {
    std::vector<u32> pixels;
    int w = 0, h = 0;
    const std::string path = std::string(GOLDEN_DIR) + "/" + name + ".png";
    if (!ReadPngFile(path.c_str(), &pixels, &w, &h) || w != 640 || h != 480) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 1;
    }
    const std::string out = dir + "/frame.png";
    measure("reference encode", name, runs, [&] { return reference_encode(pixels.data()); });
    measure("encode", name, runs, [&] {
      std::vector<u8> png;
      HEADLESS_EncodePng(pixels.data(), w, h, &png);
      return png.size();
    });
    measure("encode and write", name, runs, [&] {
      HEADLESS_WritePng(out.c_str(), pixels.data());
      return size_t{0};
    });
    unlink(out.c_str());
  }
  rmdir(dir.c_str());
  return 0;
}
