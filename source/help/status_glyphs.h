// The status line's glyphs, handed to the platform.
#pragma once

// main, once before start-up: decode the built-in glyph sheet (status_font.png) and hand it
// with its glyphs to the platform (VIDEO_SetStatusFont). A sheet that cannot be decoded
// hands nothing: the line is then not drawn.
void handstatusfont(void);
