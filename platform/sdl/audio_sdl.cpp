// Desktop sound: SDL's audio device pulls the DMA's blocks (48 kHz, stereo, signed 16-bit).
#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "audio_dma.h"

static struct {
  SDL_AudioDeviceID device;  // 0 while there is none
} sdl_audio;

// SDL's audio thread: the device wants len more bytes.
static void pull_blocks(void *, Uint8 *stream, int len) {
  DMA_Pull(reinterpret_cast<s16 *>(stream), static_cast<u32>(len) / 4);
}

// Whether the kernel lists a sound card. Without one, ALSA's library (also under sndio)
// prints a screenful of errors on stderr when SDL tries it.
static bool sound_card_listed(void) {
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// Unless SDL_AUDIODRIVER chooses: without a sound card only the sound servers that SDL has
// are tried (they may play elsewhere, and fail quietly when there is none).
static void choose_drivers(void) {
  if (std::getenv("SDL_AUDIODRIVER") || sound_card_listed()) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); i++) {
    const std::string name = SDL_GetAudioDriver(i);
    if (name == "pulseaudio" || name == "pipewire" || name == "jack") drivers += name + ",";
  }
  // An empty list would let SDL try every driver; "none" names none, so it finds none.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.empty() ? "none" : drivers.c_str());
}

static void close_device(void) {
  if (!sdl_audio.device) return;
  SDL_CloseAudioDevice(sdl_audio.device);
  sdl_audio.device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DMA_OpenOutput(void) {
  choose_drivers();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound: the game runs silent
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
    return;
  }
  // Closed before the program's statics go, so the device's thread never pulls from them.
  std::atexit(close_device);
  SDL_PauseAudioDevice(sdl_audio.device, 0);
}
