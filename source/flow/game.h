// The game's entry points: start-up and one pass of the frame loop.
#pragma once

// main, once: clear the grids, load the textures, start video, remote, storage and sound,
// and set the loop's state to its start values.
void game_start(void);
// main, once per displayed frame: draw, read the remote once, run the active screen and
// render. Returns false once the exit sequence has run (that frame is not shown).
bool game_frame(void);
