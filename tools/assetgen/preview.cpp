// Pictures for looking at the assets: a contact sheet and the screens they make up.
#include "preview.h"

#include <cairo.h>

#include <map>
#include <stdexcept>

#include "images.h"
#include "layout.h"
#include "numbers.h"
#include "raster.h"

namespace gen {

// Opens gfx_dir/name.png. The caller owns the returned surface and must destroy it.
static cairo_surface_t *load(const std::string &gfx_dir, const std::string &name) {
  cairo_surface_t *s = cairo_image_surface_create_from_png((gfx_dir + "/" + name + ".png").c_str());
  // When the file cannot be read, cairo returns an error surface rather than null, so the status
  // check is what detects failure.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot read image " + name);
  return s;
}

// Lays the whole catalogue out in rows first, so the sheet's height is known before the surface is
// created. It then paints each image over a checkerboard with its name above it.
void write_sheet(const std::string &gfx_dir, const std::string &out, int scale) {
  // Only the sheet width and the padding grow with scale. The 14-pixel label band above each image
  // stays the same at every scale.
  const int width = 1300 * scale, pad = 8 * scale, label = 14;
  // Lay the images out in rows, left to right.
  struct Place {
    const ImageEntry *e;
    int x, y;
  };
  std::vector<Place> places;
  int x = pad, y = pad, row_h = 0;
  for (const ImageEntry &e : image_catalogue()) {
    int w = e.width * scale, h = e.height * scale + label;
    // An image that would pass the right edge starts a new row, placed below the tallest
    // image-plus-label of the row so far. For example, at scale 2 a 40×40 image takes 80 pixels
    // across and 94 down.
    if (x + w + pad > width) {
      x = pad;
      y += row_h + pad;
      row_h = 0;
    }
    places.push_back({&e, x, y});
    x += w + pad;
    row_h = std::max(row_h, h);
  }
  // The height is the last row's top, plus that row's height, plus the bottom padding.
  int height = y + row_h + pad;
  // RGB24 has no alpha, so the whole sheet is painted dark grey first.
  cairo_surface_t *sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t *cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.18, 0.18, 0.2);
  cairo_paint(cr);
  for (const Place &p : places) {
    int w = p.e->width * scale, h = p.e->height * scale;
    // A checkerboard behind each image shows its transparent parts.
    for (int cy = 0; cy < h; cy += 4 * scale)
      for (int cx = 0; cx < w; cx += 4 * scale) {
        // Each square is 4 image pixels wide. A square is dark where its column and row numbers
        // add up to an odd number, so the second square of the first row is dark.
        bool dark = ((cx / (4 * scale)) + (cy / (4 * scale))) % 2;
        cairo_set_source_rgb(cr, dark ? 0.45 : 0.6, dark ? 0.3 : 0.42, dark ? 0.3 : 0.42);
        // The last square of a row or column is cut down to what is left of the image.
        cairo_rectangle(cr, p.x + cx, p.y + label + cy, std::min(4 * scale, w - cx),
                        std::min(4 * scale, h - cy));
        cairo_fill(cr);
      }
    cairo_surface_t *img = load(gfx_dir, p.e->name);
    cairo_save(cr);
    // Translating before scaling puts the image's corner at its place in sheet pixels while each
    // image pixel becomes a scale-by-scale block. Nearest filtering keeps those blocks sharp, and
    // the restore drops both transforms before the label is drawn.
    cairo_translate(cr, p.x, p.y + label);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(img);
    cairo_set_source_rgb(cr, 1, 1, 0.7);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    // The text baseline sits 10 pixels down the label band, above the image.
    cairo_move_to(cr, p.x, p.y + 10);
    cairo_show_text(cr, p.e->name.c_str());
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(sheet, out.c_str());
  cairo_surface_destroy(sheet);
}

namespace {

// Draws images the way the game's 2D kit does: top-left corner, turned clockwise about
// the centre given by the integer half sizes, bilinear.
struct Screen {
  std::string dir;
  cairo_t *cr;
  // Each image is loaded the first time it is drawn and kept until the Screen is destroyed, so
  // panels drawing the same image share one surface.
  std::map<std::string, cairo_surface_t *> cache;

