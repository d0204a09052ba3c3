// Headless audio: the virtual DMA that the headless frame tick drives.
#pragma once

// The headless backend's render call, once per frame: consume one frame of audio
// (800 stereo samples at 48 kHz and 60 frames per second).
void HEADLESS_AudioFrame(void);
