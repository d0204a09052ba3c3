// Which of SDL's sound drivers can answer on this machine, worked out before the sound opens.
#pragma once
#include <string>
#include <vector>

// The desktop sound, before SDL opens it: of SDL's drivers (available, in SDL's order) those
// that can answer here, comma-separated for SDL's hint; empty when none can. A sound server
// answers where its socket or its server setting is, a card's driver where the kernel lists
// a card or the device is there. root goes before the system's fixed paths (/proc, /dev,
// /run, /tmp) so that a test can stand a folder in for them; the game passes "".
std::string SDLAUDIO_Drivers(const std::vector<std::string> &available, const std::string &root);
