// Headless audio: a virtual DMA that plays exactly one video frame's worth of samples per
// frame, into memory for tests and into a WAV file on request.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio_dma.h"
#include "headless_audio.h"

static struct {
  s16 frame[HEADLESS_AUDIO_FRAMES_PER_FRAME * 2];
  bool capturing;
  std::vector<s16> captured;
  std::string wav_path;  // the file being written, empty for none
  FILE *wav;
  uint32_t wav_frames;
} hla;

void DMA_OpenOutput(void) {}

static void put_u32(FILE *f, uint32_t v) {
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}

static void put_u16(FILE *f, uint16_t v) {
  unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}

// Write the 44-byte header for the frames written so far.
static void wav_header(FILE *f, uint32_t frames) {
  uint32_t bytes = frames * 4;
  std::fwrite("RIFF", 1, 4, f);
  put_u32(f, 36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  put_u32(f, 16);
  put_u16(f, 1);  // PCM
  put_u16(f, 2);
  put_u32(f, DMA_SAMPLE_RATE);
  put_u32(f, DMA_SAMPLE_RATE * 4);
  put_u16(f, 4);
  put_u16(f, 16);
  std::fwrite("data", 1, 4, f);
  put_u32(f, bytes);
}

// Follow BROADSIDE_WAV: a new name starts a new file (a test may set it at any time).
static void wav_follow_environment(void) {
  const char *env = std::getenv("BROADSIDE_WAV");
  if (hla.wav_path == (env ? env : "")) return;
  std::string path = env ? env : "";
  if (hla.wav) std::fclose(hla.wav);
  hla.wav = nullptr;
  hla.wav_path = path;
  hla.wav_frames = 0;
  if (path.empty()) return;
  hla.wav = std::fopen(path.c_str(), "wb");
  if (!hla.wav)
    std::fprintf(stderr, "cannot write audio to %s\n", path.c_str());
  else
    wav_header(hla.wav, 0);
}

static void wav_append(const s16 *samples, uint32_t frames) {
  wav_follow_environment();
  if (!hla.wav) return;
  unsigned char bytes[HEADLESS_AUDIO_FRAMES_PER_FRAME * 4];
  for (uint32_t i = 0; i < frames * 2; ++i) {
    uint16_t v = static_cast<uint16_t>(samples[i]);
    bytes[2 * i] = static_cast<unsigned char>(v);
    bytes[2 * i + 1] = static_cast<unsigned char>(v >> 8);
  }
  std::fwrite(bytes, 1, frames * 4, hla.wav);
  hla.wav_frames += frames;
  std::fseek(hla.wav, 0, SEEK_SET);
  wav_header(hla.wav, hla.wav_frames);
  std::fseek(hla.wav, 0, SEEK_END);
  std::fflush(hla.wav);
}

void HEADLESS_AudioFrame(void) {
  DMA_Pull(hla.frame, HEADLESS_AUDIO_FRAMES_PER_FRAME);
  if (hla.capturing)
    hla.captured.insert(hla.captured.end(), hla.frame,
                        hla.frame + HEADLESS_AUDIO_FRAMES_PER_FRAME * 2);
  wav_append(hla.frame, HEADLESS_AUDIO_FRAMES_PER_FRAME);
}

void HEADLESS_AudioCaptureStart(void) {
  hla.captured.clear();
  hla.capturing = true;
}

void HEADLESS_AudioCaptureStop(void) { hla.capturing = false; }

const s16 *HEADLESS_AudioCaptured(size_t *frames) {
  if (frames) *frames = hla.captured.size() / 2;
  return hla.captured.data();
}

uint64_t HEADLESS_AudioPlayedFrames(void) { return DMA_FramesPlayed(); }
