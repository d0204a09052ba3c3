// A whole scripted game in the headless backend, all drawing and sound included: frames per
// second over several runs, and the process's peak resident memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "fleet.h"
#include "game.h"
#include "headless.h"
#include "layout.h"
#include "loop.h"
#include "sys.h"
#include "wpad.h"

namespace {

int frames = 0;

void frame(u32 held, f32 x, f32 y) {
  HEADLESS_SetInput({{held, 1, x, y, 0}});
  game_frame();
  frames++;
}

void press(u32 button, f32 x, f32 y) {
  frame(button, x, y);
  frame(0, x, y);
}

f32 cellx(int grid, int x) { return cellleft(grid, x) + kCellSize / 2; }
f32 celly(int y) { return celltop(y) + kCellSize / 2; }

// From the main menu: place a fleet, then fire along the computer's grid until one side
// has won; the pointer moves every frame as a player's hand does.
void play_one_game() {
  press(WPAD_BUTTON_A, kMenuLeft + kEntryWidth / 2, kSinglePlayerTop + kEntryHeight / 2);
  const struct {
    int x, y;
    bool turn;
  } fleet[5] = {{0, 0, false}, {0, 2, false}, {9, 0, true}, {5, 5, false}, {2, 9, true}};
  for (auto s : fleet) {
    if (s.turn) press(WPAD_BUTTON_B, cellx(kHumanGridLeft, s.x), celly(s.y));
    for (int i = 0; i < 20; i++) frame(0, cellx(kHumanGridLeft, s.x) + i % 3, celly(s.y));
    press(WPAD_BUTTON_A, cellx(kHumanGridLeft, s.x), celly(s.y));
  }
  for (int shot = 0; loop.whowon == 0 && shot < 100; shot++) {
    const int x = shot % 10, y = shot / 10;
    for (int i = 0; i < 15; i++) frame(0, cellx(kComputerGridLeft, x) - 15 + i, celly(y));
    press(WPAD_BUTTON_A, cellx(kComputerGridLeft, x), celly(y));
    while (!loop.playerturn && loop.whowon == 0) frame(0, 600, 460);
  }
  for (int i = 0; i < 60; i++) frame(0, 600, 460);
  press(WPAD_BUTTON_HOME, kMenuLeft + kEntryWidth / 2, kBackToMenuTop + kEntryHeight / 2);
  press(WPAD_BUTTON_A, 300, 200);  // back to the main menu
}

}  // namespace

int main() {
  SYS_FixSeconds(1700000000);
  game_start();
  std::vector<double> fps;
  for (int run = 0; run < 7; run++) {
    frames = 0;
    const auto t0 = std::chrono::steady_clock::now();
    play_one_game();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    fps.push_back(frames / s);
    std::printf("run %d: %d frames in %.3f s, %.0f frames/s\n", run, frames, s, frames / s);
  }
  std::sort(fps.begin(), fps.end());
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  std::printf("whole game, headless, all drawing: median %.0f frames/s (%.2f ms a frame)\n",
              fps[fps.size() / 2], 1000.0 / fps[fps.size() / 2]);
  std::printf("peak resident memory: %.1f MB (target at most 24 MB)\n", usage.ru_maxrss / 1024.0);
  return 0;
}
