// Numeric constants for the platform, the kits, the game, the tools, tests and benchmarks.
// Scripts read kPi from here too: keep it on one line, "constexpr double kPi = number;".
#pragma once

// pi to double precision (C++17 names none, and M_PI is not standard C++).
constexpr double kPi = 3.14159265358979323846;
