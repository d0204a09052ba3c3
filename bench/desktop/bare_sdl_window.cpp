// The reference for the desktop's figures: the least a program does to put an SDL window on
// the screen (the video subsystem, one 1280x960 window named Broadside), then it waits for
// events until the window is closed. With "pointer" as its argument it also draws, event
// by event, a 60-pixel square where the mouse is and shows it (SDL's software renderer, as
// the game's): a bare event-driven program that answers the mouse, and sleeps otherwise.
#include <SDL.h>

#include <cstring>

int main(int argc, char **argv) {
  const bool pointer = argc > 1 && std::strcmp(argv[1], "pointer") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window *window = SDL_CreateWindow("Broadside", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 1280, 960, 0);
  if (!window) return 1;
  SDL_Renderer *renderer = nullptr;
  if (pointer) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return 1;
  }
  SDL_Event e;
  while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
    if (!renderer || e.type != SDL_MOUSEMOTION) continue;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    const SDL_Rect square = {e.motion.x - 30, e.motion.y - 30, 60, 60};
    SDL_RenderFillRect(renderer, &square);
    SDL_RenderPresent(renderer);
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
