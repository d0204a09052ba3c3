// Block copies and fills for the whole program, the C libraries' calls included, as the
// machine's own bulk memory instructions (memory.copy, memory.fill). The C library that a
// link optimised for size takes copies and fills a byte at a time, and start-up moves
// megabytes: the frame, the mask, every texture decoded.
#include <stddef.h>

extern "C" {

// This file is compiled for bulk memory, so each builtin below is one instruction, not a
// call back into these functions.
void *memcpy(void *dest, const void *src, size_t n) {
  __builtin_memcpy(dest, src, n);
  return dest;
}

void *memmove(void *dest, const void *src, size_t n) {
  __builtin_memmove(dest, src, n);
  return dest;
}

void *memset(void *dest, int c, size_t n) {
  __builtin_memset(dest, c, n);
  return dest;
}
}
