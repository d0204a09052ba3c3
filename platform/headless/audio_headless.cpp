// Headless audio DMA (placeholder until the virtual DMA lands).
#include "headless_audio.h"

void HEADLESS_AudioFrame(void) {}
