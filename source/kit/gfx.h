// The 2D kit: four operations over the graphics processor stand-in.
#pragma once
#include <stddef.h>

#include "types.h"

// main, once at start-up after the textures are loaded: the 640x480 drawing space,
// opaque black clear colour, source-over blending.
void GFX_InitVideo(void);

// initstuff: decode a whole PNG held in memory into a texture. The handle carries no size;
// every draw passes it. A buffer that is not a usable PNG yields a handle that draws nothing.
u8 *GFX_LoadTexture(const u8 my_png[]);
// The same for bytes from outside the program, which carry no promise of being a whole
// PNG: only the size bytes at png are read, whatever they hold.
u8 *GFX_LoadTextureSized(const u8 *png, size_t size);

// Game drawing: the texture as one quad with its top-left corner at (xpos, ypos), scaled
// and turned clockwise by degrees about its centre, texel alpha multiplied by alpha/255,
// bilinear with clamped edges, blended over what is already drawn.
void GFX_DrawImg(f32 xpos, f32 ypos, u16 width, u16 height, const u8 data[], float degrees,
                    float scaleX, f32 scaleY, u8 alpha);

// main, once at the end of every frame: show the frame, wait for the next 1/60 s tick,
// and start the next frame cleared to opaque black.
void GFX_Render(void);
// The browser's entry, when a file of the program's has arrived after it: decode the
// textures whose bytes are now here (once the first frame is out; GFX_Render does so too).
void GFX_DecodeArrived(void);
