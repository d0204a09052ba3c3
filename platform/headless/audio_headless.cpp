// Headless audio: a virtual DMA that plays exactly one video frame's worth of samples per
// frame, into memory for tests and into a WAV file on request.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio_dma.h"
#include "headless_audio.h"
#include "text_input.h"

static struct {
  s16 frame[HEADLESS_AUDIO_FRAMES_PER_FRAME * 2];
  bool capturing;
  std::vector<s16> captured;
  std::string wav_path;  // the file being written, empty for none
  int wav;               // its descriptor, -1 when none is open
  uint32_t wav_frames;
} hla = {{}, false, {}, {}, -1, 0};

bool DMA_OpenOutput(void) { return true; }

// The WAV format counts bytes in 32 bits: this many stereo frames fill it (over six hours).
static const uint32_t kMaxWavFrames = (0xffffffffu - 36) / 4;

static void put_u32(unsigned char *b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
}

static void put_u16(unsigned char *b, uint16_t v) {
  b[0] = static_cast<unsigned char>(v);
  b[1] = static_cast<unsigned char>(v >> 8);
}

// The 44-byte header for that many stereo frames.
static void wav_header(unsigned char *h, uint32_t frames) {
  const uint32_t bytes = frames * 4;
  std::memcpy(h, "RIFF", 4);
  put_u32(h + 4, 36 + bytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put_u32(h + 16, 16);
  put_u16(h + 20, 1);  // PCM
  put_u16(h + 22, 2);
  put_u32(h + 24, DMA_SAMPLE_RATE);
  put_u32(h + 28, DMA_SAMPLE_RATE * 4);
  put_u16(h + 32, 4);
  put_u16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put_u32(h + 40, bytes);
}

static bool write_at(int fd, const unsigned char *data, size_t size, off_t at) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = pwrite(fd, data + done, size - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

static std::string wav_failure(const char *what) {
  return "cannot write " + TEXT_Quote(hla.wav_path, 200) + ": " + what;
}

// Give up the WAV file after a failed write: close it and remove it (a regular file only:
// never a device someone named), so no file is left whose header disagrees with its data.
static void wav_drop(void) {
  struct stat st;
  const bool regular = fstat(hla.wav, &st) == 0 && S_ISREG(st.st_mode);
  close(hla.wav);
  hla.wav = -1;
  if (regular) unlink(hla.wav_path.c_str());
}

// Follow BROADSIDE_WAV: a new name starts a new file (a test may set it at any time).
// False with a one-line reason when the new file cannot be written.
static bool wav_follow_environment(std::string *error) {
  const char *env = std::getenv("BROADSIDE_WAV");
  if (hla.wav_path == (env ? env : "")) return true;
  if (hla.wav >= 0) close(hla.wav);
  hla.wav = -1;
  hla.wav_path = env ? env : "";
  hla.wav_frames = 0;
  if (hla.wav_path.empty()) return true;
  hla.wav = open(hla.wav_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (hla.wav < 0) {
    *error = wav_failure(std::strerror(errno));
    return false;
  }
  unsigned char header[44];
  wav_header(header, 0);
  if (!write_at(hla.wav, header, sizeof header, 0)) {
    *error = wav_failure(std::strerror(errno));
    wav_drop();
    return false;
  }
  return true;
}

bool HEADLESS_AudioStart(std::string *error) { return wav_follow_environment(error); }

// Append one frame's samples, then bring the header up to date, so that the file is
// whole after every frame. False with a one-line reason, the file removed, on failure.
static bool wav_append(const s16 *samples, uint32_t frames, std::string *error) {
  if (!wav_follow_environment(error)) return false;
  if (hla.wav < 0) return true;
  if (frames > kMaxWavFrames - hla.wav_frames) {
    *error = wav_failure("the WAV format holds no more sound");
    wav_drop();
    return false;
  }
  unsigned char bytes[HEADLESS_AUDIO_FRAMES_PER_FRAME * 4];
  for (uint32_t i = 0; i < frames * 2; ++i) {
    put_u16(bytes + 2 * i, static_cast<uint16_t>(samples[i]));
  }
  unsigned char header[44];
  wav_header(header, hla.wav_frames + frames);
  if (!write_at(hla.wav, bytes, frames * 4, 44 + off_t{hla.wav_frames} * 4) ||
      !write_at(hla.wav, header, sizeof header, 0)) {
    *error = wav_failure(std::strerror(errno));
    wav_drop();
    return false;
  }
  hla.wav_frames += frames;
  return true;
}

bool HEADLESS_AudioFrame(std::string *error) {
  DMA_Pull(hla.frame, HEADLESS_AUDIO_FRAMES_PER_FRAME);
  if (hla.capturing)
    hla.captured.insert(hla.captured.end(), hla.frame,
                        hla.frame + HEADLESS_AUDIO_FRAMES_PER_FRAME * 2);
  std::string why;
  if (wav_append(hla.frame, HEADLESS_AUDIO_FRAMES_PER_FRAME, &why)) return true;
  if (error) *error = why;
  return false;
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
