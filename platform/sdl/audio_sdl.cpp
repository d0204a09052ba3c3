// Desktop sound: SDL's audio device pulls the DMA's blocks (48 kHz, stereo, signed 16-bit).
#include <SDL.h>

#include <cstdlib>

#include "audio_dma.h"

static struct {
  SDL_AudioDeviceID device;  // 0 while there is none
} sdl_audio;

// SDL's audio thread: the device wants len more bytes.
static void pull_blocks(void *, Uint8 *stream, int len) {
  DMA_Pull(reinterpret_cast<s16 *>(stream), static_cast<u32>(len) / 4);
}

static void close_device(void) {
  if (!sdl_audio.device) return;
  SDL_CloseAudioDevice(sdl_audio.device);
  sdl_audio.device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DMA_OpenOutput(void) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound: the game runs silent
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = DMA_SAMPLE_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 256;  // one DMA block per pull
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
