// The keys' pointer step over the targets the game hands down: over a grid, one cell pitch
// onto the middle of the nearest cell; over menu entries, from one entry's middle to the next.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "layout.h"
#include "pointer_step.h"

namespace {

// The cells of one grid, as the game hands them down while that grid is in play.
std::vector<WPADTarget> Grid(int gridleft) {
  std::vector<WPADTarget> cells;
  for (int x = 0; x < kGridCells; x++)
    for (int y = 0; y < kGridCells; y++)
      cells.push_back({static_cast<s16>(cellleft(gridleft, x)), static_cast<s16>(celltop(y)),
                       kCellSize, kCellSize});
  return cells;
}

PointerTargets Roaming(const std::vector<WPADTarget> &boxes) {
  return {boxes.data(), static_cast<u32>(boxes.size()), kCellPitch};
}

// The middle of a cell along each axis.
f32 MidX(int gridleft, int x) { return cellleft(gridleft, x) + kCellSize / 2; }
f32 MidY(int y) { return celltop(y) + kCellSize / 2; }

const int L = kHumanGridLeft, R = kComputerGridLeft;
const f32 kPitch = kCellPitch;
// The first and last pixel columns and rows of the left grid (cells and gaps).
const f32 kRight = cellleft(L, kGridCells - 1) + kCellSize;
const f32 kBottom = celltop(kGridCells - 1) + kCellSize;

TEST(PointerStep, RoamsOneCellPitchAndLandsOnTheGridInPlay) {
  const std::vector<WPADTarget> left = Grid(L), right = Grid(R);
  struct Case {
    const std::vector<WPADTarget> *grid;
    f32 x, y;
    int dx, dy;
    f32 want_x, want_y;
    const char *what;
  } cases[] = {
      {&left, 320, 240, 0, -1, 320, 240 - kPitch, "between the grids: a plain step"},
      {&left, 320, 240, -1, 0, MidX(L, 9), MidY(4), "onto the grid: the nearest cell's middle"},
      {&left, MidX(L, 0), MidY(0), 1, 0, MidX(L, 1), MidY(0), "within the grid: the next cell"},
      {&left, MidX(L, 1), MidY(1), 0, 1, MidX(L, 1), MidY(2), "down one row"},
      {&left, MidX(L, 0) + 14, MidY(0) + 14, 0, 1, MidX(L, 1), MidY(2),
       "from a gap between cells: the nearest cell"},
      {&left, MidX(L, 0) + 13.5f, MidY(0), 0, 1, MidX(L, 1), MidY(1),
       "halfway between two columns: the later one"},
      {&left, MidX(L, 9), MidY(0), 1, 0, MidX(L, 9) + kPitch, MidY(0),
       "off the last column: a plain step"},
      {&left, kRight + kPitch, MidY(0), -1, 0, MidX(L, 9), MidY(0), "onto the right edge: snapped"},
      {&left, kRight + kPitch + 1, MidY(0), -1, 0, kRight + 1, MidY(0),
       "just short of the right edge: a plain step"},
      {&left, MidX(L, 0), MidY(0), 0, -1, MidX(L, 0), MidY(0) - kPitch, "above: a plain step"},
      {&left, MidX(L, 0), kBottom + kPitch, 0, -1, MidX(L, 0), MidY(9), "back onto the bottom row"},
      {&left, MidX(R, 0) + 5, MidY(0) + 5, 0, 1, MidX(R, 0) + 5, MidY(1) + 5,
       "over the grid not in play: a plain step"},
      {&right, MidX(L, 9) + 2 * kPitch, MidY(0), 1, 0, MidX(R, 0), MidY(0),
       "onto the right grid: its first column"},
      {&right, MidX(R, 9), MidY(9), 1, 0, MidX(R, 9) + kPitch, MidY(9),
       "off the right grid: a plain step"},
      {&left, 10, 10, -1, -1, 0, 0, "kept on the picture at the top left"},
      {&right, 630, 470, 1, 1, 639, 479, "kept on the picture at the bottom right"},
  };
  for (const Case &c : cases) {
    f32 x = c.x, y = c.y;
    POINTER_Step(Roaming(*c.grid), &x, &y, c.dx, c.dy);
    EXPECT_EQ(x, c.want_x) << c.what;
    EXPECT_EQ(y, c.want_y) << c.what;
  }
}

TEST(PointerStep, SnapsAsAFixedGridDoesEverywhereOnIt) {
  // Standing still (no direction) over the grid's cells snaps where rounding to the grid's
  // own lattice does, for every half pixel in and around the grid.
  const std::vector<WPADTarget> left = Grid(L);
  auto lattice = [](f32 v, int origin) {
    const long i = std::lround((v - origin - kCellSize / 2) / kPitch);
    return static_cast<f32>(origin + kCellPitch * i + kCellSize / 2);
  };
  int checked = 0;
  for (f32 y = kGridTop - kPitch; y < kBottom + kPitch; y += 0.5f)
    for (f32 x = L - kPitch; x < kRight + kPitch; x += 0.5f) {
      f32 sx = x, sy = y;
      POINTER_Step(Roaming(left), &sx, &sy, 0, 0);
      const bool on = x >= L && x <= kRight && y >= kGridTop && y <= kBottom;
      const f32 want_x = on ? lattice(x, L) : x, want_y = on ? lattice(y, kGridTop) : y;
      if (sx != want_x || sy != want_y) {
        ADD_FAILURE() << "at " << x << "," << y << ": " << sx << "," << sy;
        if (++checked > 5) return;
      }
    }
}

TEST(PointerStep, CrossesTheBoardCellByCell) {
  // In the battle, from the left grid's first cell rightwards: plain steps over the left
  // grid and the gap, then the right grid's ten cells, each the middle of a cell.
  const std::vector<WPADTarget> right = Grid(R);
  f32 x = MidX(L, 0), y = MidY(0);
  std::vector<f32> seen, want;
  for (int i = 1; i <= 11; i++) want.push_back(MidX(L, 0) + kPitch * i);
  for (int i = 0; i < 10; i++) want.push_back(MidX(R, i));
  want.push_back(MidX(R, 9) + kPitch);
  for (size_t i = 0; i < want.size(); i++) {
    POINTER_Step(Roaming(right), &x, &y, 1, 0);
    seen.push_back(x);
    EXPECT_EQ(y, MidY(0));
  }
  EXPECT_EQ(seen, want);
}

TEST(PointerStep, HopsFromBoxToBoxAndNeverIntoTheGaps) {
  // A column of three boxes with uneven gaps (middles at y 40, 140 and 260), as a menu
  // hands down the entries that react; a fourth row between the first two never reacts.
  const WPADTarget boxes[] = {{100, 20, 200, 40}, {100, 120, 200, 40}, {100, 240, 200, 40}};
  const PointerTargets menu = {boxes, 3, 0};
  struct Case {
    f32 x, y;
    int dx, dy;
    f32 want_x, want_y;
    const char *what;
  } cases[] = {
      {200, 40, 0, 1, 200, 140, "down to the next box's middle"},
      {200, 140, 0, 1, 200, 260, "down again"},
      {200, 260, 0, 1, 200, 260, "nothing below the last: it stays"},
      {200, 260, 0, -1, 200, 140, "up"},
      {200, 40, 0, -1, 200, 40, "nothing above the first: it stays"},
      {200, 90, 0, 1, 200, 140, "from between boxes down"},
      {200, 90, 0, -1, 200, 40, "from between boxes up"},
      {110, 25, 0, 1, 200, 140, "from a box's corner: measured from its middle"},
      {110, 55, 0, -1, 110, 55, "from inside the first box up: it stays"},
      {200, 140, -1, 0, 200, 140, "sideways in a column: it stays"},
      {20, 150, 1, 0, 200, 140, "from beside the column: the nearest box that way"},
  };
  for (const Case &c : cases) {
    f32 x = c.x, y = c.y;
    POINTER_Step(menu, &x, &y, c.dx, c.dy);
    EXPECT_EQ(x, c.want_x) << c.what;
    EXPECT_EQ(y, c.want_y) << c.what;
  }
}

TEST(PointerStep, StepsOverWhatTheGameHandedDownLast) {
  const WPADTarget boxes[] = {{100, 20, 200, 40}, {100, 120, 200, 40}};
  ASSERT_EQ(WPAD_SetPointerTargets(WPAD_CHAN_0, boxes, 2, 0), 0);
  f32 x = 200, y = 40;
  POINTER_StepByKey(&x, &y, 0, 1);
  EXPECT_EQ(y, 140);
  // Nothing to land on and no roaming: a press leaves the pointer where it is.
  ASSERT_EQ(WPAD_SetPointerTargets(WPAD_CHAN_0, nullptr, 0, 0), 0);
  POINTER_StepByKey(&x, &y, 0, -1);
  EXPECT_EQ(y, 140);
  // More boxes than the platform keeps: the rest are left out.
  std::vector<WPADTarget> many(WPAD_MAX_TARGETS + 5, boxes[0]);
  ASSERT_EQ(WPAD_SetPointerTargets(WPAD_CHAN_0, many.data(), many.size(), 0), 0);
  EXPECT_EQ(POINTER_Targets().count, static_cast<u32>(WPAD_MAX_TARGETS));
}

}  // namespace
