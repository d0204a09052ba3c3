// Keys and controllers step the pointer over the boxes the game hands down for its screen.
#include "pointer_step.h"

#include <algorithm>

#include "gpu.h"

static struct {
  WPADTarget boxes[WPAD_MAX_TARGETS];
  u32 count;
  u32 roam;
} targets;

s32 WPAD_SetPointerTargets(s32 chan, const WPADTarget *boxes, u32 count, u32 roam) {
  if (chan != WPAD_CHAN_0) return -1;
  targets.count = std::min<u32>(count, WPAD_MAX_TARGETS);
  std::copy(boxes, boxes + targets.count, targets.boxes);
  targets.roam = roam;
  return 0;
}

PointerTargets POINTER_Targets(void) { return {targets.boxes, targets.count, targets.roam}; }

void POINTER_StepByKey(f32 *x, f32 *y, int dx, int dy) {
  POINTER_Step(POINTER_Targets(), x, y, dx, dy);
}

static f32 middlex(const WPADTarget &b) { return b.x + b.width / 2.0f; }
static f32 middley(const WPADTarget &b) { return b.y + b.height / 2.0f; }

static bool inside(const WPADTarget &b, f32 x, f32 y) {
  return x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height;
}

static double distance2(const WPADTarget &b, f32 x, f32 y) {
  const double ex = middlex(b) - static_cast<double>(x), ey = middley(b) - static_cast<double>(y);
  return ex * ex + ey * ey;
}

// Roaming: a plain step; within the block the boxes cover, onto the nearest box's middle.
// Ties go to the box further down, then further right, so a point halfway between two
// columns or rows of a grid lands on the later one.
static void roam(const PointerTargets &t, f32 *x, f32 *y, int dx, int dy) {
  const f32 step = static_cast<f32>(t.roam);
  const f32 nx = std::clamp(*x + step * dx, 0.0f, GPU_FRAME_WIDTH - 1.0f);
  const f32 ny = std::clamp(*y + step * dy, 0.0f, GPU_FRAME_HEIGHT - 1.0f);
  *x = nx;
  *y = ny;
  if (t.count == 0) return;
  int left = t.boxes[0].x, top = t.boxes[0].y, right = left, bottom = top;
  for (u32 i = 0; i < t.count; i++) {
    const WPADTarget &b = t.boxes[i];
    left = std::min<int>(left, b.x);
    top = std::min<int>(top, b.y);
    right = std::max(right, b.x + b.width);
    bottom = std::max(bottom, b.y + b.height);
  }
  if (nx < left || nx > right || ny < top || ny > bottom) return;
  const WPADTarget *best = nullptr;
  double best_d = 0;
  for (u32 i = 0; i < t.count; i++) {
    const WPADTarget &b = t.boxes[i];
    const double d = distance2(b, nx, ny);
    if (!best || d < best_d ||
        (d == best_d && (middley(b) > middley(*best) ||
                         (middley(b) == middley(*best) && middlex(b) > middlex(*best))))) {
      best = &b;
      best_d = d;
    }
  }
  *x = middlex(*best);
  *y = middley(*best);
}

// From box to box: measured from the middle of the box under the pointer (or from the
// pointer itself between boxes), the nearest box whose middle lies further that way.
static void hop(const PointerTargets &t, f32 *x, f32 *y, int dx, int dy) {
  f32 fx = *x, fy = *y;
  for (u32 i = 0; i < t.count; i++) {
    if (inside(t.boxes[i], fx, fy)) {
      fx = middlex(t.boxes[i]);
      fy = middley(t.boxes[i]);
      break;
    }
  }
  const WPADTarget *best = nullptr;
  double best_d = 0;
  for (u32 i = 0; i < t.count; i++) {
    const WPADTarget &b = t.boxes[i];
    const f32 along = (middlex(b) - fx) * dx + (middley(b) - fy) * dy;
    if (along <= 0) continue;
    const double d = distance2(b, fx, fy);
    if (!best || d < best_d) {
      best = &b;
      best_d = d;
    }
  }
  if (!best) return;
  *x = middlex(*best);
  *y = middley(*best);
}

void POINTER_Step(const PointerTargets &t, f32 *x, f32 *y, int dx, int dy) {
  if (t.roam > 0)
    roam(t, x, y, dx, dy);
  else
    hop(t, x, y, dx, dy);
}
