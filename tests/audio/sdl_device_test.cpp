// The audio kit on the SDL2 backend with a sound device: the clip reaches it intact.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "audio_check.h"
#include "audio_dma.h"
#include "oggplayer.h"
#include "snd.h"
#include "test_clips.h"

namespace {

// Wraps the clip's bytes in a memory handle and passes it to PlayOgg; the string must outlive
// playback.
int play(const std::string &clip) {
  return PlayOgg(mem_open(clip.data(), static_cast<int>(clip.size())), 0, 0);
}

// SDL's disk driver is a sound device that writes what it is given to a file.
TEST(SdlAudio, TheClipReachesTheDeviceIntact) {
  // The process id in the name keeps parallel test runs from writing the same file.
  std::string raw = (std::filesystem::temp_directory_path() /
                     ("sdl_audio_test_" + std::to_string(::getpid()) + ".raw"))
                        .string();
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "1", 1);
  std::string clip = LoadTestClip("tone_44100.ogg");
  std::vector<s16> want = ExpectedStream(clip);
  SND_Init(SND_RATE_48000);
  SND_Pause(0);
  ASSERT_EQ(play(clip), 0);
  // Counting from here, wait for the clip's frames plus 24000 more, half a second at 48 kHz; the
  // deadline stops a stalled device from hanging the test.
  uint64_t start = DMA_FramesPlayed();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (DMA_FramesPlayed() < start + want.size() / 2 + 24000 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Stop everything before reading, so nothing more is written to the file.
  StopOgg();
  SND_End();

  std::ifstream in(raw, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(raw);
  std::vector<s16> got(bytes.size() / 2);
  std::memcpy(got.data(), bytes.data(), got.size() * 2);
  auto first_sound = [](const std::vector<s16> &x) {
    size_t i = 0;
    while (i < x.size() && x[i] == 0) ++i;
    return i;
  };
  // The device adds its own leading silence, so align on the first nonzero sample: w 10 and g 4810
  // compare got[4800 + i] with want[i].
  size_t w = first_sound(want), g = first_sound(got);
  ASSERT_LT(g, got.size()) << "the device got only silence";
  // Equal parity keeps left and right samples on their own channels.
  ASSERT_EQ(w % 2, g % 2);
  ASSERT_LE(g - w + want.size(), got.size());
  for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[g - w + i], want[i]) << "sample " << i;
}

}  // namespace
