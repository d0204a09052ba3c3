// The start-up cost of the built-in images: initstuff decoding all 53 into textures (target
// at most 20 ms), against libpng's own decode of the same 53 files in the same run; and
// initstuff again with the kit's own PNG decoder, the one the browser build has. Each
// initstuff runs in a process of its own, with the video started, as at the program's
// start: it decodes every image itself, into memory never touched before, and its textures
// (which live as long as the program) are gone before the next run.
#include <png.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "gfx.h"
#include "assets.h"
#include "png_load.h"
#include "textures.h"
#include "timing.h"

namespace {

const unsigned char *const kImages[53] = {
    pointer, board, over, fire, miss, boat, carrier_light, battleship_light, destroyer_light,
    submarine_light, patrol_light, carrier_boat, battleship_boat, destroyer_boat, submarine_boat,
    patrol_boat, youwin, youlose, ingamemenu, mainmenu, singleplayer_i, singleplayer_a,
    singleplayer_p, multiplayer_none, mainmenu_i, mainmenu_a, mainmenu_p, exitgame_p, exitgame_i,
    exitgame_a, check, sound_i, sound_a, c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, A, B, C, D, E, F,
    G, H, I, J};

// A PNG's length, found by walking its chunks to IEND.
size_t png_length(const unsigned char *p) {
  size_t pos = 8;
  for (;;) {
    size_t len = size_t(p[pos]) << 24 | size_t(p[pos + 1]) << 16 | size_t(p[pos + 2]) << 8 | p[pos + 3];
    bool end = std::memcmp(p + pos + 4, "IEND", 4) == 0;
    pos += 12 + len;
    if (end) return pos;
  }
}

// The reference: libpng's simplified API decoding every image to RGBA, nothing else.
size_t decode_all(const std::vector<size_t> &lengths, std::vector<std::vector<unsigned char>> &out) {
  size_t bytes = 0;
  for (int i = 0; i < 53; i++) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, kImages[i], lengths[i]);
    image.format = PNG_FORMAT_RGBA;
    out[i].resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, out[i].data(), 0, nullptr);
    bytes += out[i].size();
  }
  return bytes;
}

// One initstuff, timed in a child process; negative if the child failed.
double timed_initstuff(bool own_decoder) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    KIT_UseOwnPngDecoder(own_decoder);
    GFX_InitVideo();
    const double t0 = now_ms();
    initstuff();
    const double ms = now_ms() - t0;
    const bool sent = write(fds[1], &ms, sizeof ms) == static_cast<ssize_t>(sizeof ms);
    _exit(sent ? 0 : 1);
  }
  close(fds[1]);
  double ms = -1;
  if (pid < 0 || read(fds[0], &ms, sizeof ms) != static_cast<ssize_t>(sizeof ms)) ms = -1;
  close(fds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

}  // namespace

int main() {
  const int runs = 11;
  std::vector<size_t> lengths;
  size_t file_bytes = 0;
  for (const unsigned char *p : kImages) {
    lengths.push_back(png_length(p));
    file_bytes += lengths.back();
  }
  std::vector<std::vector<unsigned char>> pixels(53);
  size_t texture_bytes = decode_all(lengths, pixels);  // also warms the caches

  std::vector<double> load, reference;
  std::vector<double> own;
  for (int r = 0; r < runs; r++) {
    load.push_back(timed_initstuff(false));
    own.push_back(timed_initstuff(true));
    const double t0 = now_ms();
    decode_all(lengths, pixels);
    reference.push_back(now_ms() - t0);
    if (load.back() < 0 || own.back() < 0) {
      std::fprintf(stderr, "initstuff_bench: a timed run failed\n");
      return 1;
    }
  }
  double m = median(load), ref = median(reference);
  std::printf("images: 53, %zu bytes of PNG, %zu bytes of texture\n", file_bytes, texture_bytes);
  std::printf("initstuff: median %.2f ms over %d runs (first %.2f, min %.2f, max %.2f; target <= 20 ms)\n",
              m, runs, load[0], *std::min_element(load.begin(), load.end()),
              *std::max_element(load.begin(), load.end()));
  std::printf("reference, libpng decode of the same files: median %.2f ms\n", ref);
  std::printf("ratio initstuff / reference: %.2f\n", m / ref);
  std::printf("initstuff with the kit's own PNG decoder: median %.2f ms (min %.2f, max %.2f), "
              "%.2f x initstuff with libpng\n",
              median(own), *std::min_element(own.begin(), own.end()),
              *std::max_element(own.begin(), own.end()), median(own) / m);
  return 0;
}
