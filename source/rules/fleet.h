// The board's state: both fleets, both grids, shot counters and last shots, and the rules
// that act on them. Plain functions over global state, all on the frame loop's thread.
#pragma once
#include <stdint.h>

// One ship. Its cells are (xpos + i, ypos) when horvert is true, (xpos, ypos + i) when it is
// false, for i = 0 .. boatlength - 1.
// The built-in image named `boat` hides this type's name where both are visible, so the
// declarations here spell it `struct boat`.
struct boat {
  int32_t boatlength;  // length in cells: 5, 4, 3, 3 or 2
  int32_t xpos;        // column of the first cell
  int32_t ypos;        // row of the first cell
  int32_t shoot;       // hits taken
  bool horvert;        // true: runs to the right; false: runs downwards
  bool init;           // set down by the human (the computer's records keep it false)
};

// The human's fleet, in fleet order.
extern struct boat playerCarrier, playerBattleship, playerDestroyer, playerSubmarine, playerPatrol;
// The computer's fleet, in fleet order.
extern struct boat oponentCarrier, oponentBattleship, oponentDestroyer, oponentSubmarine,
    oponentPatrol;
// Both fleets' records in fleet order: carrier, battleship, destroyer, submarine, patrol boat.
extern struct boat *const humanfleet[5];
extern struct boat *const computerfleet[5];

// Cell codes of both grids.
enum { CELL_WATER = 0, CELL_MISS = 1, CELL_HIT = 2, CELL_SHIP = 3 };

// The human's grid, indexed [x][y] (column, row); the computer fires at it.
extern int32_t player[10][10];
// The computer's grid, indexed [x][y]; the human fires at it.
extern int32_t oponent[10][10];

// Shots fired in this game by the human and by the computer.
extern int32_t playertry, oponenttry;
// The cell of the computer's grid the human last picked (-1 before the first).
extern int32_t playerlastx, playerlasty;
// The cell the computer last fired at (-1 before the first).
extern int32_t oponentlastx, oponentlasty;
// The cell the computer's shot routine is examining; on its return, the cell it fired at.
extern int32_t intxcomp, intycomp;
// The computer's last shot sank a ship; read and cleared by the computer's next turn.
extern bool computernewkill;

// Placement: the opposite orientation.
bool horizontalorvertical(bool horvert);
// New game: lengths 5, 4, 3, 3, 2 in fleet order, no hits, not placed; positions kept.
void initplayer(struct boat *boatCarrier, struct boat *boatBattleship, struct boat *boatDestroyer,
                struct boat *boatSubmarine, struct boat *boatPatrol);
// New game: a random free position for one of the computer's ships, written to the record.
void randomcomputerboat(struct boat *boatRandom);
// New game: mark the ship's cells with CELL_SHIP in the computer's grid.
void createoponentboat(struct boat *boatCreated);
// Shot resolution: true when (x, y) is one of the ship's cells, counting one hit then.
bool checkshoot(struct boat *boatCheck, int x, int y);
// The ship is sunk: its hits reach its length.
bool hasdied(struct boat *boatDied);
// Every ship of the fleet is sunk, tested in fleet order up to the first afloat.
bool fleetsunk(struct boat *const fleet[5]);
// Reset the board for a new game and place the computer's fleet.
void newgame(void);
// Tests: everything above as the program starts it (empty grids, blank records, no shots
// counted, no last shots), for a case that must not see an earlier case's game.
void boardforget(void);
