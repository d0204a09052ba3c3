// Video start-up. The frame itself belongs to the graphics processor stand-in (gpu.h).
#pragma once
#include "types.h"

// Called once by main at start-up, before the 2D kit sets up its drawing space.
// The desktop backend opens its window here.
void VIDEO_Init(void);

// Called once by main after VIDEO_Init: the player's help card, a PNG image of 8-bit RGBA
// (size bytes at png, kept until the program ends). The desktop shows it over the picture
// while F1 is toggled on; other backends ignore it.
void VIDEO_SetHelp(const u8 *png, u32 size);
