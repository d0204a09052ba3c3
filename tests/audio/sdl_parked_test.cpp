// The audio kit on the SDL2 backend with a sound device, in the game's frame loop: after a
// second of silence the device is closed and the frame tick pulls the DMA; a clip started
// then opens it again and reaches it intact.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "audio_check.h"
#include "audio_dma.h"
#include "oggplayer.h"
#include "sdl_backend.h"
#include "snd.h"
#include "test_clips.h"

namespace {

using Clock = std::chrono::steady_clock;

// The file SDL's disk driver writes what the device is given to (anew each time it opens).
uintmax_t written(const std::string &raw) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(raw, error);
  return error ? 0 : size;
}

// One frame of the game's loop, as far as the sound goes.
void frame() {
  SDLAUDIO_Frame();
  std::this_thread::sleep_for(std::chrono::milliseconds(16));
}

TEST(SdlAudio, SilenceClosesTheDeviceAndAClipOpensItAgainIntact) {
  const std::string raw = UseDiskDevice("sdl_parked_test");
  std::string clip = LoadTestClip("tone_44100.ogg");
  std::vector<s16> want = ExpectedStream(clip);
  SND_Init(SND_RATE_48000);
  SND_Pause(0);

  // The device writes silence until it is closed; then the file stays as it is while the
  // frames go on. The deadline is only a backstop for a busy machine.
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  uintmax_t size = 0;
  int still = 0;
  while (still < 15 && Clock::now() < deadline) {
    frame();
    const uintmax_t now = written(raw);
    still = now > 0 && now == size ? still + 1 : 0;
    size = now;
  }
  ASSERT_GE(still, 15) << "the device was not closed in silence";
  const uint64_t played = DMA_FramesPlayed();

  // Closed, the DMA still plays in time (the frames pull it), and a clip opens the device,
  // which gets all of it: what the frames pulled while it opened, then the rest.
  ASSERT_EQ(PlayOgg(mem_open(clip.data(), static_cast<int>(clip.size())), 0, 0), 0);
  while (DMA_FramesPlayed() < played + want.size() / 2 + 24000 && Clock::now() < deadline) {
    frame();
  }
  StopOgg();
  SND_End();
  std::string intact = ClipIntact(want, DiskDeviceOutput(raw));
  while (!intact.empty() && Clock::now() < deadline) {
    frame();
    intact = ClipIntact(want, DiskDeviceOutput(raw));
  }
  std::filesystem::remove(raw);
  EXPECT_EQ(intact, "");
}

}  // namespace
