// Storage mount: the game uses no files, so the desktop mounts nothing.
#include "fat.h"

bool fatInit(unsigned int, bool) { return true; }
