// Audio benchmark: CPU per second of audio for decoding, converting and mixing a clip as
// long as the game's longest, and the latency from PlayOgg to the clip's first sample in the
// output. Prints figures; the medians of several runs.
#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio_check.h"
#include "headless_audio.h"
#include "oggplayer.h"
#include "resample.h"
#include "snd.h"
#include "test_clips.h"
#include "timing.h"

namespace {

constexpr int kRuns = 7;

template <typename F>
double median_of_runs(F f) {
  std::vector<double> runs;
  for (int i = 0; i < kRuns; ++i) runs.push_back(f());
  return median(runs);
}

int play(const std::string &clip) {
  return PlayOgg(mem_open(clip.data(), static_cast<int>(clip.size())), 0, 0);
}

size_t captured_frames() {
  size_t n = 0;
  HEADLESS_AudioCaptured(&n);
  return n;
}

}  // namespace

int main() {
  const std::string clip = LoadTestClip("long_44100.ogg");
  const std::string onset = LoadTestClip("onset_44100.ogg");
  if (clip.empty() || onset.empty()) {
    std::fprintf(stderr, "audio_bench: the clips are missing\n");
    return 1;
  }
  std::vector<DecodedLink> decoded = DecodeClip(clip);
  const double seconds = decoded[0].pcm.size() / 44100.0;
  std::printf("clip: %.2f s mono 44100 Hz Ogg Vorbis, %zu bytes\n", seconds, clip.size());

  // Decoding alone, with Tremor, on this thread.
  double decode = median_of_runs([&] {
    double t0 = thread_cpu();
    std::vector<DecodedLink> d = DecodeClip(clip);
    return (thread_cpu() - t0) / seconds;
  });
  // Conversion 44.1 -> 48 kHz alone.
  double convert = median_of_runs([&] {
    double t0 = thread_cpu();
    Resampler rs;
    rs.Init(44100, 1);
    std::vector<s16> out;
    out.reserve(Resampler::OutputFrames(decoded[0].pcm.size(), 44100));
    rs.Push(decoded[0].pcm.data(), decoded[0].pcm.size(), &out);
    rs.Flush(&out);
    return (thread_cpu() - t0) / seconds;
  });
  // The mixer and the DMA with nothing playing.
  SND_Init(SND_RATE_48000);
  SND_Pause(0);
  HEADLESS_AudioCaptureStop();
  const int frames = static_cast<int>(seconds * 60) + 1;
  double idle = median_of_runs([&] {
    double t0 = thread_cpu();
    for (int f = 0; f < frames; ++f) HEADLESS_AudioFrame();
    return (thread_cpu() - t0) / seconds;
  });
  // Everything: PlayOgg, the player's thread decoding and converting, the mixer filling
  // blocks, the DMA playing them, one video frame of audio at a time, until the clip ends.
  // CPU of the whole process, both threads.
  double whole = median_of_runs([&] {
    double t0 = process_cpu();
    play(clip);
    for (int f = 0; f < frames + 10; ++f) HEADLESS_AudioFrame();
    StopOgg();
    return (process_cpu() - t0) / seconds;
  });

  std::printf("\nCPU per second of audio (median of %d runs; %% of one core):\n", kRuns);
  std::printf("  decoding (Tremor)                 %8.3f ms  %6.3f %%\n", decode * 1e3, decode * 100);
  std::printf("  converting 44.1 -> 48 kHz         %8.3f ms  %6.3f %%\n", convert * 1e3, convert * 100);
  std::printf("  mixing and DMA, nothing playing   %8.3f ms  %6.3f %%\n", idle * 1e3, idle * 100);
  std::printf("  whole path, clip playing          %8.3f ms  %6.3f %%  (%.2f x decoding alone)\n",
              whole * 1e3, whole * 100, whole / decode);

  // Latency: PlayOgg between two video frames, at each of the 8 places a frame boundary
  // falls in the 256-frame block grid (800 = 3 * 256 + 32).
  std::printf("\nLatency from PlayOgg to the clip in the output (blocks of %d frames, %.2f ms):\n",
              SND_BLOCK_FRAMES, SND_BLOCK_FRAMES / 48.0);
  std::printf("  call at block offset | clip's first frame | first sample heard | full level\n");
  SND_End();
  SND_Init(SND_RATE_48000);
  SND_Pause(0);
  HEADLESS_AudioCaptureStart();
  std::vector<s16> want = ExpectedStream(onset);
  size_t want_first = 0, want_loud = 0;
  while (want[2 * want_first] == 0) ++want_first;
  // The onset clip is a cosine at 0.7 of full scale from its first sample: "full level"
  // is the first output sample past half of that.
  while (std::abs(want[2 * want_loud]) < 0.35 * 32767) ++want_loud;
  std::vector<double> call_us, latency_ms;
  for (int k = 0; k < 8; ++k) {
    HEADLESS_AudioFrame();
    StopOgg();
    for (int f = 0; f < 2; ++f) HEADLESS_AudioFrame();  // the cut's fade plays out
    size_t p = captured_frames();
    auto t0 = std::chrono::steady_clock::now();
    play(onset);
    call_us.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    for (int f = 0; f < 4; ++f) HEADLESS_AudioFrame();
    size_t n = 0;
    const s16 *out = HEADLESS_AudioCaptured(&n);
    size_t q = p;
    while (q < n && out[2 * q] == 0) ++q;
    size_t start = q - want_first;  // where the clip's stream begins
    double ms = (start - p) / 48.0;
    latency_ms.push_back(ms);
    std::printf("  %20zu | %5zu fr %6.2f ms | %5zu fr %6.2f ms | %5zu fr %6.2f ms\n", p % 256,
                start - p, ms, q - p, (q - p) / 48.0, start + want_loud - p,
                (start + want_loud - p) / 48.0);
  }
  StopOgg();
  SND_End();
  std::sort(latency_ms.begin(), latency_ms.end());
  const double block_ms = SND_BLOCK_FRAMES / 48.0;
  std::printf("  clip's first frame: %.2f to %.2f ms (%.2f to %.2f blocks) after the call, in "
              "the first block mixed after it (median %.2f ms)\n",
              latency_ms.front(), latency_ms.back(), latency_ms.front() / block_ms,
              latency_ms.back() / block_ms, median(latency_ms));
  std::printf("  the filter's rise adds %d frames (%.2f ms) before the clip's first sample is "
              "centred\n",
              static_cast<int>(Resampler::kResampleHalfTaps * 48000 / 44100),
              Resampler::kResampleHalfTaps * 1000.0 / 44100);
  std::printf("  PlayOgg call itself (game thread blocked): median %.0f us\n", median(call_us));
  return 0;
}
