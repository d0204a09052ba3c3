// The status line's glyph sheet: DejaVu Sans Bold hinted at 11 pixels per picture scale, a
// light ink on transparency, each glyph in its box with its advance in the marker row above.
#include "status_sheet.h"

#include <cmath>
#include <stdexcept>

#include "raster.h"
#include "status_font.h"  // the sheet's layout, shared with the game

namespace gen {

namespace {

const Rgb kInk{232, 238, 255};
const double kSize = 11;     // pixels at scale 1
const double kBaseline = 12;  // from the line's top, at scale 1

// The UTF-8 bytes of each character of the sheet, in order.
std::string character(int index) {
  const char *p = kStatusFontCharacters;
  for (int i = 0;; i++) {
    const int len = (static_cast<unsigned char>(*p) & 0x80) ? 2 : 1;
    if (i == index) return std::string(p, len);
    p += len;
  }
}

}  // namespace

void write_status_font(const std::string &dir) {
  Canvas sheet(kStatusFontWidth, kStatusFontHeight);
  cairo_t *cr = sheet.cr();
  for (int s = 1; s <= kStatusFontScales; s++) {
    set_hinted_font(cr, Font::Sans, kSize * s);
    const int box = kStatusFontBox * s;
    for (int i = 0; i < kStatusFontGlyphs; i++) {
      const std::string text = character(i);
      const int x = (i % kStatusFontPerRow) * box;
      const int marker = statusfonttop(s) + (i / kStatusFontPerRow) * statusfontrowheight(s);
      cairo_text_extents_t e;
      cairo_text_extents(cr, text.c_str(), &e);
      const int advance = static_cast<int>(std::lround(e.x_advance));
      // The ink, from the pen s pixels into the box, must stay inside the box.
      if (advance > box - 2 * s || s + e.x_bearing < 0 || s + e.x_bearing + e.width > box)
        throw std::runtime_error("status font: glyph " + text + " does not fit its box");
      cairo_move_to(cr, x + s, marker + 1 + kBaseline * s);
      set_rgb(cr, kInk);
      cairo_show_text(cr, text.c_str());
      for (int k = 0; k < advance; k++) sheet.put(x + k, marker, kInk);
    }
  }
  // Built into the desktop programs only, not downloaded: packed quickly.
  write_png(dir + "/status_font.png", sheet, Packing::Quick);
}

}  // namespace gen
