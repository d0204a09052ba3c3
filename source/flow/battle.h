// The battle's two steps, run by the game screen while the game is undecided and the
// in-game menu is closed.
#pragma once

// The firing step for the cell (x, y) of the computer's grid under the pointer.
void firingstep(int x, int y);
// The computer's turn step, once per frame while its turn is pending.
void computerturnstep(void);
