// Headless audio: the virtual DMA that the headless frame tick drives, and what it played.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "types.h"

// Stereo frames of audio in one video frame: 48 kHz at 60 frames per second.
#define HEADLESS_AUDIO_FRAMES_PER_FRAME 800

// The headless backend's render call, once per frame: play one frame of audio (800 stereo
// frames at 48 kHz and 60 frames per second) from the DMA's blocks, a block's remainder
// carrying over to the next frame. The DMA callbacks run here, on the caller's thread, so
// the same calls give the same audio every run. While the DMA is stopped the frame is
// silence. With BROADSIDE_WAV naming a file in the environment, every frame's audio is
// appended to that WAV file (16-bit stereo, 48 kHz), its header kept up to date after each
// frame; the variable is looked at every frame, and a new name starts a new file. A write
// that fails removes the file and gives false with a one-line reason in error (when given);
// the backend then ends the run.
bool HEADLESS_AudioFrame(std::string *error = nullptr);
// The program's start: open the WAV file BROADSIDE_WAV names, if any; false with a one-line
// reason when it cannot be written.
bool HEADLESS_AudioStart(std::string *error);

// Tests: record every frame's audio in memory from now on, dropping what was recorded.
void HEADLESS_AudioCaptureStart(void);
// Tests: stop recording (what was recorded stays readable).
void HEADLESS_AudioCaptureStop(void);
// Tests: the recorded audio, interleaved left/right, and its length in stereo frames. The
// pointer is valid until the next HEADLESS_AudioFrame or HEADLESS_AudioCaptureStart.
const s16 *HEADLESS_AudioCaptured(size_t *frames);
// Tests: stereo frames the DMA has played from blocks since the program started (frames of
// silence while it was stopped do not count).
uint64_t HEADLESS_AudioPlayedFrames(void);
