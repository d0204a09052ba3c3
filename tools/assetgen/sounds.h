// The game's five sound clips: synthesis and Ogg Vorbis encoding to an exact byte size.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct ClipEntry {
  std::string name;
  int rate;          // samples per second
  double seconds;    // length
  size_t bytes;      // exact size of the encoded file
  std::vector<float> (*synth)(int rate, size_t samples);
};

const std::vector<ClipEntry> &clip_catalogue();

// Mono samples in -1..1 as one Ogg Vorbis I stream of exactly `bytes` bytes: encoded at the
// highest quality that fits, then brought to the size by a padding comment.
std::vector<uint8_t> encode_clip(const std::vector<float> &samples, int rate, size_t bytes,
                                 const std::string &title);

// Synthesises, encodes and writes every clip as <dir>/<name>.ogg.
void write_sounds(const std::string &dir);

}  // namespace gen
