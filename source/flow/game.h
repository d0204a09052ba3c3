// The game's entry points: start-up, one pass of the frame loop, and a new game.
#pragma once

// main, once: clear the grids, load the textures, start video, remote, storage and sound,
// and set the loop's state to its start values.
void game_start(void);
// main, once per displayed frame: draw, read the remote once, run the active screen and
// render. Returns false once the exit sequence has run (that frame is not shown).
bool game_frame(void);
// The exit sequence: the clip, the remote and the sound stop. game_frame runs it as the
// program ends; tests run it to end a game that is still running before the next starts.
void game_end(void);
// A new game, from the main menu or the game screen: the board reset and the computer's
// fleet placed, the start clip, and the loop's state for placement and the human's turn.
void startnewgame(void);
