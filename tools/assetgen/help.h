// The help card: the player's help text (source/help/help.txt) set as one image that the
// desktop shows over the picture.
#pragma once
#include <string>

namespace gen {

// Draws the card from the help text built into the generator and writes it as
// <dir>/help.png. Throws if the text is malformed or a line does not fit the card.
void write_help(const std::string &dir);

}  // namespace gen
