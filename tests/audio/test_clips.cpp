// Loading the clips that make_test_clips wrote at build time.
#include "test_clips.h"

#include <fstream>
#include <iterator>

std::string LoadTestClip(const char *name) {
  std::ifstream in(std::string(AUDIO_TEST_CLIPS_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
