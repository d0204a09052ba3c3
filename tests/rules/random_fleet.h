// Test and benchmark support: a legal human fleet at random, written into the human's grid
// and records as the placement step would.
#pragma once
#include <random>

#include "fleet.h"

inline void place_random_human_fleet(std::mt19937 &gen) {
  for (struct boat *b : humanfleet) {
    for (;;) {
      const bool horvert = gen() % 2;
      const int along = gen() % (11 - b->boatlength), across = gen() % 10;
      const int x = horvert ? along : across, y = horvert ? across : along;
      bool open = true;
      for (int i = 0; i < b->boatlength; i++)
        open = open && player[horvert ? x + i : x][horvert ? y : y + i] == CELL_WATER;
      if (!open) continue;
      for (int i = 0; i < b->boatlength; i++) player[horvert ? x + i : x][horvert ? y : y + i] = CELL_SHIP;
      *b = {b->boatlength, x, y, 0, horvert, true};
      break;
    }
  }
}
