// Looks at what a headless run left behind, from outside: every frame file in a folder is
// a whole 640x480 PNG, fully opaque; no half-written file is left; a WAV file's header
// agrees with its length. Prints "frames N wav M" (M: the WAV's length in video frames).
//
// usage: frame_files_check FOLDER [WAV]
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "headless.h"
#include "png_fixture.h"
#include "headless_audio.h"

namespace {

int fail(const std::string &what) {
  std::fprintf(stderr, "frame_files_check: %s\n", what.c_str());
  return 1;
}

uint32_t le32(const unsigned char *b) {
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return fail("usage: frame_files_check FOLDER [WAV]");
  DIR *dir = opendir(argv[1]);
  if (!dir) return fail(std::string("cannot open ") + argv[1]);
  std::vector<std::string> names;
  while (dirent *e = readdir(dir)) names.push_back(e->d_name);
  closedir(dir);
  int frames = 0;
  for (const std::string &name : names) {
    if (name == "." || name == "..") continue;
    if (name[0] == '.') return fail("left behind: " + name);
    if (name.rfind("frame-", 0) != 0) continue;
    std::vector<u32> pixels;
    int w = 0, h = 0;
    const std::string path = std::string(argv[1]) + "/" + name;
    if (!ReadPngFile(path.c_str(), &pixels, &w, &h)) return fail(name + " is not a whole PNG");
    if (w != GPU_FRAME_WIDTH || h != GPU_FRAME_HEIGHT) return fail(name + " is not 640x480");
    for (const u32 p : pixels) {
      if (p >> 24 != 0xff) return fail(name + " is not fully opaque");
    }
    ++frames;
  }
  long wav_frames = -1;
  if (argc > 2) {
    FILE *f = std::fopen(argv[2], "rb");
    if (!f) return fail(std::string("no WAV file ") + argv[2]);
    std::vector<unsigned char> b(44);
    const size_t got = std::fread(b.data(), 1, 44, f);
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    if (got != 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVEfmt ", 8) ||
        std::memcmp(b.data() + 36, "data", 4)) {
      return fail("the WAV header is not whole");
    }
    const uint32_t bytes_per_frame = HEADLESS_AUDIO_FRAMES_PER_FRAME * 4;
    if (le32(&b[4]) != static_cast<uint32_t>(size - 8) || le32(&b[40]) != static_cast<uint32_t>(size - 44) ||
        (size - 44) % bytes_per_frame != 0) {
      return fail("the WAV header says " + std::to_string(le32(&b[40])) + " bytes of sound, the file holds " +
                  std::to_string(size - 44));
    }
    wav_frames = (size - 44) / bytes_per_frame;
  }
  std::printf("frames %d wav %ld\n", frames, wav_frames);
  return 0;
}
