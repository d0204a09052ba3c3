// Desktop sound: SDL's audio device pulls the DMA's blocks (48 kHz, stereo, signed 16-bit).
//
// An open device wakes its thread for every request, sound or not. So once it has been
// given nothing but silence for a second while the game's frames go on, the device is
// closed and the frame tick pulls the DMA instead, as the headless backend does: the DMA's
// blocks and callbacks go on in time, and silence costs no wakeups of their own. The first
// sound the tick pulls opens the device again; what the tick pulls until the device runs
// is handed to it, to be played before it pulls the DMA itself. Opening and closing happen
// on a thread of their own, so the frame never waits for the device.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio_dma.h"
#include "sdl_backend.h"

namespace {

// Silence given to the device in a row before it is closed (frames).
constexpr u32 kCloseAfterSilence = DMA_SAMPLE_RATE;
// The frame tick counts as running if it ran this recently; without it (a program that
// plays sound without showing frames) the device stays open.
constexpr int64_t kTickingNs = 100000000;
// The most the tick pulls at once, after a stall (frames); longer gaps are skipped.
constexpr u32 kTickMax = DMA_SAMPLE_RATE / 10;
// The most handed over while the device opens (frames): a device that takes longer than
// this loses what the tick pulls beyond it.
constexpr size_t kHandoverMax = DMA_SAMPLE_RATE;

enum class Phase {
  kNone,     // no device: the program runs silent
  kOpen,     // the device pulls the DMA
  kClosing,  // the keeper is closing it; it may still pull
  kClosed,   // the frame tick pulls the DMA
  kOpening,  // the keeper is opening it; the tick pulls and hands over
};

struct {
  std::mutex lock;  // guards the fields below (device excepted: the keeper's and DMA_OpenOutput's)
  std::condition_variable keeper_wake;
  std::thread keeper;
  bool quit;
  Phase phase;
  SDL_AudioDeviceID device;
  u32 silent_frames;       // silence given to the device in a row
  int64_t ticked_ns;       // when the frame tick last ran; 0 before
  int64_t closed_ns;       // when the device closed
  uint64_t tick_frames;    // frames the tick has pulled since then (or skipped)
  std::vector<s16> handover;
  size_t handover_at;      // samples of handover already played
  std::vector<s16> tick_buffer;
} sdl_audio;

int64_t now_ns() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

bool silent(const s16 *samples, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (samples[i]) return false;
  }
  return true;
}

// SDL's audio thread: the device wants len more bytes. What the tick handed over goes first.
void pull_blocks(void *, Uint8 *stream, int len) {
  s16 *out = reinterpret_cast<s16 *>(stream);
  u32 frames = static_cast<u32>(len) / 4;
  {
    std::lock_guard<std::mutex> hold(sdl_audio.lock);
    const size_t left = (sdl_audio.handover.size() - sdl_audio.handover_at) / 2;
    const u32 n = static_cast<u32>(std::min<size_t>(frames, left));
    std::memcpy(out, sdl_audio.handover.data() + sdl_audio.handover_at, n * 4);
    sdl_audio.handover_at += 2 * n;
    if (sdl_audio.handover_at == sdl_audio.handover.size()) {
      sdl_audio.handover.clear();
      sdl_audio.handover_at = 0;
    }
    out += 2 * n;
    frames -= n;
  }
  DMA_Pull(out, frames);
  const bool quiet = silent(reinterpret_cast<const s16 *>(stream), static_cast<size_t>(len) / 2);
  std::lock_guard<std::mutex> hold(sdl_audio.lock);
  sdl_audio.silent_frames = quiet ? sdl_audio.silent_frames + static_cast<u32>(len) / 4 : 0;
  if (sdl_audio.phase == Phase::kOpen && sdl_audio.silent_frames >= kCloseAfterSilence &&
      sdl_audio.ticked_ns && now_ns() - sdl_audio.ticked_ns < kTickingNs) {
    sdl_audio.phase = Phase::kClosing;
    sdl_audio.keeper_wake.notify_one();
  }
}

// Whether the kernel lists a sound card. Without one, ALSA's library (also under sndio)
// prints a screenful of errors on stderr when SDL tries it.
bool sound_card_listed(void) {
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// Unless SDL_AUDIODRIVER chooses: without a sound card only the sound servers that SDL has
// are tried (they may play elsewhere, and fail quietly when there is none).
void choose_drivers(void) {
  if (std::getenv("SDL_AUDIODRIVER") || sound_card_listed()) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); i++) {
    const std::string name = SDL_GetAudioDriver(i);
    if (name == "pulseaudio" || name == "pipewire" || name == "jack") drivers += name + ",";
  }
  // An empty list would let SDL try every driver; "none" names none, so it finds none.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.empty() ? "none" : drivers.c_str());
}

