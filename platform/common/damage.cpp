// Damage tracking: rectangles of the frame, and the list of changed parts.
#include "damage.h"

#include <algorithm>

// The most changed parts kept apart; past it, parts are merged.
static const size_t kMaxChanged = 8;

bool DAMAGE_Empty(const FrameRect &a) { return a.x0 >= a.x1 || a.y0 >= a.y1; }

FrameRect DAMAGE_Intersection(const FrameRect &a, const FrameRect &b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
          std::min(a.y1, b.y1)};
}

static FrameRect bounds(const FrameRect &a, const FrameRect &b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
          std::max(a.y1, b.y1)};
}

long DAMAGE_Area(const FrameRect &a) {
  return DAMAGE_Empty(a) ? 0 : long{a.x1 - a.x0} * (a.y1 - a.y0);
}

// Merging a into a part can make it meet other parts, so the scan starts over after every merge
// until a meets none; list stays disjoint and at most kMaxChanged long.
void DAMAGE_Add(std::vector<FrameRect> *list, FrameRect a) {
  if (DAMAGE_Empty(a)) return;
  for (;;) {
    bool merged = false;
    for (size_t i = 0; i < list->size(); ++i) {
      if (!DAMAGE_Empty(DAMAGE_Intersection((*list)[i], a))) {
        a = bounds((*list)[i], a);
        list->erase(list->begin() + static_cast<long>(i));
        merged = true;
        break;
      }
    }
    if (merged) continue;
    // With room left, the disjoint a is simply appended.
    if (list->size() < kMaxChanged) break;
    size_t best = 0;
    long growth = -1;
    for (size_t i = 0; i < list->size(); ++i) {
      // Growth is the bounds' area minus both areas. For example, a 10x10 part beside a 10x10 a
      // gives 200 - 100 - 100 = 0, so that pair is merged first.
      const long g = DAMAGE_Area(bounds((*list)[i], a)) - DAMAGE_Area((*list)[i]) - DAMAGE_Area(a);
      if (growth < 0 || g < growth) best = i, growth = g;
    }
    // The merged a may now meet other parts, so the loop checks again.
    a = bounds((*list)[best], a);
    list->erase(list->begin() + static_cast<long>(best));
  }
  list->push_back(a);
}
