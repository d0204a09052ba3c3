// The audio kit on the browser's threads: a clip plays through the DMA the page pulls, is
// cut by the next one, and stops with its thread joined.
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_dma.h"
#include "oggplayer.h"
#include "snd.h"
#include "web.h"

// Two of the game's clips, built into this test: the game's own copies arrive beside the
// program in the browser, written in by the page.
extern const unsigned char start_clip[];
extern const int start_clip_size;
extern const unsigned char xplode_clip[];
extern const int xplode_clip_size;

extern "C" {
const s16 *web_audio_buffer(void);
void web_audio_pull(int frames);
double web_audio_frames_played(void);
}

namespace {

// Pulls frames as the page's audio output does; returns the loudest sample.
int pull(int frames) {
  int peak = 0;
  for (int done = 0; done < frames; done += 1024) {
    web_audio_pull(1024);
    const s16 *s = web_audio_buffer();
    for (int i = 0; i < 2 * 1024; ++i) peak = std::max(peak, std::abs(s[i]));
  }
  return peak;
}

class WebAudioKit : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SND_Init(SND_RATE_48000);
    SND_Pause(0);
  }
};

TEST_F(WebAudioKit, AClipPlaysThroughThePulledDmaAndStops) {
  EXPECT_EQ(pull(4096), 0) << "silence while nothing plays";
  const double before = web_audio_frames_played();
  ASSERT_EQ(PlayOgg(mem_open(reinterpret_cast<const char *>(start_clip), start_clip_size), 0, 0), 0);
  EXPECT_EQ(WEB_ThreadsAlive(), 1);
  EXPECT_GT(pull(24000), 1000) << "half a second of the clip is heard";
  EXPECT_EQ(web_audio_frames_played() - before, 24576);
  StopOgg();
  EXPECT_EQ(WEB_ThreadsAlive(), 0) << "StopOgg joined the player's thread";
  pull(4096);  // the fade of the cut
  EXPECT_EQ(pull(4096), 0);
}

TEST_F(WebAudioKit, ANewClipCutsThePlayingOneAndAClipEndsByItself) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(PlayOgg(mem_open(reinterpret_cast<const char *>(xplode_clip), xplode_clip_size), 0, 0), 0);
    pull(2048);
  }
  EXPECT_EQ(WEB_ThreadsAlive(), 1);
  // Played to its end (the clips are a few seconds at most), the thread is done and the
  // output falls silent.
  pull(48000 * 6);
  EXPECT_EQ(pull(4096), 0);
  StopOgg();
  EXPECT_EQ(WEB_ThreadsAlive(), 0);
}

TEST_F(WebAudioKit, DataThatIsNotAClipIsRefusedWithoutAThreadLeft) {
  static const char junk[] = "this is not an Ogg Vorbis stream, not at all";
  EXPECT_EQ(PlayOgg(mem_open(junk, sizeof junk), 0, 0), -1);
  EXPECT_EQ(WEB_ThreadsAlive(), 0);
  EXPECT_EQ(pull(4096), 0);
}

}  // namespace