  void draw(const std::string &name, double x, double y, double degrees = 0) {
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, load(dir, name)).first;
    cairo_surface_t *img = it->second;
    int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    cairo_save(cr);
    // The turning centre uses integer halves, so for an odd width such as 45 it lies at 22, half a
    // pixel left of the true middle.
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, degrees * kPi / 180.0);
    cairo_translate(cr, -(w / 2), -(h / 2));
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Screen does not own the context and leaves it alone here; only the cached surfaces are freed.
  ~Screen() {
    for (auto &kv : cache) cairo_surface_destroy(kv.second);
  }
};

const char *kShips[5] = {"carrier_boat", "battleship_boat", "destroyer_boat", "submarine_boat",
                         "patrol_boat"};
const int kLen[5] = {5, 4, 3, 3, 2};
const int kHeight[5] = {132, 104, 80, 80, 48};

// Draws a letter, one digit and a three-digit count on the status row. The count is split into
// hundreds, tens and units, so 105 gives c1, c0, c5 and 17 gives c0, c1, c7.
void glyphs(Screen &s, char letter, int digit, int count, int xl, int xd, int xc) {
  s.draw(std::string(1, letter), xl, kStatusTop);
  s.draw("c" + std::to_string(digit), xd, kStatusTop);
  s.draw("c" + std::to_string(count / 100), xc, kStatusTop);
  s.draw("c" + std::to_string(count / 10 % 10), xc + kCountPitch, kStatusTop);
  s.draw("c" + std::to_string(count % 10), xc + 2 * kCountPitch, kStatusTop);
}

// A game some way in: the human's fleet placed both ways, hits, misses, two lights lit.
void game(Screen &s) {
  s.draw("board", 0, 0);
  // Each ship is {column, row, 1 if horizontal}, and hits is indexed [column][row]. So the carrier
  // lying across from (1, 1) shows fire on columns 2 and 3, and the battleship running down from
  // (6, 3) shows fire on row 4.
  const int ships[5][3] = {{1, 1, 1}, {6, 3, 0}, {0, 5, 1}, {2, 8, 1}, {8, 6, 0}};
  int hits[10][10] = {};
  hits[2][1] = hits[3][1] = 1;
  hits[6][4] = 1;
  for (int k = 0; k < 5; k++) {
    int x = ships[k][0], y = ships[k][1];
    bool hor = ships[k][2];
    for (int i = 0; i < kLen[k]; i++) {
      int cx = hor ? x + i : x, cy = hor ? y : y + i;
      s.draw(hits[cx][cy] ? "fire" : "boat", cellleft(kHumanGridLeft, cx), celltop(cy));
    }
  }
  s.draw("miss", cellleft(kHumanGridLeft, 5), celltop(8));
  s.draw("miss", cellleft(kHumanGridLeft, 9), celltop(1));
  for (int k = 0; k < 5; k++) {
    int x0 = cellleft(kHumanGridLeft, ships[k][0]), y0 = celltop(ships[k][1]);
    // draw turns an image about its centre. A horizontal ship's corner is therefore first moved
    // half a pitch right and half a pitch up for each cell beyond the first (two pitches each way
    // for the carrier), then turned 90 degrees.
    if (ships[k][2])
      s.draw(kShips[k], x0 + kCellPitch / 2.0 * (kLen[k] - 1), y0 - kCellPitch / 2.0 * (kLen[k] - 1), 90);
    else
      s.draw(kShips[k], x0, y0);
    (void)kHeight;
  }
  // Shots on the computer's grid are {column, row, kind}. Kind 2 draws fire and any other kind
  // draws a miss.
  const int shots[][3] = {{2, 2, 2}, {3, 2, 2}, {4, 2, 2}, {5, 2, 1}, {7, 7, 1}, {1, 8, 2}, {1, 9, 2}};
  for (auto &sh : shots) s.draw(sh[2] == 2 ? "fire" : "miss", cellleft(kComputerGridLeft, sh[0]), celltop(sh[1]));
  s.draw("destroyer_light", kComputerLightsLeft + kLightPitch * 2, kLightsTop);
  s.draw("patrol_light", kComputerLightsLeft + kLightPitch * 4, kLightsTop);
  s.draw("carrier_light", kHumanLightsLeft, kLightsTop);
  s.draw("battleship_light", kHumanLightsLeft + kLightPitch, kLightsTop);
  s.draw("submarine_light", kHumanLightsLeft + kLightPitch * 2, kLightsTop);
  glyphs(s, 'H', 3, 17, kHumanLetterLeft, kHumanDigitLeft, kHumanCountLeft);
  glyphs(s, 'B', 9, 105, kComputerLetterLeft, kComputerDigitLeft, kComputerCountLeft);
  // The over frame sits kOverMargin up and left of cell (6, 4), the same cell the pointer is drawn
  // over.
  s.draw("over", cellleft(kComputerGridLeft, 6) - kOverMargin, celltop(4) - kOverMargin);
  s.draw("pointer", cellleft(kComputerGridLeft, 6) + kCellSize / 2 - 30, celltop(4) + kCellSize / 2 - 30);
}

}  // namespace

