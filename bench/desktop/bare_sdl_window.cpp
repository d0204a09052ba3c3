// The reference for the desktop's start-up figure: the least a program does to put an SDL
// window on the screen (the video subsystem, one 1280x960 window named Broadside, nothing
// drawn), then it waits for the window to be closed.
#include <SDL.h>

int main(int, char **) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window *window = SDL_CreateWindow("Broadside", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 1280, 960, 0);
  if (!window) return 1;
  SDL_Event e;
  while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
