// What the SDL backend's two files share: the picture's place in the window and the events.
#pragma once
#include <SDL.h>

#include "backend.h"

// The window side (sdl_video.cpp): map a mouse position in window coordinates onto the
// 640x480 picture; false when it lies outside the picture (in a letterbox bar or beyond).
bool SDLVIDEO_WindowToPicture(int window_x, int window_y, f32 *x, f32 *y);
// The window side: take every pending event, handle the window's own (close, resize,
// expose, fullscreen keys) and pass each one to the input side.
void SDLVIDEO_PumpEvents(void);

// The input side (sdl_input.cpp): note what one event says about keys, mouse and gamepads.
void SDLINPUT_HandleEvent(const SDL_Event &event);
// The input side: the picture moved or was scaled; re-place the pointer under the mouse.
void SDLINPUT_PictureMoved(void);
