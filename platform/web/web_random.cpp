// The desktop C library's generator (additive feedback over 31 words, seeded by a
// multiplicative congruential sequence), which the browser's C library lacks. The browser
// build takes srand and rand from here.
#include "web_random.h"

#include <stdint.h>

namespace {

constexpr int kWords = 31;
constexpr int kSeparation = 3;

struct Generator {
  int32_t state[kWords];
  int front;  // the word added to
  int rear;   // the word added from
  bool seeded;
};

Generator gen;

uint32_t step() {
  uint32_t v = static_cast<uint32_t>(gen.state[gen.front]) +
               static_cast<uint32_t>(gen.state[gen.rear]);
  gen.state[gen.front] = static_cast<int32_t>(v);
  gen.front = (gen.front + 1) % kWords;
  gen.rear = (gen.rear + 1) % kWords;
  return v >> 1;  // the lowest bit is the least random
}

}  // namespace

void WEB_SeedRandom(unsigned int seed) {
  if (seed == 0) seed = 1;
  int32_t word = static_cast<int32_t>(seed);
  gen.state[0] = word;
  for (int i = 1; i < kWords; ++i) {
    // word = 16807 * word mod (2^31 - 1), without overflowing 31 bits.
    const int32_t hi = word / 127773;
    const int32_t lo = word % 127773;
    word = 16807 * lo - 2836 * hi;
    if (word < 0) word += 2147483647;
    gen.state[i] = word;
  }
  gen.front = kSeparation;
  gen.rear = 0;
  gen.seeded = true;
  for (int i = 0; i < 10 * kWords; ++i) step();  // the first outputs are poorly mixed
}

int WEB_Random(void) {
  if (!gen.seeded) WEB_SeedRandom(1);  // as if srand(1) had been called
  return static_cast<int>(step());
}

#ifdef __EMSCRIPTEN__
extern "C" void srand(unsigned int seed) { WEB_SeedRandom(seed); }
extern "C" int rand(void) { return WEB_Random(); }
#endif
