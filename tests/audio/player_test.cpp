// The audio kit on the headless DMA: clips come out whole and in time, cut each other off
// without a click, stop within a block, survive bad data and hammering, and give the same
// audio every run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "audio_check.h"
#include "headless_audio.h"
#include "oggplayer.h"
#include "resample.h"
#include "snd.h"
#include "stream_ring.h"
#include "test_clips.h"

// Names the clip in test output instead of dumping its bytes.
void PrintTo(const TestClip &clip, std::ostream *os) { *os << clip.name; }

namespace {

constexpr size_t kBlock = SND_BLOCK_FRAMES;
constexpr size_t kFade = STREAM_FADE_FRAMES;

size_t position() {
  size_t frames = 0;
  HEADLESS_AudioCaptured(&frames);
  return frames;
}

void run(int frames) {
  for (int i = 0; i < frames; ++i) HEADLESS_AudioFrame();
}

void run_until(size_t frames) {
  while (position() < frames) HEADLESS_AudioFrame();
}

std::vector<s16> output() {
  size_t frames = 0;
  const s16 *p = HEADLESS_AudioCaptured(&frames);
  return std::vector<s16>(p, p + 2 * frames);
}

int play(const std::string &clip) {
  return PlayOgg(mem_open(clip.data(), static_cast<int>(clip.size())), 0, 0);
}

// With the output started at frame base of the capture, a clip started at frame p begins
// with the first block mixed after the call: the block after the one the DMA has started.
size_t start_of(size_t p, size_t base = 0) {
  return base + kBlock * ((p - base + kBlock - 1) / kBlock + 1);
}

// Free handles, counted by taking them all and giving them back through PlayOgg, which
// releases a handle whose data is no clip.
int free_handles() {
  std::vector<int> taken;
  for (int fd; (fd = mem_open(nullptr, 0)) >= 0;) taken.push_back(fd);
  for (int fd : taken) EXPECT_EQ(PlayOgg(fd, 0, 0), -1);
  return static_cast<int>(taken.size());
}

// Largest jump between neighbouring left samples of x in frames [from, to).
int max_step(const std::vector<s16> &x, size_t from, size_t to) {
  int worst = 0;
  for (size_t i = std::max<size_t>(from, 1); i < to; ++i)
    worst = std::max(worst, std::abs(x[2 * i] - x[2 * (i - 1)]));
  return worst;
}

// Expect out to hold exactly frames [from, from + count) of want at frame at.
void expect_frames(const std::vector<s16> &out, size_t at, const std::vector<s16> &want,
                   size_t from, size_t count) {
  ASSERT_LE(2 * (at + count), out.size());
  ASSERT_LE(2 * (from + count), want.size());
  for (size_t i = 0; i < 2 * count; ++i)
    ASSERT_EQ(out[2 * at + i], want[2 * from + i]) << "output frame " << at + i / 2;
}

void expect_silence(const std::vector<s16> &out, size_t from, size_t to) {
  for (size_t i = 2 * from; i < 2 * to && i < out.size(); ++i)
    ASSERT_EQ(out[i], 0) << "output frame " << i / 2;
}

// A test clip, loaded once and kept for the whole run: a clip must stay in memory while it
// plays, as the game's built-in ones do.
const std::string &clip(const char *name) {
  static std::map<std::string, std::string> loaded;
  auto it = loaded.find(name);
  if (it == loaded.end()) it = loaded.emplace(name, LoadTestClip(name)).first;
  EXPECT_FALSE(it->second.empty()) << name;
  return it->second;
}

class Player : public ::testing::Test {
 protected:
  void SetUp() override {
    SND_Init(SND_RATE_48000);
    SND_Pause(0);
    HEADLESS_AudioCaptureStart();
  }
  void TearDown() override {
    StopOgg();
    SND_End();
  }
};

class WholeClip : public Player, public ::testing::WithParamInterface<TestClip> {};

TEST_P(WholeClip, ComesOutWholeAtTheRightLengthAt48k) {
  const TestClip &tc = GetParam();
  const std::string &bytes = clip(tc.name);
  std::vector<DecodedLink> links = DecodeClip(bytes);
  ASSERT_FALSE(links.empty());
  // Every frame encoded is decoded, and the stream has the length the rates give.
  ASSERT_EQ(links.size(), tc.rate2 ? 2u : 1u);
  size_t expected_frames = 0;
  for (size_t k = 0; k < links.size(); ++k) {
    size_t frames = links[k].pcm.size() / links[k].channels;
    EXPECT_EQ(links[k].rate, k ? tc.rate2 : tc.rate);
    EXPECT_EQ(frames, static_cast<size_t>(k ? tc.frames2 : tc.frames));
    expected_frames += Resampler::OutputFrames(frames, links[k].rate);
  }
  std::vector<s16> want = ExpectedStream(bytes);
  ASSERT_EQ(want.size() / 2, expected_frames);

  run(2);
  size_t s = start_of(position());
  ASSERT_EQ(play(bytes), 0);
  run_until(s + want.size() / 2 + 1600);
  std::vector<s16> out = output();
  expect_silence(out, 0, s);
  expect_frames(out, s, want, 0, want.size() / 2);
  expect_silence(out, s + want.size() / 2, out.size() / 2);
  // The clip ended by itself, so its handle is free again.
  EXPECT_EQ(free_handles(), 4);
}

INSTANTIATE_TEST_SUITE_P(Clips, WholeClip, ::testing::ValuesIn(kTestClips),
                         [](const ::testing::TestParamInfo<TestClip> &info) {
                           std::string name = info.param.name;
                           return name.substr(0, name.find('.'));
                         });

TEST_F(Player, StartingAClipCutsThePreviousOneOffWithoutAClick) {
  const std::string &a = clip("sine1k_44100.ogg"), &b = clip("tone_44100.ogg");
  std::vector<s16> want_a = ExpectedStream(a), want_b = ExpectedStream(b);
  run(1);
  size_t sa = start_of(position());
  ASSERT_EQ(play(a), 0);
  run(10);
  size_t sb = start_of(position());
  ASSERT_EQ(play(b), 0);
  run_until(sb + want_b.size() / 2 + 800);
  std::vector<s16> out = output();

  // A plays until B's first block, then only its fade is left over B, then B alone.
  expect_frames(out, sa, want_a, 0, sb - sa);
  expect_frames(out, sb + kFade, want_b, kFade, want_b.size() / 2 - kFade);
  expect_silence(out, sb + want_b.size() / 2, out.size() / 2);
  std::vector<s16> rest_of_a(out.begin() + 2 * (sb - 1), out.begin() + 2 * (sb + kFade + 1));
  for (size_t i = 1; i < rest_of_a.size() / 2; ++i) {
    rest_of_a[2 * i] -= want_b[2 * (i - 1)];
    int faded = std::abs(rest_of_a[2 * i]), full = std::abs(want_a[2 * (sb - sa + i - 1)]);
    ASSERT_LE(faded, full + 1) << "fade frame " << i - 1;
  }
  EXPECT_GT(std::abs(rest_of_a[2]), 0);  // the fade really starts where A stood
  int steady = max_step(want_a, 10000, 20000);
  EXPECT_LE(max_step(rest_of_a, 0, rest_of_a.size() / 2), steady * 11 / 10 + 2);
}

TEST_F(Player, StopOggSilencesWithinOneBlockWithoutAClick) {
  const std::string &a = clip("sine1k_44100.ogg");
  std::vector<s16> want = ExpectedStream(a);
  run(1);
  size_t sa = start_of(position());
  ASSERT_EQ(play(a), 0);
  run(20);
  size_t p = position(), s = start_of(p);
  StopOgg();
  run(3);
  std::vector<s16> out = output();
  expect_frames(out, sa, want, 0, s - sa);
  expect_silence(out, s + kFade, out.size() / 2);
  EXPECT_LE(s + kFade - p, 2 * kBlock + kFade);
  int steady = max_step(want, 10000, 20000);
  EXPECT_LE(max_step(out, s - 1, s + kFade + 1), steady * 11 / 10 + 2);
  EXPECT_GT(std::abs(out[2 * s]), std::abs(want[2 * (s - sa)]) * 9 / 10);
  EXPECT_EQ(free_handles(), 4);
  StopOgg();  // nothing playing: harmless
}

// While nothing plays the mixer hands the DMA silence without mixing; a clip must still
// begin with the first block mixed after PlayOgg, not a block later, whatever the mixer did
// before and wherever in the block grid the call falls.
TEST_F(Player, AClipStartsInTheFirstBlockMixedAfterTheCall) {
  const std::string &onset = clip("onset_44100.ogg"), &short_clip = clip("sine_8000.ogg");
  std::vector<s16> want = ExpectedStream(onset);
  const char *histories[] = {"idle", "a clip played to its end", "a cut clip's fade played out"};
  for (int history = 0; history < 3; ++history) {
    // A video frame is 800 = 3 * 256 + 32 frames: calls one frame apart fall on the eight
    // places a frame boundary takes in the block grid.
    for (size_t place = 0; place < kBlock; place += 32) {
      SCOPED_TRACE(std::string(histories[history]) + ", call at block offset " +
                   std::to_string(place));
      if (history == 1) {
        ASSERT_EQ(play(short_clip), 0);  // 0.25 s
        run(20);
      } else if (history == 2) {
        ASSERT_EQ(play(onset), 0);
        run(2);
        StopOgg();
      }
      run(1);
      while (position() % kBlock != place) run(1);
      size_t p = position(), s = start_of(p);
      ASSERT_EQ(play(onset), 0);
      run_until(s + 2 * kBlock);
      std::vector<s16> out = output();
      expect_silence(out, p, s);
      expect_frames(out, s, want, 0, 2 * kBlock);
      StopOgg();
    }
  }
}

TEST(PlayerOutput, SilentWhilePausedThenRunsSilentUntilAClipPlays) {
  const std::string &b = clip("tone_22050.ogg");
  std::vector<s16> want = ExpectedStream(b);
  SND_Init(SND_RATE_48000);
  HEADLESS_AudioCaptureStart();
  uint64_t played = HEADLESS_AudioPlayedFrames();
  run(2);
  EXPECT_EQ(HEADLESS_AudioPlayedFrames(), played);
  SND_Pause(0);
  run(2);
  EXPECT_EQ(HEADLESS_AudioPlayedFrames(), played + 1600);
  size_t s = start_of(position(), 1600);
  ASSERT_EQ(play(b), 0);
  run_until(s + want.size() / 2 + 2400);
  std::vector<s16> out = output();
  expect_silence(out, 0, s);
  expect_frames(out, s, want, 0, want.size() / 2);
  expect_silence(out, s + want.size() / 2, out.size() / 2);
  EXPECT_EQ(HEADLESS_AudioPlayedFrames(), played + out.size() / 2 - 1600);

  SND_Pause(1);
  uint64_t paused_at = HEADLESS_AudioPlayedFrames();
  run(3);
  EXPECT_EQ(HEADLESS_AudioPlayedFrames(), paused_at);
  // The exit sequence: StopOgg joins the player's thread (its clip ended long ago).
  StopOgg();
  SND_End();
}

TEST_F(Player, FourHandlesEachReleasedWhenItsClipIsDone) {
  const std::string &b = clip("tone_22050.ogg");
  int fds[4];
  for (int i = 0; i < 4; ++i) fds[i] = mem_open(b.data(), static_cast<int>(b.size()));
  EXPECT_EQ(mem_open(b.data(), static_cast<int>(b.size())), -1);
  ASSERT_EQ(PlayOgg(fds[0], 0, 0), 0);
  EXPECT_EQ(mem_open(b.data(), static_cast<int>(b.size())), -1);
  run(40);  // the clip is 0.5 s: it ends and its handle comes back
  EXPECT_EQ(mem_open(b.data(), static_cast<int>(b.size())), fds[0]);
  // Starting a clip stops the playing one, which releases its handle.
  ASSERT_EQ(PlayOgg(fds[1], 0, 0), 0);
  ASSERT_EQ(PlayOgg(fds[2], 0, 0), 0);
  EXPECT_EQ(mem_open(b.data(), static_cast<int>(b.size())), fds[1]);
  // Handles only come back through the player: play the ones still open, then stop.
  for (int fd : {fds[0], fds[1], fds[3]}) EXPECT_EQ(PlayOgg(fd, 0, 0), 0);
  StopOgg();
  EXPECT_EQ(free_handles(), 4);
}

TEST_F(Player, BadHandlesAreRefused) {
  const std::string &b = clip("tone_22050.ogg");
  int played = mem_open(b.data(), static_cast<int>(b.size()));
  ASSERT_EQ(PlayOgg(played, 0, 0), 0);
  int playing = mem_open(b.data(), static_cast<int>(b.size()));
  ASSERT_EQ(PlayOgg(playing, 0, 0), 0);
  // played was released when playing cut it off; playing is released when it is played
  // a second time, since that first stops it.
  for (int fd : {-1, 4, 1000, played, playing}) EXPECT_EQ(PlayOgg(fd, 0, 0), -1) << fd;
  run(3);
  EXPECT_EQ(free_handles(), 4);
}

TEST_F(Player, DataThatIsNoClipIsRefusedAndTheNextClipPlays) {
  const std::string &good = clip("tone_44100.ogg");
  std::string noise(4096, '\0');
  uint32_t seed = 99;
  for (char &c : noise) c = static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
  static const char kMarker[] = "OggS\0\x02 not a stream at all";
  struct Case {
    const char *what;
    const char *data;
    int size;
  } cases[] = {
      {"empty", good.data(), 0},
      {"null", nullptr, 100},
      {"negative size", good.data(), -5},
      {"noise", noise.data(), static_cast<int>(noise.size())},
      {"first page only", good.data(), 58},
      {"headers cut short", good.data(), 400},
      {"page marker then noise", kMarker, static_cast<int>(sizeof kMarker)},
  };
  for (const Case &c : cases)
    EXPECT_EQ(PlayOgg(mem_open(c.data, c.size), 0, 0), -1) << c.what;
  EXPECT_EQ(free_handles(), 4);
  std::vector<s16> want = ExpectedStream(good);
  size_t s = start_of(position());
  ASSERT_EQ(play(good), 0);
  run_until(s + want.size() / 2);
  expect_frames(output(), s, want, 0, want.size() / 2);
}

// Truncated and corrupted clips play what can be decoded, exactly as a plain decode of the
// same bytes gives it, and end there.
TEST_F(Player, DamagedClipsPlayWhatDecodesAndEnd) {
  const std::string &good = clip("tone_44100.ogg");
  std::vector<std::string> damaged;
  for (int i = 1; i <= 30; ++i) damaged.push_back(good.substr(0, good.size() * i / 31));
  for (int i = 1; i <= 30; ++i) {
    std::string d = good;
    d[d.size() * i / 31] ^= 0x5a;
    damaged.push_back(d);
    d = good;
    size_t at = d.size() * i / 31;
    d.replace(at, std::min<size_t>(100, d.size() - at), std::min<size_t>(100, d.size() - at), '\0');
    damaged.push_back(d);
  }
  for (size_t k = 0; k < damaged.size(); ++k) {
    SCOPED_TRACE("damaged clip " + std::to_string(k));
    std::vector<s16> want = ExpectedStream(damaged[k]);
    size_t p = position(), s = start_of(p);
    int result = play(damaged[k]);
    if (result != 0) {
      EXPECT_TRUE(want.empty());
      run(1);
      expect_silence(output(), p, position());
      continue;
    }
    run_until(s + want.size() / 2 + 1600);
    std::vector<s16> out = output();
    expect_silence(out, p, s);
    expect_frames(out, s, want, 0, want.size() / 2);
    expect_silence(out, s + want.size() / 2, out.size() / 2);
  }
  StopOgg();
  EXPECT_EQ(free_handles(), 4);
}

TEST_F(Player, ThousandsOfCallsInARowThenAClipStillPlays) {
  const std::string &good = clip("tone_44100.ogg");
  std::string junk = "OggS but nothing after it";
  for (int i = 0; i < 3000; ++i) {
    switch (i % 5) {
      case 0:
      case 1:
        ASSERT_EQ(play(good), 0) << i;
        break;
      case 2:
        StopOgg();
        break;
      case 3:
        HEADLESS_AudioFrame();
        break;
      case 4:
        ASSERT_EQ(play(junk), -1) << i;
        break;
    }
  }
  StopOgg();
  EXPECT_EQ(free_handles(), 4);
  std::vector<s16> want = ExpectedStream(good);
  run(5);  // the last cut's fade plays out
  size_t quiet = position() - 4 * 800, s = start_of(position());
  ASSERT_EQ(play(good), 0);
  run_until(s + want.size() / 2);
  std::vector<s16> out = output();
  expect_silence(out, quiet, s);
  expect_frames(out, s, want, 0, want.size() / 2);
}

TEST_F(Player, EndingTheMixerMidClipLeavesTheNextClipPlaying) {
  const std::string &long_clip = clip("long_44100.ogg"), &good = clip("tone_44100.ogg");
  ASSERT_EQ(play(long_clip), 0);
  run(10);
  SND_End();
  uint64_t played = HEADLESS_AudioPlayedFrames();
  HEADLESS_AudioCaptureStart();
  run(3);
  EXPECT_EQ(HEADLESS_AudioPlayedFrames(), played);
  expect_silence(output(), 0, position());

  SND_Init(SND_RATE_48000);
  SND_Pause(0);
  HEADLESS_AudioCaptureStart();
  std::vector<s16> want = ExpectedStream(good);
  size_t s = start_of(position());
  ASSERT_EQ(play(good), 0);
  run_until(s + want.size() / 2 + 800);
  std::vector<s16> out = output();
  expect_silence(out, 0, s);
  expect_frames(out, s, want, 0, want.size() / 2);
  EXPECT_EQ(free_handles(), 4);
}

// As on a desktop without a sound device: nothing ever pulls the output.
TEST(PlayerWithoutOutput, ClipsStartAndStopWhileNothingPulls) {
  const std::string &long_clip = clip("long_44100.ogg");
  SND_Init(SND_RATE_48000);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(play(long_clip), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the stream fills up
  StopOgg();
  EXPECT_EQ(free_handles(), 4);
  SND_End();
}

std::vector<s16> scripted_run() {
  const std::string &long_clip = clip("long_44100.ogg"), &tone = clip("tone_22050.ogg"),
                    &sine = clip("sine1k_44100.ogg"), &stereo = clip("stereo_48000.ogg"),
                    &chain = clip("chain_44100_22050.ogg");
  SND_Init(SND_RATE_48000);
  SND_Pause(0);
  HEADLESS_AudioCaptureStart();
  play(long_clip);
  run(7);
  play(tone);
  run(3);
  play(sine);
  run(1);
  StopOgg();
  run(2);
  play(stereo);
  run(5);
  play(chain);
  run(15);
  play(long_clip);
  run(60);
  StopOgg();
  run(2);
  SND_End();
  return output();
}

TEST(PlayerDeterminism, SameCallsGiveTheSameAudioWhateverTheThreadTiming) {
  std::vector<s16> calm = scripted_run();
  // Again with the cores busy, so the player's thread runs late and at other moments.
  std::atomic<bool> stop{false};
  std::vector<std::thread> hogs;
  for (int i = 0; i < 3; ++i)
    hogs.emplace_back([&stop] {
      volatile uint64_t n = 0;
      while (!stop.load(std::memory_order_relaxed)) n = n + 1;
    });
  std::vector<s16> busy = scripted_run();
  stop = true;
  for (std::thread &t : hogs) t.join();
  ASSERT_EQ(calm.size(), busy.size());
  size_t differ = 0, loud = 0;
  for (size_t i = 0; i < calm.size(); ++i) {
    differ += calm[i] != busy[i];
    loud += std::abs(calm[i]) > 1000;
  }
  EXPECT_EQ(differ, 0u);
  EXPECT_GT(loud, calm.size() / 10);
}

}  // namespace
