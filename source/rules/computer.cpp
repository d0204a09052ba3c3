// The computer's shot: hunt at random, follow a hit along one axis and sense, turn back at
// water or an edge, switch axis when a single hit leads nowhere. Its memory lives between
// calls and between games. Also the shot's resolution on the board, for the battle.
#include "computer.h"

#include <cstdlib>

#include "fleet.h"

static struct ComputerMemory {
  bool boatfound = false;  // a target is being followed from the anchor
  int32_t lastx = -1;      // the anchor: the cell the next probe steps from
  int32_t lasty = -1;
  bool horvert = true;     // probe axis: true left/right, false up/down
  bool addsub = true;      // probe sense: true +1, false -1
  int32_t hits = 0;        // examinations of a hit cell since the last reset or axis switch
  int32_t ispass = 0;      // sense reversals since the last fresh hit, pick, switch or reset
  int32_t bypassbug = 0;   // examinations since the guard last fired or a sinking was reported
} cpu;

static void targetreset(void) {
  cpu.boatfound = false;
  cpu.lastx = -1;
  cpu.lasty = -1;
  cpu.horvert = true;
  cpu.addsub = true;
  cpu.hits = 0;
  cpu.ispass = 0;
}

static bool ongrid(int x, int y) { return x >= 0 && x <= 9 && y >= 0 && y <= 9; }

// Chooses the cell to examine next into intxcomp, intycomp: a probe from the anchor while a
// target is followed, else a random pick (column, then row).
static void choosecell(void) {
  if (cpu.boatfound) {
    int x = cpu.lastx, y = cpu.lasty;
    bool probe = false;
    if (cpu.addsub && cpu.horvert) {
      if (cpu.lastx <= 8) x = cpu.lastx + 1, probe = true;
      else cpu.addsub = false;
    } else if (cpu.addsub) {
      if (cpu.lasty <= 8) y = cpu.lasty + 1, probe = true;
    } else if (cpu.horvert) {
      if (cpu.lastx >= 1) x = cpu.lastx - 1, probe = true;
      else cpu.addsub = true;
    } else {
      if (cpu.lasty >= 1) y = cpu.lasty - 1, probe = true;
      else cpu.horvert = true;
    }
    // At an edge the cell examined stays the one examined last. A probe can leave the grid
    // only when a game started while a target of the old game was followed: forget it.
    if (!probe) return;
    if (ongrid(x, y)) {
      intxcomp = x;
      intycomp = y;
      return;
    }
    targetreset();
  }
  intxcomp = rand() % 10;
  intycomp = rand() % 10;
  cpu.ispass = 0;
}

// After an axis switch the anchor steps back from the cell just examined, against the
// sense, onto the other axis.
static void switchaxis(int x, int y) {
  if (cpu.horvert)
    cpu.lastx = cpu.addsub ? x - 1 : x + 1;
  else
    cpu.lasty = cpu.addsub ? y - 1 : y + 1;
  cpu.horvert = !cpu.horvert;
  cpu.ispass = 0;
  cpu.hits = 0;
}

void computerforget(void) { cpu = ComputerMemory{}; }

bool computer(void) {
  for (;;) {
    // The guard: a following that runs too long is dropped.
    if (++cpu.bypassbug > 100) {
      targetreset();
      cpu.bypassbug = 0;
    }
    // A ship sunk by the last shot: hunt afresh.
    if (computernewkill) {
      targetreset();
      cpu.bypassbug = 0;
      computernewkill = false;
    }
    choosecell();

    const int x = intxcomp, y = intycomp;
    switch (player[x][y]) {
      case CELL_SHIP:
        player[x][y] = CELL_HIT;
        cpu.lastx = x;
        cpu.lasty = y;
        cpu.boatfound = true;
        cpu.hits++;
        cpu.ispass = 0;
        return true;
      case CELL_WATER:
        if (cpu.boatfound && cpu.ispass <= 1) {
          cpu.addsub = !cpu.addsub;
          cpu.ispass++;
        } else {
          targetreset();
        }
        player[x][y] = CELL_MISS;
        return false;
      case CELL_HIT:
        cpu.boatfound = true;
        cpu.lastx = x;
        cpu.lasty = y;
        cpu.hits++;
        break;
      default:  // CELL_MISS
        if (cpu.boatfound && cpu.ispass <= 1) {
          cpu.addsub = !cpu.addsub;
          cpu.ispass++;
        } else if (cpu.boatfound && cpu.hits == 1) {
          switchaxis(x, y);
        } else {
          targetreset();
        }
        break;
    }
  }
}

bool computershot(void) {
  const bool hit = computer();
  oponenttry++;
  oponentlastx = intxcomp;
  oponentlasty = intycomp;
  for (boat *b : humanfleet)
    if (checkshoot(b, intxcomp, intycomp) && hasdied(b)) computernewkill = true;
  return hit;
}
