// Pictures for looking at the assets: a contact sheet and the screens they make up.
#pragma once
#include <string>

namespace gen {

// Every image of <gfx_dir> on a checkerboard, each labelled, enlarged scale times.
void write_sheet(const std::string &gfx_dir, const std::string &out, int scale);

// The main menu, a game in progress and the in-game menu over it, put together from the
// images of <gfx_dir> at the places the game draws them, side by side.
void write_scenes(const std::string &gfx_dir, const std::string &out);

}  // namespace gen
