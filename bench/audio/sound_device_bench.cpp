// CPU and wake-ups that the desktop's sound output costs: the audio kit on SDL's sound device
// with nothing playing and with a clip playing, against a bare SDL device of the same format
// and request size whose callback only writes zeros (what any program keeping a device open
// pays), one that asks for a DMA block (256 frames) at a time, one that asks for four times
// the kit's request (the longer buffer a device could have while silent, each request that
// much more delay before a new clip is heard) and one paused with SDL_PauseAudioDevice (what
// pausing the device while nothing plays would cost). Wake-ups are the voluntary context
// switches of all the process's threads, per second. Each
// case runs in a process of its own, the cases taking turns run after run, so whatever else
// loads the machine falls on all of them alike. Without SDL_AUDIODRIVER the device is SDL's
// disk driver writing to /dev/null, which pulls blocks in real time as a sound card does.
// Prints figures; never fails.
//
// usage: sound_device_bench [SECONDS_PER_RUN] [RUNS]
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "assets.h"
#include "audio_dma.h"
#include "oggplayer.h"
#include "snd.h"
#include "timing.h"

namespace {

constexpr double kWarmUpSeconds = 0.5;

std::atomic<uint64_t> bare_frames{0};

void write_zeros(void *, Uint8 *stream, int len) {
  std::memset(stream, 0, static_cast<size_t>(len));
  bare_frames += static_cast<uint64_t>(len) / 4;
}

void play_start_clip() {
  PlayOgg(mem_open(reinterpret_cast<const char *>(start), start_size), 0, 0);
}

struct Result {
  double cpu;       // share of one core
  double realtime;  // frames the device pulled per frame of wall time
  double wakeups;   // per second, all threads
};

// Voluntary context switches of this process's threads so far.
double wakeups_so_far() {
  double n = 0;
  const std::string tasks = "/proc/self/task";
  for (const auto &task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) n += std::atof(line.c_str() + 24);
    }
  }
  return n;
}

// One case in this process: open the output, let it settle, measure for seconds.
Result run_case(const std::string &name, double seconds) {
  SDL_AudioDeviceID bare = 0;
  if (name.rfind("bare", 0) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return {-1, 0, 0};
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = DMA_SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(std::atoi(name.c_str() + 4));
    want.callback = write_zeros;
    bare = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!bare) return {-1, 0, 0};
    SDL_PauseAudioDevice(bare, name.find("paused") != std::string::npos ? 1 : 0);
  } else {
    SND_Init(SND_RATE_48000);
    SND_Pause(0);
  }
  const bool clip = name == "clip";
  // The start clip is 2.56 s: restarted every 2 s, one always plays.
  auto tick = [&] {
    if (clip) play_start_clip();
  };
  tick();
  std::this_thread::sleep_for(std::chrono::duration<double>(kWarmUpSeconds));
  const uint64_t f0 = bare ? bare_frames.load() : DMA_FramesPlayed();
  const double c0 = process_cpu(), t0 = now_ms(), w0 = wakeups_so_far();
  while (now_ms() - t0 < seconds * 1e3) {
    tick();
    double left = seconds * 1e3 - (now_ms() - t0);
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(std::min(left, 2000.0)));
  }
  const double c1 = process_cpu(), t1 = now_ms(), w1 = wakeups_so_far();
  const uint64_t f1 = bare ? bare_frames.load() : DMA_FramesPlayed();
  if (bare) SDL_CloseAudioDevice(bare);
  if (clip) StopOgg();
  const double wall = (t1 - t0) / 1e3;
  return {(c1 - c0) / wall, (f1 - f0) / (wall * DMA_SAMPLE_RATE), (w1 - w0) / wall};
}

std::string load_average() {
  char buf[64] = "?";
  if (FILE *f = std::fopen("/proc/loadavg", "r")) {
    if (!std::fgets(buf, sizeof buf, f)) buf[0] = 0;
    std::fclose(f);
  }
  std::string s(buf);
  return s.substr(0, s.find(' ', s.find(' ', s.find(' ') + 1) + 1));
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 4 && std::string(argv[1]) == "--case") {
    Result r = run_case(argv[2], std::atof(argv[3]));
    std::printf("%.6f %.4f %.2f\n", r.cpu, r.realtime, r.wakeups);
    return 0;
  }
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  if (!std::getenv("SDL_AUDIODRIVER")) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  }
  const std::string bare = "bare" + std::to_string(DMA_DEVICE_FRAMES);
  const std::string bare_what =
      "bare SDL device, " + std::to_string(DMA_DEVICE_FRAMES) + "-frame requests";
  const std::string longer = "bare" + std::to_string(4 * DMA_DEVICE_FRAMES);
  const std::string longer_what =
      "bare SDL device, " + std::to_string(4 * DMA_DEVICE_FRAMES) + "-frame requests";
  const std::string paused = bare + "paused";
  const std::string paused_what = bare_what + ", paused";
  const struct {
    const char *name, *what;
  } cases[] = {{bare.c_str(), bare_what.c_str()},
               {"idle", "audio kit, nothing playing"},
               {"clip", "audio kit, a clip playing"},
               {"bare256", "bare SDL device, 256-frame requests"},
               {longer.c_str(), longer_what.c_str()},
               {paused.c_str(), paused_what.c_str()}};
  constexpr int kCases = sizeof cases / sizeof cases[0];
  std::printf("Sound output CPU, SDL audio driver %s, %d runs of %.0f s per case, cases "
              "taking turns; load average at start %s\n",
              std::getenv("SDL_AUDIODRIVER"), runs, seconds,
              load_average().c_str());
  std::vector<double> cpu[kCases], realtime[kCases], wakeups[kCases];
  for (int r = 0; r < runs; ++r) {
    for (int c = 0; c < kCases; ++c) {
      std::string cmd = std::string("'") + argv[0] + "' --case " + cases[c].name + " " +
                        std::to_string(seconds) + " 2>/dev/null";
      FILE *p = popen(cmd.c_str(), "r");
      double share = -1, rt = 0, w = 0;
      if (p) {
        if (std::fscanf(p, "%lf %lf %lf", &share, &rt, &w) != 3) share = -1;
        pclose(p);
      }
      if (share < 0) {
        std::printf("  %s: no sound device could be opened\n", cases[c].what);
        return 0;
      }
      cpu[c].push_back(share);
      realtime[c].push_back(rt);
      wakeups[c].push_back(w);
    }
  }
  std::printf("  %-44s %% of one core: median (min - max); device pulled x real time; "
              "wake-ups/s\n", "");
  for (int c = 0; c < kCases; ++c) {
    std::vector<double> v = cpu[c];
    std::sort(v.begin(), v.end());
    std::printf("  %-44s %6.3f %% (%.3f - %.3f)  %.3f x  %6.1f", cases[c].what, 100 * median(v),
                100 * v.front(), 100 * v.back(), median(realtime[c]), median(wakeups[c]));
    if (c > 0) std::printf("   %+.3f %% over the bare device", 100 * (median(v) - median(cpu[0])));
    std::printf("\n");
  }
  std::printf("  load average at end %s\n", load_average().c_str());
  return 0;
}
