// Storage mount. The game reads and writes no files; the desktop mounts nothing.
#pragma once

// main, once at start-up; returns true (success).
bool fatInit(unsigned int cache_pages, bool set_as_default);
