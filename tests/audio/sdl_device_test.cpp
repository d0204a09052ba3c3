// The audio kit on the SDL2 backend with a sound device: the clip reaches it intact.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "audio_check.h"
#include "audio_dma.h"
#include "oggplayer.h"
#include "snd.h"
#include "test_clips.h"

namespace {

int play(const std::string &clip) {
  return PlayOgg(mem_open(clip.data(), static_cast<int>(clip.size())), 0, 0);
}

// SDL's disk driver is a sound device that writes what it is given to a file.
TEST(SdlAudio, TheClipReachesTheDeviceIntact) {
  const std::string raw = UseDiskDevice("sdl_audio_test");
  std::string clip = LoadTestClip("tone_44100.ogg");
  std::vector<s16> want = ExpectedStream(clip);
  SND_Init(SND_RATE_48000);
  SND_Pause(0);
  ASSERT_EQ(play(clip), 0);
  uint64_t start = DMA_FramesPlayed();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (DMA_FramesPlayed() < start + want.size() / 2 + 24000 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  StopOgg();
  SND_End();

  EXPECT_EQ(ClipIntact(want, DiskDeviceOutput(raw)), "");
  std::filesystem::remove(raw);
}

}  // namespace
