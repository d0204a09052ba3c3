// The status line's glyph sheet: every character the game's messages use, drawn once for
// each whole picture scale, for the desktop to copy its lines from.
#pragma once
#include <string>

namespace gen {

// Draws the sheet (layout in source/help/status_font.h) and writes it as
// <dir>/status_font.png. Throws if a glyph does not fit its box.
void write_status_font(const std::string &dir);

}  // namespace gen
