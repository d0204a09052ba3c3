// The pointer: its image, and where the keys may move it on the screen the next frame shows.
#pragma once

// Draw the pointer image centred on the pointer, turned by its roll.
void drawpointer(void);
// The pointer of this frame is valid and over cell (x, y) of the grid whose left edge is
// gridleft: in the cell's square, edges included.
bool pointeroncell(int gridleft, int x, int y);
// Once per frame, after the active screen ran: hand the platform the places a pointer moved
// by keys lands on in the next frame's screen (the reacting entries of the menu shown, or the
// cells of the grid in play).
void handpointertargets(void);