void write_scenes(const std::string &gfx_dir, const std::string &out) {
  const int gap = 10;
  // Four 640×480 screens in a two-by-two grid with 10-pixel grey gaps, 1290×970 in all.
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640 * 2 + gap, 480 * 2 + gap);
  cairo_t *cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  // One Screen serves all four panels, so each image is read from disk only once.
  Screen s{gfx_dir, cr, {}};

  cairo_save(cr);  // main menu, sound on, the pointer over "Exit Game"
  cairo_rectangle(cr, 0, 0, 640, 480);
  // The clip keeps a screen from painting into its neighbour. The restore afterwards drops both
  // the clip and the translation before the next panel.
  cairo_clip(cr);
  s.draw("board", 0, 0);
  s.draw("mainmenu", 0, 0);
  s.draw("singleplayer_i", kMenuLeft, kSinglePlayerTop);
  s.draw("multiplayer_none", kMenuLeft, kMultiPlayerTop);
  s.draw("exitgame_a", kMenuLeft, kMainExitTop);
  s.draw("sound_i", kMenuLeft, kMainSoundTop);
  s.draw("check", kMainCheckLeft, kMainCheckTop);
  s.draw("pointer", 330 - 30, 280 - 30, -12);
  cairo_restore(cr);

  cairo_save(cr);  // a game in progress
  cairo_translate(cr, 640 + gap, 0);
  cairo_rectangle(cr, 0, 0, 640, 480);
  cairo_clip(cr);
  game(s);
  s.draw("youwin", kBannerLeft, kBannerTop);
  cairo_restore(cr);

  cairo_save(cr);  // the in-game menu over the game, pointer over the sound entry
  cairo_translate(cr, 0, 480 + gap);
  cairo_rectangle(cr, 0, 0, 640, 480);
  cairo_clip(cr);
  game(s);
  s.draw("ingamemenu", 0, 0);
  s.draw("mainmenu_p", kMenuLeft, kBackToMenuTop);
  s.draw("exitgame_i", kMenuLeft, kInGameExitTop);
  s.draw("sound_a", kMenuLeft, kInGameSoundTop);
  s.draw("check", kInGameCheckLeft, kInGameCheckTop);
  s.draw("pointer", 250 - 30, 340 - 30, 20);
  cairo_restore(cr);

  cairo_save(cr);  // main menu with every other state: pressed, hovered sound, sound off
  cairo_translate(cr, 640 + gap, 480 + gap);
  cairo_rectangle(cr, 0, 0, 640, 480);
  cairo_clip(cr);
  s.draw("board", 0, 0);
  s.draw("mainmenu", 0, 0);
  s.draw("singleplayer_p", kMenuLeft, kSinglePlayerTop);
  s.draw("multiplayer_none", kMenuLeft, kMultiPlayerTop);
  s.draw("exitgame_p", kMenuLeft, kMainExitTop);
  s.draw("sound_a", kMenuLeft, kMainSoundTop);
  s.draw("youlose", kBannerLeft, kBannerTop);
  s.draw("pointer", 240 - 30, 365 - 30);
  cairo_restore(cr);

  // s still holds the cached surfaces; its destructor frees them when the function returns.
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, out.c_str());
  cairo_surface_destroy(surface);
}

}  // namespace gen
