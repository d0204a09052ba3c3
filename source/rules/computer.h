// The computer's choice of where to fire.
#pragma once

// The computer's turn: choose a cell of the human's grid not yet fired at, mark it (miss or
// hit), leave it in intxcomp, intycomp and return true for a hit. Called only while the
// human has a ship afloat.
bool computer(void);
