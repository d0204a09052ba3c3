// Test support: drives the real frame loop through the headless backend one frame at a
// time, the way a player would, and looks at what it showed.
#pragma once
#include <string>
#include <vector>

#include "asset_files.h"
#include "layout.h"
#include "types.h"
#include "wpad.h"

// Screen centre of cell (x, y) of the human's grid (left) and of the computer's (right).
inline f32 humanx(int x) { return cellleft(kHumanGridLeft, x) + kCellSize / 2; }
inline f32 computerx(int x) { return cellleft(kComputerGridLeft, x) + kCellSize / 2; }
inline f32 celly(int y) { return celltop(y) + kCellSize / 2; }
// A point in the middle of the menu entry whose top is at top.
inline f32 entryx() { return kMenuLeft + kEntryWidth / 2; }
inline f32 entryy(int top) { return top + kEntryHeight / 2; }

class GameDriver {
 public:
  GameDriver() = default;
  GameDriver(const GameDriver &) = delete;
  GameDriver &operator=(const GameDriver &) = delete;
  // Ends the game if it is still running.
  ~GameDriver();

  // Start-up as in a fresh program, with the clock fixed at that second (the computer's
  // fleet follows from it).
  void start(long clock = 1700000000);
  // One frame with these buttons held and the pointer there; false once the program ended.
  bool frame(u32 held, f32 x, f32 y, bool valid = true, f32 angle = 0);
  // n frames holding nothing, the pointer where it was.
  bool idle(int n);
  // Press a button for one frame over (x, y) and release it in the next.
  bool press(u32 button, f32 x, f32 y);
  // One frame after an arrow key press in direction (dx, dy), mapped as on the desktop: the
  // pointer steps over the targets the game handed down and is valid.
  bool arrow(int dx, int dy);
  // Where the pointer was in the last frame.
  f32 x() const { return x_; }
  f32 y() const { return y_; }
  // Set down a human ship with its first cell at (x, y), turning it first if needed.
  void place(int x, int y, bool horizontal);
  // Place the whole fleet in a layout that covers no ship twice and make the game ready.
  void place_fleet();
  // Fire at cell (x, y) of the computer's grid.
  void fire(int x, int y) { press(WPAD_BUTTON_A, computerx(x), celly(y)); }
  // Cells of the computer's grid holding a ship not yet hit.
  std::vector<std::pair<int, int>> computer_ships() const;

  // The last frame shown (0xAARRGGBB).
  const u32 *pixels() const;
  // How much of an image's opaque pixels the last frame shows unchanged at (x, y): 0 .. 1.
  double shows(const std::string &asset, int x, int y) const;
  // Frames shown since start().
  uint64_t frames() const;

 private:
  f32 x_ = 320, y_ = 240;
  bool valid_ = true;
  uint64_t first_frame_ = 0;  // the backend's frame count at start()
  bool running_ = false;      // started, and the exit sequence has not run
};
