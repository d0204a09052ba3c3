// The pointer: its image, and where the keys may move it on the screen the next frame shows.
#pragma once

// Draw the pointer image centred on the pointer, turned by its roll.
void drawpointer(void);
// Once per frame, after the active screen ran: hand the platform the places a pointer moved
// by keys lands on in the next frame's screen (the reacting entries of the menu shown, or the
// cells of the grid in play).
void handpointertargets(void);