// The device, paused; 0 if it cannot be opened.
SDL_AudioDeviceID open_device(void) {
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = DMA_SAMPLE_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = DMA_DEVICE_FRAMES;
  want.callback = pull_blocks;
  // No changes allowed: SDL converts to whatever the device really takes.
  return SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
}

// The keeper's thread: closes the device when asked, and opens it again.
void keep_device(void) {
  std::unique_lock<std::mutex> hold(sdl_audio.lock);
  for (;;) {
    sdl_audio.keeper_wake.wait(hold, [] {
      return sdl_audio.quit || sdl_audio.phase == Phase::kClosing ||
             sdl_audio.phase == Phase::kOpening;
    });
    if (sdl_audio.quit) return;
    if (sdl_audio.phase == Phase::kClosing) {
      hold.unlock();
      SDL_CloseAudioDevice(sdl_audio.device);  // waits for a pull in flight
      hold.lock();
      sdl_audio.device = 0;
      sdl_audio.phase = Phase::kClosed;
      sdl_audio.closed_ns = now_ns();
      sdl_audio.tick_frames = 0;
    } else {
      hold.unlock();
      const SDL_AudioDeviceID device = open_device();
      hold.lock();
      sdl_audio.device = device;
      sdl_audio.silent_frames = 0;
      if (device) {
        sdl_audio.phase = Phase::kOpen;
        // Unpaused without the lock, which the device's thread takes in its callback.
        hold.unlock();
        SDL_PauseAudioDevice(device, 0);
        hold.lock();
      } else {
        // Gone: the tick goes on pulling, and the next sound tries again.
        sdl_audio.phase = Phase::kClosed;
        sdl_audio.handover.clear();
        sdl_audio.handover_at = 0;
      }
    }
  }
}

void close_device(void) {
  {
    std::lock_guard<std::mutex> hold(sdl_audio.lock);
    sdl_audio.quit = true;
    sdl_audio.keeper_wake.notify_one();
  }
  if (sdl_audio.keeper.joinable()) sdl_audio.keeper.join();
  if (sdl_audio.device) SDL_CloseAudioDevice(sdl_audio.device);
  sdl_audio.device = 0;
  sdl_audio.phase = Phase::kNone;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

void DMA_OpenOutput(void) {
  choose_drivers();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound: the game runs silent
  sdl_audio.device = open_device();
  if (!sdl_audio.device) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  sdl_audio.phase = Phase::kOpen;
  sdl_audio.keeper = std::thread(keep_device);
  // Closed before the program's statics go, so the device's thread never pulls from them.
  std::atexit(close_device);
  SDL_PauseAudioDevice(sdl_audio.device, 0);
}

void SDLAUDIO_Frame(void) {
  std::lock_guard<std::mutex> hold(sdl_audio.lock);
  const int64_t now = now_ns();
  sdl_audio.ticked_ns = now;
  if (sdl_audio.phase != Phase::kClosed && sdl_audio.phase != Phase::kOpening) return;
  const uint64_t due =
      static_cast<uint64_t>(now - sdl_audio.closed_ns) * DMA_SAMPLE_RATE / 1000000000;
  if (due <= sdl_audio.tick_frames) return;
  const u32 frames = static_cast<u32>(std::min<uint64_t>(due - sdl_audio.tick_frames, kTickMax));
  sdl_audio.tick_frames = due;
  std::vector<s16> &pulled = sdl_audio.tick_buffer;
  pulled.resize(frames * 2);
  DMA_Pull(pulled.data(), frames);
  const s16 *from = pulled.data();
  const s16 *const end = from + pulled.size();
  if (sdl_audio.phase == Phase::kClosed) {
    // The device starts with the first frame that sounds: the silence before it would only
    // delay the sound.
    while (from < end && from[0] == 0 && from[1] == 0) from += 2;
    if (from == end) return;
    sdl_audio.phase = Phase::kOpening;
    sdl_audio.keeper_wake.notify_one();
  }
  const size_t room = 2 * kHandoverMax - std::min(2 * kHandoverMax, sdl_audio.handover.size());
  sdl_audio.handover.insert(sdl_audio.handover.end(), from,
                            from + std::min<size_t>(room, static_cast<size_t>(end - from)));
}
