// Damage tracking for the graphics processor stand-in: the rectangles of the frame that
// must be composed anew, kept few and disjoint.
#pragma once
#include <vector>

#include "backend.h"

bool DAMAGE_Empty(const FrameRect &a);
FrameRect DAMAGE_Intersection(const FrameRect &a, const FrameRect &b);
// Pixels in a (0 when empty).
long DAMAGE_Area(const FrameRect &a);

// Add a to the changed parts in list, keeping them disjoint: a part that meets another is
// merged into it, and past a handful the two whose bounds grow least are merged.
void DAMAGE_Add(std::vector<FrameRect> *list, FrameRect a);
