// Video start-up. The frame itself belongs to the graphics processor stand-in (gpu.h).
#pragma once

// Called once by main at start-up, before the 2D kit sets up its drawing space.
// The desktop backend opens its window here.
void VIDEO_Init(void);
