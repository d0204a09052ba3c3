// The built-in clips as the game starts them.
#pragma once

// The clips, played once from the start when sound is on, cutting off the one playing.
enum Clip { CLIP_START, CLIP_SPLASH, CLIP_XPLODE, CLIP_WIN, CLIP_LOSE };
// Like PlayOgg, which it calls, it must be reached by direct calls only, never through a
// function pointer: the browser build can start a clip's thread only along direct calls.
void playclip(Clip clip);
