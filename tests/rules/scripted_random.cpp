// Replaces rand, srand and the platform clock for the rules tests.
#include "scripted_random.h"

#include <cstdint>
#include <cstdlib>
#include <deque>

#include "sys.h"

// The seconds the platform clock reports after restart, until set_clock changes them.
static constexpr long start_clock = 1000000;

// One state for the whole process, shared by rand, srand, SYS_Seconds and the scripted functions;
// whatever a case changes stays changed for the next case unless restart runs first.
static struct {
  std::deque<int> queued;
  std::vector<unsigned> seeds;
  int draws = 0;
  uint64_t state = 1;
  long clock = start_clock;
} rnd;

extern "C" void srand(unsigned seed) noexcept {
  rnd.seeds.push_back(seed);
  rnd.state = seed;
}

extern "C" int rand(void) noexcept {
  rnd.draws++;
  if (!rnd.queued.empty()) {
    int n = rnd.queued.front();
    rnd.queued.pop_front();
    return n;
  }
  // A 64-bit linear congruential step; the shift and the mask keep 31 bits, so the result is never
  // negative.
  rnd.state = rnd.state * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<int>((rnd.state >> 33) & 0x7fffffff);
}

long SYS_Seconds(void) { return rnd.clock; }

namespace scripted {
void queue(std::vector<int> numbers) { rnd.queued.insert(rnd.queued.end(), numbers.begin(), numbers.end()); }
void clear(unsigned seed) {
  rnd.queued.clear();
  rnd.seeds.clear();
  rnd.draws = 0;
  rnd.state = seed;
}
const std::vector<unsigned> &seeds() { return rnd.seeds; }
int draws() { return rnd.draws; }
void set_clock(long seconds) { rnd.clock = seconds; }
void restart() {
  clear();
  rnd.clock = start_clock;
}
}  // namespace scripted
