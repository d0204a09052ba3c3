// Desktop sound: SDL's audio device pulls the DMA's blocks (48 kHz, stereo, signed 16-bit).
#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "audio_dma.h"
#include "sound_drivers.h"

static struct {
  SDL_AudioDeviceID device;  // 0 while there is none
} sdl_audio;

// SDL's audio thread: the device wants len more bytes.
static void pull_blocks(void *, Uint8 *stream, int len) {
  DMA_Pull(reinterpret_cast<s16 *>(stream), static_cast<u32>(len) / 4);
}

// Unless SDL_AUDIODRIVER names drivers, only those that can answer here are tried; false
// when none can (the game then runs silent). An empty SDL_AUDIODRIVER counts as unset: SDL
// would take it as leave to try every driver.
static bool choose_drivers(void) {
  if (const char *named = std::getenv("SDL_AUDIODRIVER"); named && *named) return true;
  std::vector<std::string> available;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); i++) available.push_back(SDL_GetAudioDriver(i));
  const std::string drivers = SDLAUDIO_Drivers(available, "");
  if (drivers.empty()) return false;
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  return true;
}

static void close_device(void) {
  if (!sdl_audio.device) return;
  SDL_CloseAudioDevice(sdl_audio.device);
  sdl_audio.device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool DMA_OpenOutput(void) {
  // No sound: the game runs silent.
  if (!choose_drivers() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = DMA_SAMPLE_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = DMA_DEVICE_FRAMES;
  want.callback = pull_blocks;
  // No changes allowed: SDL converts to whatever the device really takes.
  sdl_audio.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!sdl_audio.device) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Closed before the program's statics go, so the device's thread never pulls from them.
  std::atexit(close_device);
  SDL_PauseAudioDevice(sdl_audio.device, 0);
  return true;
}
