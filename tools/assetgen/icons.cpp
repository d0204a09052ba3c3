// The icons: a rounded tile of sea with the board's grid, a white anchor and a red
// gunsight, drawn on a 256-unit square and scaled, with strokes kept thick enough to read
// at the smallest size, and written with a palette of a few colours.
#include "icons.h"

#include <algorithm>
#include <cmath>

#include "images.h"
#include "numbers.h"
#include "palette.h"
#include "raster.h"

namespace gen {

static const Rgb kNavy{0, 26, 84};
static const Rgb kWhite{255, 255, 255};
static const Rgb kSight{226, 30, 26};
static const Rgb kSea{38, 108, 211};
static const Rgb kRim{160, 190, 246};

const std::vector<int> &icon_sizes() {
  static const std::vector<int> sizes = {48, 64, 128, 192, 256, 512};
  return sizes;
}

static void draw_icon(Canvas &c) {
  cairo_t *cr = c.cr();
  const double s = c.width() / 256.0;
  // Lines no thinner than about 1.5 pixels at the final size, so 48 px stays crisp.
  auto line = [s](double units) { return std::max(units, 1.5 / s); };
  cairo_scale(cr, s, s);

  // The tile: the menus' light rim, a dark inner line, then the sea.
  rounded_rect(cr, 8, 8, 240, 240, 44);
  set_rgb(cr, kRim);
  cairo_fill(cr);
  rounded_rect(cr, 15, 15, 226, 226, 38);
  set_rgb(cr, kNavy);
  cairo_fill(cr);
  rounded_rect(cr, 19, 19, 218, 218, 34);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  set_rgb(cr, kSea);
  cairo_fill(cr);
  // The board's grid: dark lines between the water cells.
  set_rgba(cr, kNavy, 150);
  cairo_set_line_width(cr, line(5));
  for (double v = 19 + 218 / 4.0; v < 237; v += 218 / 4.0) {
    cairo_move_to(cr, v, 19);
    cairo_line_to(cr, v, 237);
    cairo_move_to(cr, 19, v);
    cairo_line_to(cr, 237, v);
  }
  cairo_stroke(cr);
  // A swell across the lower cells.
  set_rgba(cr, Rgb{140, 196, 255}, 110);
  cairo_set_line_width(cr, line(4));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double y : {205.0, 220.0}) {
    cairo_move_to(cr, 34, y);
    cairo_curve_to(cr, 70, y - 10, 100, y + 10, 128, y);
    cairo_curve_to(cr, 156, y - 10, 186, y + 10, 222, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);

  // The anchor, white over a navy shadow.
  set_rgb(cr, kNavy);
  anchor(cr, 131, 65, 136);
  set_rgb(cr, kWhite);
  anchor(cr, 128, 62, 136);

  // The gunsight: a ring about the anchor's crown with four ticks reaching inwards.
  const double cx = 128, cy = 142, r = 66;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; pass++) {
    const double d = pass == 0 ? 2.5 : 0.0;
    cairo_new_path(cr);
    cairo_arc(cr, cx + d, cy + d, r, 0, 2 * kPi);
    for (int k = 0; k < 4; k++) {
      const double a = k * kPi / 2;
      cairo_move_to(cr, cx + d + std::cos(a) * (r + 14), cy + d + std::sin(a) * (r + 14));
      cairo_line_to(cr, cx + d + std::cos(a) * (r - 22), cy + d + std::sin(a) * (r - 22));
    }
    if (pass == 0)
      set_rgba(cr, kNavy, 200);
    else
      set_rgb(cr, kSight);
    cairo_set_line_width(cr, line(10));
    cairo_stroke(cr);
  }
}

// The window's own icon, for the desktop backend to build in as it is.
static const int kWindowIconSize = 64;

// The colours of each icon's palette. The tile is drawn in flat colours, so the palette
// goes to the edges' blends, and a file is a quarter of a full-colour one's size.
static const int kIconColours = 32;

void write_icons(const std::string &dir) {
  for (int size : icon_sizes()) {
    Canvas c(size, size);
    draw_icon(c);
    const Indexed icon = reduce_colours(c.rgba(), kIconColours);
    write_indexed_png(dir + "/broadside-" + std::to_string(size) + ".png", size, size, icon.colours,
                      icon.indices);
    if (size == kWindowIconSize) write_raw(dir + "/window-icon.rgba", icon.rgba());
  }
}

}  // namespace gen
