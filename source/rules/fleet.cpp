// Fleets, grids, the computer's random placement and the resolution of shots.
#include "fleet.h"

#include <cstdlib>

#include "sys.h"

// Both fleets' records, both 10x10 grids and the shot counters live here as globals, with the
// rules that act on them. newgame clears both grids to water, resets each fleet's lengths and
// hits, then places the computer's ships one at a time, marking each ship's cells before the next
// is drawn so that later draws see the earlier ships. checkshoot touches only a ship's record,
// never a grid, and hasdied and fleetsunk read the counts it keeps. boardforget returns every
// global to its starting value.
boat playerCarrier, playerBattleship, playerDestroyer, playerSubmarine, playerPatrol;
boat oponentCarrier, oponentBattleship, oponentDestroyer, oponentSubmarine, oponentPatrol;
boat *const humanfleet[5] = {&playerCarrier, &playerBattleship, &playerDestroyer,
                             &playerSubmarine, &playerPatrol};
boat *const computerfleet[5] = {&oponentCarrier, &oponentBattleship, &oponentDestroyer,
                                &oponentSubmarine, &oponentPatrol};

int32_t player[10][10];
int32_t oponent[10][10];

int32_t playertry = 0, oponenttry = 0;
int32_t playerlastx = -1, playerlasty = -1;
int32_t oponentlastx = -1, oponentlasty = -1;
int32_t intxcomp = 0, intycomp = 0;
bool computernewkill = false;

bool horizontalorvertical(bool horvert) { return !horvert; }

void initplayer(boat *boatCarrier, boat *boatBattleship, boat *boatDestroyer,
                boat *boatSubmarine, boat *boatPatrol) {
  boat *fleet[5] = {boatCarrier, boatBattleship, boatDestroyer, boatSubmarine, boatPatrol};
  // A fleet covers 5 + 4 + 3 + 3 + 2 = 17 cells.
  const int32_t lengths[5] = {5, 4, 3, 3, 2};
  for (int i = 0; i < 5; i++) {
    fleet[i]->boatlength = lengths[i];
    fleet[i]->shoot = 0;
    // xpos, ypos and horvert are left untouched, so a record keeps its last game's position until
    // it is placed again.
    fleet[i]->init = false;
  }
}

// Draws until a position covers no ship already in the grid. The generator is seeded with
// the current second at every call, so ships placed within one second start their searches
// from the same numbers; a start along the ship's axis is drawn from 10 - len values.
void randomcomputerboat(boat *boatRandom) {
  const int len = boatRandom->boatlength;
  srand(static_cast<unsigned>(SYS_Seconds()));
  for (;;) {
    if (rand() % 2 == 1) {
      // The start is drawn from 10 - len values: for a carrier (len 5) it is 0..4, so its last
      // cell is at most 8 and never reaches index 9.
      boatRandom->xpos = rand() % (10 - len);
      boatRandom->ypos = rand() % 10;
      boatRandom->horvert = true;
    } else {
      boatRandom->xpos = rand() % 10;
      boatRandom->ypos = rand() % (10 - len);
      boatRandom->horvert = false;
    }
    bool open = true;
    // Only cells already marked CELL_SHIP block a position, so ships may touch side by side. The
    // loop stops at the first blocked cell and a new position is drawn.
    for (int i = 0; i < len && open; i++) {
      const int x = boatRandom->xpos + (boatRandom->horvert ? i : 0);
      const int y = boatRandom->ypos + (boatRandom->horvert ? 0 : i);
      open = oponent[x][y] != CELL_SHIP;
    }
    if (open) return;
  }
}

void createoponentboat(boat *boatCreated) {
  for (int i = 0; i < boatCreated->boatlength; i++) {
    if (boatCreated->horvert)
      oponent[boatCreated->xpos + i][boatCreated->ypos] = CELL_SHIP;
    else
      oponent[boatCreated->xpos][boatCreated->ypos + i] = CELL_SHIP;
  }
}

// Every matching call adds one hit. Whether a cell is fired at twice is left to the caller.
bool checkshoot(boat *boatCheck, int x, int y) {
  for (int i = 0; i < boatCheck->boatlength; i++) {
    const int cx = boatCheck->xpos + (boatCheck->horvert ? i : 0);
    const int cy = boatCheck->ypos + (boatCheck->horvert ? 0 : i);
    if (cx == x && cy == y) {
      boatCheck->shoot++;
      return true;
    }
  }
  return false;
}

// The test is >=, so a record whose hits run past its length still counts as sunk.
bool hasdied(boat *boatDied) { return boatDied->shoot >= boatDied->boatlength; }

bool fleetsunk(boat *const fleet[5]) {
  for (int i = 0; i < 5; i++)
    if (!hasdied(fleet[i])) return false;
  return true;
}

void newgame(void) {
  for (int x = 0; x < 10; x++)
    for (int y = 0; y < 10; y++) {
      player[x][y] = CELL_WATER;
      oponent[x][y] = CELL_WATER;
    }
  initplayer(&playerCarrier, &playerBattleship, &playerDestroyer, &playerSubmarine,
             &playerPatrol);
  initplayer(&oponentCarrier, &oponentBattleship, &oponentDestroyer, &oponentSubmarine,
             &oponentPatrol);
  for (boat *b : computerfleet) {
    randomcomputerboat(b);
    createoponentboat(b);
  }
  // The last shots, intxcomp, intycomp and computernewkill are kept here; only boardforget resets
  // them.
  oponenttry = 0;
  playertry = 0;
}

void boardforget(void) {
  // boat{} sets every field to zero or false, including init.
  for (boat *b : humanfleet) *b = boat{};
  for (boat *b : computerfleet) *b = boat{};
  for (int x = 0; x < 10; x++)
    for (int y = 0; y < 10; y++) {
      player[x][y] = CELL_WATER;
      oponent[x][y] = CELL_WATER;
    }
  playertry = oponenttry = 0;
  playerlastx = playerlasty = -1;
  oponentlastx = oponentlasty = -1;
  intxcomp = intycomp = 0;
  computernewkill = false;
}
