// The icons: the game's anchor in a gunsight over the sea grid, at the sizes a desktop
// looks for and those a phone's home screen takes from the web page (192 and 512).
#pragma once
#include <string>
#include <vector>

namespace gen {

// The square sizes drawn, in pixels.
const std::vector<int> &icon_sizes();

// Draws the icon at every size and writes it as <dir>/broadside-<size>.png; the window's
// icon (64 pixels) also as raw bytes R, G, B, A, rows packed, <dir>/window-icon.rgba.
void write_icons(const std::string &dir);

}  // namespace gen
