// Test support for the rules: the C library's rand and srand, and the platform clock, are
// replaced in the rules test programs so a case can script the numbers it needs.
#pragma once
#include <vector>

namespace scripted {
// Numbers rand returns next, in order; once used up, rand continues with a small
// deterministic generator seeded by srand.
void queue(std::vector<int> numbers);
// Forget queued numbers, recorded seeds and the draw count; reseed the generator.
void clear(unsigned seed = 1);
// Every srand seed since the last clear.
const std::vector<unsigned> &seeds();
// rand calls since the last clear.
int draws();
// The whole seconds the platform clock reports.
void set_clock(long seconds);
// Everything as the program starts it: clear() and the clock back at its start value.
void restart();
}  // namespace scripted
