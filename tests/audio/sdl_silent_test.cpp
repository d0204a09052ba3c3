// The audio kit on the SDL2 backend without a sound device: clips start and stop, the game
// runs on silently and nothing spins. The device is opened once per program, so this case
// has a program of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "audio_dma.h"
#include "oggplayer.h"
#include "snd.h"
#include "test_clips.h"

namespace {

double cpu_seconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

TEST(SdlAudio, WithoutADeviceClipsStartAndStopAndNothingSpins) {
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  std::string long_clip = LoadTestClip("long_44100.ogg");
  SND_Init(SND_RATE_48000);
  SND_Pause(0);
  ASSERT_EQ(PlayOgg(mem_open(long_clip.data(), static_cast<int>(long_clip.size())), 0, 0), 0);
  double before = cpu_seconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  double used = cpu_seconds() - before;
  EXPECT_LT(used, 0.1) << "CPU seconds used in 0.3 s with a clip 'playing'";
  EXPECT_EQ(DMA_FramesPlayed(), 0u);
  StopOgg();
  // Every handle is free again; data that is not a clip hands each one back.
  int fds[4];
  for (int &fd : fds) EXPECT_GE(fd = mem_open(nullptr, 0), 0);
  for (int fd : fds) EXPECT_EQ(PlayOgg(fd, 0, 0), -1);
  SND_End();
}

}  // namespace
