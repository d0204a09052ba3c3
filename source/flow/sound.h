// The built-in clips as the game starts them.
#pragma once

// The clips, played once from the start when sound is on, cutting off the one playing.
enum Clip { CLIP_START, CLIP_SPLASH, CLIP_XPLODE, CLIP_WIN, CLIP_LOSE };
void playclip(Clip clip);
