// The arrow keys' pointer step: one cell pitch, onto the middle of a grid's nearest cell.
#include <gtest/gtest.h>

#include <vector>

#include "pointer_step.h"

namespace {

TEST(PointerStep, MovesOneCellPitchAndLandsOnCells) {
  struct Case {
    f32 x, y;
    int dx, dy;
    f32 want_x, want_y;
    const char *what;
  } cases[] = {
      {320, 240, 0, -1, 320, 213, "between the grids: a plain step"},
      {320, 240, -1, 0, 291, 244, "onto the left grid: middle of cell (9, 4)"},
      {48, 136, 1, 0, 75, 136, "within the left grid: the next cell"},
      {75, 163, 0, 1, 75, 190, "down one row"},
      {62, 150, 0, 1, 75, 190, "from a gap between cells: the nearest cell"},
      {291, 136, 1, 0, 318, 136, "off the left grid's last column: a plain step"},
      {345, 136, 1, 0, 360, 136, "onto the right grid: its first column"},
      {576, 379, 1, 0, 603, 379, "to the right grid's last column"},
      {603, 379, 1, 0, 630, 379, "off the right grid: a plain step"},
      {330, 136, -1, 0, 291, 136, "to the left grid's right edge (x 303): snapped"},
      {48, 136, 0, -1, 48, 109, "above the grids: a plain step"},
      {48, 109, 0, 1, 48, 136, "back onto the top row"},
      {48, 379, 0, 1, 48, 406, "off the bottom row (edge at y 391): a plain step"},
      {10, 10, -1, -1, 0, 0, "kept on the picture at the top left"},
      {630, 470, 1, 1, 639, 479, "kept on the picture at the bottom right"},
  };
  for (const Case &c : cases) {
    f32 x = c.x, y = c.y;
    POINTER_StepByCell(&x, &y, c.dx, c.dy);
    EXPECT_EQ(x, c.want_x) << c.what;
    EXPECT_EQ(y, c.want_y) << c.what;
  }
}

TEST(PointerStep, CrossesTheBoardCellByCell) {
  // From the left grid's first cell, rightwards: ten cells, two plain steps over the gap,
  // then the right grid's ten cells, each the middle of a cell.
  f32 x = 48, y = 136;
  std::vector<f32> seen;
  for (int i = 0; i < 22; i++) {
    POINTER_StepByCell(&x, &y, 1, 0);
    seen.push_back(x);
    EXPECT_EQ(y, 136);
  }
  const std::vector<f32> want = {75,  102, 129, 156, 183, 210, 237, 264, 291, 318, 345,
                                 360, 387, 414, 441, 468, 495, 522, 549, 576, 603, 630};
  EXPECT_EQ(seen, want);
}

}  // namespace
