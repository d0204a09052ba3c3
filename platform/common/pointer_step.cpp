// The arrow keys' pointer step, shared by the desktop and browser backends.
#include "pointer_step.h"

#include <algorithm>
#include <cmath>

// The grids as the board shows them: cell (i, j) of a grid has its top-left corner at
// (left + 27 i, 124 + 27 j) and is 24 pixels square.
static const int kPitch = 27;
static const int kCell = 24;
static const int kTop = 124;
static const int kLefts[2] = {36, 348};
static const int kSpan = 9 * kPitch + kCell;  // from the first cell's edge to the last's

// The nearest cell's middle along one axis of a grid starting at origin.
static f32 snap(f32 v, int origin) {
  const long i = std::lround((v - origin - kCell / 2) / kPitch);
  return static_cast<f32>(origin + kPitch * std::clamp(i, 0L, 9L) + kCell / 2);
}

void POINTER_StepByCell(f32 *x, f32 *y, int dx, int dy) {
  f32 nx = std::clamp(*x + kPitch * dx, 0.0f, 639.0f);
  f32 ny = std::clamp(*y + kPitch * dy, 0.0f, 479.0f);
  for (int left : kLefts) {
    if (nx >= left && nx <= left + kSpan && ny >= kTop && ny <= kTop + kSpan) {
      nx = snap(nx, left);
      ny = snap(ny, kTop);
      break;
    }
  }
  *x = nx;
  *y = ny;
}
