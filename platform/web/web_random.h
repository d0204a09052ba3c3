// The C library's pseudo-random generator as the desktop's C library has it, so that a game
// seeded with the same clock plays out the same in the browser as on the desktop.
#pragma once

// srand: restart the sequence from seed.
void WEB_SeedRandom(unsigned int seed);
// rand: the next number, 0 to 2147483647.
int WEB_Random(void);
