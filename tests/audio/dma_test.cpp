// The audio DMA stand-in: blocks played in order with a callback per block, one frame of
// samples per headless frame, silence while stopped, WAV capture.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "audio.h"
#include "audio_dma.h"
#include "headless_audio.h"

namespace {

// Frames per block. A stereo frame is two s16 values, so each block passed to AUDIO_InitDMA is
// kBlock*4 = 1024 bytes.
constexpr int kBlock = 256;

// Two buffers the callback refills in turn; every frame says which block it belongs to
// (left) and where in it (right).
struct Blocks {
  s16 buf[2][kBlock * 2];
  // fill names the buffer the next callback writes. It starts at 1 because start_blocks has
  // already put block 0 in buf[0].
  int fill = 1;
  int next_seq = 1;
  // This is atomic because in StopWaitsForACallbackInFlight the callback runs on the device
  // thread.
  std::atomic<int> callbacks{0};
} blocks;

// Each block's left channel holds its sequence number and its right channel holds the frame index,
// so frame i of the output should read i/kBlock and i%kBlock.
void stamp(s16 *b, int seq) {
  for (int i = 0; i < kBlock; ++i) {
    b[2 * i] = static_cast<s16>(seq);
    b[2 * i + 1] = static_cast<s16>(i);
  }
}

// Stamps and queues the next block into the buffer not handed over last. The buffers alternate so
// that a queued block is not overwritten while the other one plays.
void next_block(void) {
  blocks.callbacks++;
  s16 *b = blocks.buf[blocks.fill];
  stamp(b, blocks.next_seq++);
  AUDIO_InitDMA(reinterpret_cast<uintptr_t>(b), kBlock * 4);
  blocks.fill ^= 1;
}

// Block 0 is stamped and queued before AUDIO_StartDMA, so the first frame played already has data.
void start_blocks() {
  AUDIO_Init(nullptr);
  AUDIO_SetDSPSampleRate(AI_SAMPLERATE_48KHZ);
  stamp(blocks.buf[0], 0);
  AUDIO_RegisterDMACallback(next_block);
  AUDIO_InitDMA(reinterpret_cast<uintptr_t>(blocks.buf[0]), kBlock * 4);
  AUDIO_StartDMA();
}

// Each case starts with the DMA stopped, nothing queued and the blocks' count at zero.
class AudioDma : public ::testing::Test {
 protected:
  // blocks and the headless counters persist from case to case. Stopping and queueing nothing
  // isolates each case, and played_before is taken because HEADLESS_AudioPlayedFrames is
  // cumulative.
  void SetUp() override {
    AUDIO_StopDMA();
    AUDIO_InitDMA(0, 0);
    blocks.fill = 1;
    blocks.next_seq = 1;
    blocks.callbacks = 0;
    played_before = HEADLESS_AudioPlayedFrames();
  }
  uint64_t played() const { return HEADLESS_AudioPlayedFrames() - played_before; }
  uint64_t played_before = 0;
};

std::vector<s16> captured() {
  size_t frames = 0;
  const s16 *p = HEADLESS_AudioCaptured(&frames);
  // Two samples per frame, interleaved.
  return std::vector<s16>(p, p + 2 * frames);
}

TEST_F(AudioDma, PlaysBlocksInOrderWithACallbackAsEachStarts) {
  start_blocks();
  HEADLESS_AudioCaptureStart();
  for (int f = 0; f < 10; ++f) HEADLESS_AudioFrame();
  std::vector<s16> out = captured();
  // Ten headless frames at 800 frames each (48000/60) give 8000 frames.
  ASSERT_EQ(out.size(), 2u * 8000);
  for (int i = 0; i < 8000; ++i) {
    ASSERT_EQ(out[2 * i], i / kBlock) << "frame " << i;
    ASSERT_EQ(out[2 * i + 1], i % kBlock) << "frame " << i;
  }
  // 8000 frames reach into block 31: blocks 0 to 31 have started.
  EXPECT_EQ(blocks.callbacks, 32);
  EXPECT_EQ(played(), 8000u);
}

TEST_F(AudioDma, SilentWhileStoppedAndResumesWithTheQueuedBlock) {
  AUDIO_Init(nullptr);
  AUDIO_RegisterDMACallback(next_block);
  HEADLESS_AudioCaptureStart();
  HEADLESS_AudioFrame();
  EXPECT_EQ(blocks.callbacks, 0);
  EXPECT_EQ(played(), 0u);

  start_blocks();
  HEADLESS_AudioFrame();  // blocks 0 to 3 start; block 4 is queued
  AUDIO_StopDMA();
  HEADLESS_AudioFrame();
  EXPECT_EQ(blocks.callbacks, 4);
  // Only the frame while running counted. The first frame came before the start and the last came
  // after the stop.
  EXPECT_EQ(played(), 800u);
  AUDIO_StartDMA();
  HEADLESS_AudioFrame();

  std::vector<s16> out = captured();
  ASSERT_EQ(out.size(), 2u * 3200);
  // Frames 0 to 799 are the silent frame before start_blocks.
  for (int i = 0; i < 800; ++i) ASSERT_EQ(out[2 * i], 0) << "frame " << i;
  // 800 played frames cover blocks 0 to 3, the last one in part.
  for (int i = 800; i < 1600; ++i) ASSERT_EQ(out[2 * i], (i - 800) / kBlock) << "frame " << i;
  // OR-ing the channels checks that both are silent while stopped.
  for (int i = 1600; i < 2400; ++i) ASSERT_EQ(out[2 * i] | out[2 * i + 1], 0) << "frame " << i;
  for (int i = 2400; i < 3200; ++i) {
    // Playback resumes with the queued block 4 at its first frame. The unplayed rest of block 3
    // does not come back.
    ASSERT_EQ(out[2 * i], 4 + (i - 2400) / kBlock) << "frame " << i;
    ASSERT_EQ(out[2 * i + 1], (i - 2400) % kBlock) << "frame " << i;
  }
}

// SetUp's AUDIO_InitDMA(0, 0) left nothing queued, so the started DMA plays zeros and never calls
// back.
TEST_F(AudioDma, NothingQueuedIsSilenceWithoutCallbacks) {
  AUDIO_Init(nullptr);
  AUDIO_RegisterDMACallback(next_block);
  AUDIO_StartDMA();
  HEADLESS_AudioCaptureStart();
  for (int f = 0; f < 3; ++f) HEADLESS_AudioFrame();
  for (s16 v : captured()) ASSERT_EQ(v, 0);
  EXPECT_EQ(blocks.callbacks, 0);
}

// The desktop's sound device pulls from a thread of its own: once AUDIO_StopDMA returns no
// callback is running and none starts.
TEST_F(AudioDma, StopWaitsForACallbackInFlight) {
  // The flags are static so that the capture-less lambda can reach them.
  static std::atomic<bool> inside{false};
  static std::atomic<int> calls{0};
  AUDIO_Init(nullptr);
  AUDIO_RegisterDMACallback([] {
    inside = true;
    calls++;
    // The sleep makes each callback last 20 ms, so AUDIO_StopDMA is likely to arrive while one is
    // running.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    next_block();
    inside = false;
  });
  stamp(blocks.buf[0], 0);
  AUDIO_InitDMA(reinterpret_cast<uintptr_t>(blocks.buf[0]), kBlock * 4);
  AUDIO_StartDMA();
  std::atomic<bool> quit{false};
  // This thread plays the sound device's role, pulling kBlock frames at a time until told to quit.
  std::thread device([&] {
    s16 buf[kBlock * 2];
    while (!quit) DMA_Pull(buf, kBlock);
  });
  while (calls < 3) std::this_thread::yield();
  AUDIO_StopDMA();
  // inside is false only if the stop waited for the running callback to return.
  EXPECT_FALSE(inside);
  int after_stop = calls;
  // 60 ms is room for about three more 20 ms callbacks, so an unchanged count shows none started.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(calls, after_stop);
  quit = true;
  device.join();
}

TEST_F(AudioDma, WavFileHoldsWhatWasPlayed) {
  // The process id keeps parallel runs from sharing one file.
  std::string path =
      (std::filesystem::temp_directory_path() / ("dma_test_" + std::to_string(::getpid()) + ".wav"))
          .string();
  ::setenv("BROADSIDE_WAV", path.c_str(), 1);
  start_blocks();
  HEADLESS_AudioCaptureStart();
  for (int f = 0; f < 5; ++f) HEADLESS_AudioFrame();
  std::vector<s16> out = captured();

  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> wav((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  // The file holds a 44-byte header plus 5 frames × 800 frames × 4 bytes.
  ASSERT_EQ(wav.size(), 44u + 5 * 800 * 4);
  auto u32at = [&](size_t i) {
    return wav[i] | wav[i + 1] << 8 | wav[i + 2] << 16 | static_cast<uint32_t>(wav[i + 3]) << 24;
  };
  auto u16at = [&](size_t i) { return static_cast<uint16_t>(wav[i] | wav[i + 1] << 8); };
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  // The RIFF size counts everything after its own 8-byte chunk header.
  EXPECT_EQ(u32at(4), wav.size() - 8);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16at(20), 1);  // PCM
  EXPECT_EQ(u16at(22), 2);  // stereo
  EXPECT_EQ(u32at(24), 48000u);
  EXPECT_EQ(u16at(34), 16);
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  // The data chunk's size is the 16000 bytes of the five frames.
  EXPECT_EQ(u32at(40), 5u * 800 * 4);
  // Each little-endian sample in the file must equal the captured sample at the same position.
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_EQ(static_cast<s16>(u16at(44 + 2 * i)), out[i]) << "sample " << i;
}

}  // namespace
