// The status line: what the game tells its player, chosen every frame from the game's own
// state and handed to the platform, which shows it around the picture.
#pragma once

// main, once at start-up: take the message texts (built in from source/help/messages.txt)
// and forget what an earlier game was told.
void statusstart(void);
// main, once per frame after the active screen ran: choose the message that fits the state
// the next frame shows and hand it to the platform (VIDEO_SetStatus).
void handstatus(void);
// Tests: the message handed down in the last frame.
const char *statustext(void);
