// Drives the real frame loop through the headless backend.
#include "game_driver.h"

#include <map>

#include "computer.h"
#include "fleet.h"
#include "game.h"
#include "headless.h"
#include "headless_audio.h"
#include "loop.h"
#include "sys.h"

void GameDriver::start(long clock) {
  // What the program has at its start and an earlier case in this process may have changed:
  // the board, the computer's memory and the exit request (the remote layer starts afresh
  // in game_start).
  boardforget();
  computerforget();
  SYS_ClearExitRequest();
  SYS_FixSeconds(clock);
  game_start();
  first_frame_ = HEADLESS_FrameCount();
  running_ = true;
}

GameDriver::~GameDriver() {
  // A game still running ends as the program would end it, so no clip of this case plays on
  // into the next.
  if (running_) game_end();
}

bool GameDriver::frame(u32 held, f32 x, f32 y, bool valid, f32 angle) {
  x_ = x, y_ = y, valid_ = valid;
  HEADLESS_SetInput({{held, valid ? 1 : 0, x, y, angle}});
  if (game_frame()) return true;
  running_ = false;
  return false;
}

bool GameDriver::idle(int n) {
  for (int i = 0; i < n; i++)
    if (!frame(0, x_, y_, valid_)) return false;
  return true;
}

bool GameDriver::press(u32 button, f32 x, f32 y) {
  return frame(button, x, y) && frame(0, x, y);
}

bool GameDriver::arrow(int dx, int dy) {
  ScriptFrame in = {};
  in.step_x = dx;
  in.step_y = dy;
  HEADLESS_SetInput({in});
  const bool running = game_frame();
  const WPADData *pad = WPAD_Data(WPAD_CHAN_0);
  x_ = pad->ir.x, y_ = pad->ir.y, valid_ = pad->ir.valid != 0;
  return running;
}

void GameDriver::place(int x, int y, bool horizontal) {
  if (loop.horvert != horizontal) press(WPAD_BUTTON_B, humanx(x), celly(y));
  press(WPAD_BUTTON_A, humanx(x), celly(y));
}

void GameDriver::place_fleet() {
  place(0, 0, true);   // carrier: (0..4, 0)
  place(0, 2, true);   // battleship: (0..3, 2)
  place(9, 0, false);  // destroyer: (9, 0..2)
  place(5, 5, false);  // submarine: (5, 5..7)
  place(2, 9, true);   // patrol boat: (2..3, 9); the next frame makes the game ready
}

std::vector<std::pair<int, int>> GameDriver::computer_ships() const {
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x < 10; x++)
    for (int y = 0; y < 10; y++)
      if (oponent[x][y] == CELL_SHIP) cells.push_back({x, y});
  return cells;
}

const u32 *GameDriver::pixels() const { return HEADLESS_Frame(); }

uint64_t GameDriver::frames() const { return HEADLESS_FrameCount() - first_frame_; }

double GameDriver::shows(const std::string &asset, int x, int y) const {
  static std::map<std::string, PngImage> images;
  PngImage &img = images[asset];
  if (img.rgba.empty()) {
    std::string error;
    if (!DecodePng(ReadSourceFile("gfx/" + asset + ".png"), &img, &error)) return 0;
  }
  const u32 *frame = pixels();
  int opaque = 0, same = 0;
  for (int j = 0; j < static_cast<int>(img.height); j++)
    for (int i = 0; i < static_cast<int>(img.width); i++) {
      const uint8_t *p = img.at(i, j);
      if (p[3] != 255 || x + i < 0 || x + i >= 640 || y + j < 0 || y + j >= 480) continue;
      opaque++;
      const u32 want = 0xff000000u | (u32(p[0]) << 16) | (u32(p[1]) << 8) | p[2];
      same += frame[(y + j) * 640 + x + i] == want;
    }
  return opaque ? static_cast<double>(same) / opaque : 0;
}
