// What the SDL backend's files share. The input side (sdl_input.cpp) takes the window's
// events, once per frame (sleeping on them while the game is quiet), and hands each to the
// window side (sdl_video.cpp) first; the window side calls nothing of the input side.
#pragma once
#include <SDL.h>

#include "backend.h"
#include "remote_map.h"

// Where the picture sits in the window: written by the window side whenever it lays the
// picture out, read by the input side to map a mouse position onto the picture.
struct SDLPicture {
  SDL_Rect rect;           // in renderer output pixels; empty until the window is open
  float output_per_point;  // renderer output pixels per window coordinate
  unsigned layouts;        // counts the layouts, so a reader can tell that rect may have moved
  bool covered;            // the help card covers the picture: the game's pointer and buttons
                           // rest until it is closed
};

// The window side: the picture's place, kept up to date by the window side.
const SDLPicture &SDLVIDEO_Picture(void);
// The window side, for every event before the input side sees it: act on what concerns the
// window (close, resize, expose, the fullscreen and help keys). True when the event was the
// window's own key, which the input side then ignores.
bool SDLVIDEO_HandleEvent(const SDL_Event &event);

// Both presents of changed parts (scale_part.cpp): part p of the 640x480 frame, each pixel
// repeated scale times across and down, into an image of stride pixels a row whose top-left
// pixel is the frame's (so p lands at p's place times scale).
void SCALE_Part(const u32 *frame, const FrameRect &p, int scale, u32 *image, size_t stride);

// The input side's translation of SDL's codes into the remote's ids; NONE or OTHER for the
// codes the remote does not use.
RemoteKey SDLINPUT_Key(SDL_Scancode key);
RemoteMouseButton SDLINPUT_MouseButton(Uint8 button);
RemotePadButton SDLINPUT_PadButton(Uint8 button);

// Straight with the window's X server (x11_direct.cpp), set up for the window just opened.
void X11DIRECT_Open(SDL_Window *window);
// The changed parts of the frame to the window, the picture being at picture in it at a
// whole scale. False where that cannot be done (not X11, no shared memory with the server,
// pixels not 32-bit 0xXXRRGGBB): the caller then presents another way.
bool X11DIRECT_ShowParts(const u32 *frame, const FrameRect *parts, int count,
                         const SDL_Rect &picture, int scale);
// False when the X server has sent nothing since the last pump; true when it has, or where
// that cannot be told (not X11).
bool X11DIRECT_EventsWaiting(void);
// Whether X11DIRECT_Sleep can wait for the window's events: the window is on an X server.
bool X11DIRECT_CanSleep(void);
// The input side, while the game is quiet: sleep until the X server sends something or a
// signal asks the program to end (true), or timeout_ms pass first (false).
bool X11DIRECT_Sleep(int timeout_ms);

// Straight with the Wayland compositor of WAYLAND_DISPLAY (wayland_seat.cpp): false when it
// offers no seat (no keyboard or pointer can ever come), where SDL would crash opening it;
// true when it offers one, or when there is no compositor to ask.
bool WAYLAND_HasSeat(void);
