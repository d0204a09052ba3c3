// Text that comes from outside the program (environment variables, script files): strict
// whole numbers, and fields made safe to quote in a one-line message.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

// A whole decimal number: one or more digits and nothing else (no sign, no spaces), at
// most max. False for anything else, including values beyond max.
bool TEXT_ParseWhole(const std::string &s, uint64_t max, uint64_t *value);

// s for a message: in single quotes, printable ASCII kept, other bytes (control bytes, NUL,
// anything above 126) written as \xNN, and cut after limit bytes of s with "..." added,
// so a message stays one short line whatever s holds.
std::string TEXT_Quote(const std::string &s, size_t limit = 40);
