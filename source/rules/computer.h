// The computer's choice of where to fire.
#pragma once

// The computer's turn: choose a cell of the human's grid not yet fired at, mark it (miss or
// hit), leave it in intxcomp, intycomp and return true for a hit. Called only while the
// human has a ship afloat.
bool computer(void);

// The computer's turn on the board: computer() fires, the shot is counted and becomes the
// computer's last, the human's ship it lands on counts the hit, and a ship sunk by it is
// reported to the computer's next turn. Returns true for a hit.
bool computershot(void);

// Tests: the computer's memory as the program starts it, for a case that must not follow a
// target of an earlier case. The game never calls this: the memory is kept across games.
void computerforget(void);
