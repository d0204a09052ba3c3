// Draws the game's 53 images: board, menus, buttons, ships, marks, lights and glyphs.
#include "images.h"

#include <cmath>
#include <cstdio>

#include "layout.h"
#include "numbers.h"

namespace gen {

// Unlike the three static colours below, these eight are not declared static, so they are not
// private to this file; kPanel also fills behind every button and the sound entry.
const Rgb kPanel{0, 70, 199};
const Rgb kButton{102, 156, 255};
const Rgb kButtonLight{177, 204, 255};
const Rgb kButtonGrey{153, 153, 153};
const Rgb kLabel{122, 145, 220};
const Rgb kDisc{78, 78, 78};
const Rgb kFire{184, 8, 8};
const Rgb kBoat{32, 49, 152};

static const Rgb kBlack{0, 0, 0};
static const Rgb kWhite{255, 255, 255};
static const Rgb kNavy{0, 26, 84};

// Blends each channel linearly from a (t = 0) to b (t = 1), rounding halves away from zero;
// mix(kButton, kWhite, 0.6) gives red 102 + 153 × 0.6 = 193.8, so 194, green 215.4, so 215, and
// blue stays 255.
static Rgb mix(Rgb a, Rgb b, double t) {
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// Takes channels and alpha as 0 to 255 and hands cairo the 0 to 1 fractions it expects; alpha
// defaults to opaque.
static void add_stop(cairo_pattern_t *p, double offset, Rgb c, int alpha = 255) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha / 255.0);
}

// The SOURCE operator replaces every pixel, alpha included, instead of blending over it, so alpha
// 0 leaves a fully transparent image and 179 a translucent black; save and restore keep the
// operator from reaching the drawing that follows.
static void fill_all(Canvas &c, Rgb colour, int alpha = 255) {
  cairo_t *cr = c.cr();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  set_rgba(cr, colour, alpha);
  cairo_paint(cr);
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------
// The board

// One water square of a grid, 24x24 with its top-left pixel at (x, y).
static void water_square(cairo_t *cr, int x, int y) {
  // The gradient runs in canvas coordinates from this square's top to its bottom, so each square
  // needs its own pattern, destroyed once it is filled.
  cairo_pattern_t *g = cairo_pattern_create_linear(0, y, 0, y + 24);
  add_stop(g, 0.0, Rgb{54, 132, 232});
  add_stop(g, 1.0, Rgb{22, 84, 190});
  cairo_rectangle(cr, x, y, 24, 24);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // A lit top edge and a shaded bottom edge give the square a slight relief.
  set_rgb(cr, Rgb{96, 166, 245});
  // The first and last of the square's 24 pixel rows, y and y + 23.
  cairo_rectangle(cr, x, y, 24, 1);
  cairo_fill(cr);
  set_rgb(cr, Rgb{16, 66, 160});
  cairo_rectangle(cr, x, y + 23, 24, 1);
  cairo_fill(cr);
  // A faint swell across the square.
  cairo_set_line_width(cr, 1.0);
  set_rgba(cr, Rgb{140, 196, 255}, 70);
  // The half-pixel y values centre the one-pixel stroke on pixel rows instead of smearing it
  // across two.
  cairo_move_to(cr, x + 4, y + 14.5);
  cairo_curve_to(cr, x + 8, y + 11.5, x + 12, y + 17.5, x + 20, y + 13.5);
  cairo_stroke(cr);
}

static void draw_board(Canvas &c, const std::string &) {
  cairo_t *cr = c.cr();
  fill_all(c, kBlack);
  static const char *digits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char *letters[10] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  // Both grids are drawn the same way; only their left edge differs.
  for (int gx : {kHumanGridLeft, kComputerGridLeft}) {
    for (int i = 0; i < kGridCells; i++)
      for (int j = 0; j < kGridCells; j++) water_square(cr, cellleft(gx, i), celltop(j));
    // Column digits over the squares, row letters to their left.
    set_rgb(cr, kWhite);
    // Each digit is centred on its column's cell, with its ink fitted between rows 109 and 121.
    for (int i = 0; i < kGridCells; i++)
      glyph_fit_path(cr, Font::Sans, digits[i], cellleft(gx, i) + kCellSize / 2, 109, 121);
    // Each letter sits at x gx - 11, left of the grid, with its ink in the cell's rows 5 to 17,
    // the same band the status glyphs use in their 20-pixel images.
    for (int j = 0; j < kGridCells; j++)
      glyph_fit_path(cr, Font::Sans, letters[j], gx - 11, celltop(j) + 5, celltop(j) + 17);
    // The glyph paths accumulate, so one fill inks every digit and letter of this grid.
    cairo_fill(cr);
  }
  // The sockets of the sunk-ship lights.
  for (int base : {kHumanLightsLeft, kComputerLightsLeft})
    for (int k = 0; k < 5; k++) {
      // Five sockets per side, kLightPitch apart; the centre 8 pixels in from each light's left
      // edge matches the horizontal middle of the 16-pixel light images.
      double cx = base + kLightPitch * k + 8, cy = kLightsTop + 7;
      set_rgb(cr, kDisc);
      cairo_arc(cr, cx, cy, 8, 0, 2 * kPi);
      cairo_fill(cr);
      set_rgb(cr, Rgb{52, 52, 52});
      cairo_set_line_width(cr, 1.0);
      // Cairo's angles grow clockwise with y pointing down, so 0.15π to 0.85π is a darker arc
      // along the socket's lower edge.
      cairo_arc(cr, cx, cy, 7.0, 0.15 * kPi, 0.85 * kPi);
      cairo_stroke(cr);
    }
  // The status line captions; the game puts its letters and digits between them.
  set_rgb(cr, kLabel);
  // Each caption is fitted into its box (left, top, right, bottom); all sit in rows 400 to 412,
  // and the commas only in the lower part, 407 to 412.
  text_fit_path(cr, Font::SansCondensed, "PLAYER :", 38, 400, 112, 412);
  text_fit_path(cr, Font::SansCondensed, ",", 134, 407, 136, 412);
  text_fit_path(cr, Font::SansCondensed, "BOMB:", 172, 400, 227, 412);
  text_fit_path(cr, Font::SansCondensed, "OPONENT:", 349, 400, 436, 412);
  text_fit_path(cr, Font::SansCondensed, ",", 458, 407, 460, 412);
  text_fit_path(cr, Font::SansCondensed, "BOMB:", 484, 400, 539, 412);
  // One fill for all six caption paths.
  cairo_fill(cr);
}

// ---------------------------------------------------------------------------------------
// Menus

// A menu panel: light rim, dark inner line, flat panel blue inside, curved corners.
static void panel(cairo_t *cr, int x0, int y0, int x1, int y1) {
  // The corners are inclusive pixels, hence the + 1: the main menu's 37 to 602 gives a width of
  // 566.
  double w = x1 + 1 - x0, h = y1 + 1 - y0;
  cairo_pattern_t *rim = cairo_pattern_create_linear(0, y0, 0, y1 + 1);
  add_stop(rim, 0.0, Rgb{206, 224, 255});
  add_stop(rim, 1.0, Rgb{98, 140, 230});
  rounded_rect(cr, x0, y0, w, h, 20);
  cairo_set_source(cr, rim);
  cairo_fill(cr);
  cairo_pattern_destroy(rim);
  set_rgb(cr, Rgb{0, 38, 128});
  // Insets of 4 and 6 leave a 4-pixel rim and a 2-pixel dark line; the radii shrink with the
  // insets (20, 16, 14) so the curves stay nearly concentric.
  rounded_rect(cr, x0 + 4, y0 + 4, w - 8, h - 8, 16);
  cairo_fill(cr);
  set_rgb(cr, kPanel);
  rounded_rect(cr, x0 + 6, y0 + 6, w - 12, h - 12, 14);
  cairo_fill(cr);
}

// An anchor, its ring's centre at (x, y), size px tall.
void anchor(cairo_t *cr, double x, double y, double size) {
  // The anchor is laid out in a 40-unit design, its ring at the origin and its shank ending 36
  // units below, then scaled so 40 units become size pixels.
  double s = size / 40.0;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  // Starting a new path keeps the caller's path from being stroked along with the anchor.
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 3.5, 0, 2 * kPi);  // ring
  cairo_move_to(cr, 0, 3.5);
  cairo_line_to(cr, 0, 36);              // shank
  cairo_move_to(cr, -9, 9);
  cairo_line_to(cr, 9, 9);               // stock
  cairo_move_to(cr, -15, 24);
  cairo_curve_to(cr, -13, 32, -6, 36, 0, 36);  // arms
  cairo_curve_to(cr, 6, 36, 13, 32, 15, 24);
  // Cairo keeps a path in device space, so it survives this restore; the stroke width is then
  // scaled by hand, 3.6 design units, to match the shape.
  cairo_restore(cr);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 3.6 * s);
  // This stroke and the flukes' fill use whatever source colour the caller set, so the same shape
  // serves both as the shadow and as the anchor itself.
  cairo_stroke(cr);
  cairo_restore(cr);
  // Flukes: small arrow heads at the arms' tips.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  for (int side : {-1, 1}) {
    cairo_move_to(cr, side * 15.0, 19.0);
    cairo_line_to(cr, side * 19.0, 27.0);
    cairo_line_to(cr, side * 11.0, 25.5);
    cairo_close_path(cr);
  }
  cairo_restore(cr);
  // The flukes' tips reach 19 design units either side of the shank, the widest point of the
  // anchor.
  cairo_fill(cr);
}

// The title: "BROADSIDE" with a shadow, a dark outline and a lit face, its ink centred
// on cx with the caps standing cap px tall on baseline, flanked by two anchors set gap
// caps away from the text.
static void logo(cairo_t *cr, double cx, double baseline, double cap, double gap) {
  const std::string title = "BROADSIDE";
  // Tracking is 9 % of the cap height, and the shadow is offset by 7 % of it, down and to the
  // right.
  double tracking = cap * 0.09;
  cairo_new_path(cr);
  cairo_save(cr);
  // The shadow's path is built under the offset and stays offset after the restore; it is both
  // stroked and filled, so it spreads wider than the letters.
  cairo_translate(cr, cap * 0.07, cap * 0.07);
  Box ink = text_cap_path(cr, Font::Serif, title, cap, cx, baseline, tracking);
  cairo_restore(cr);
  set_rgba(cr, Rgb{0, 10, 40}, 150);
  cairo_set_line_width(cr, cap * 0.14);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);

  // The same text again at its true place: the navy outline is stroked first and the face filled
  // over it, so half of its 0.14-cap width shows outside the letters.
  text_cap_path(cr, Font::Serif, title, cap, cx, baseline, tracking);
  set_rgb(cr, kNavy);
  cairo_set_line_width(cr, cap * 0.14);
  cairo_stroke_preserve(cr);
  cairo_pattern_t *face = cairo_pattern_create_linear(0, baseline - cap, 0, baseline);
  add_stop(face, 0.0, kWhite);
  // Two close stops at 0.48 and 0.52 put a sharp change of shade across the middle of the letters.
  add_stop(face, 0.48, Rgb{214, 230, 255});
  add_stop(face, 0.52, Rgb{170, 200, 250});
  add_stop(face, 1.0, Rgb{228, 238, 255});
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);

  // 0.475 is the anchor's half-width, 19 of its 40 units, so gap is the clear space, in caps,
  // between the text's ink and a fluke tip; on the main menu, cap 40 and gap 0.35 put each ring
  // centre 40 × 0.825 = 33 pixels out from the ink.
  double off = cap * (gap + 0.475);
  for (double ax : {ink.x0 - off, ink.x1 + off}) {
    set_rgb(cr, kNavy);
    // The ring sits 0.95 cap above the baseline, so the 36-unit shank ends 0.05 cap above it; the
    // navy copy 1.5 pixels down and right is the anchor's shadow.
    anchor(cr, ax + 1.5, baseline - cap * 0.95 + 1.5, cap * 1.0);
    set_rgb(cr, Rgb{214, 230, 255});
    anchor(cr, ax, baseline - cap * 0.95, cap * 1.0);
  }
}

static void draw_mainmenu(Canvas &c, const std::string &) {
  cairo_t *cr = c.cr();
  fill_all(c, kBlack);
  panel(cr, 37, 29, 602, 436);
  logo(cr, 320, 94, 40, 0.35);
  set_rgb(cr, Rgb{170, 198, 255});
  cairo_new_path(cr);
  // Right-aligned (align 1), so the ink ends at x 588, inside the panel's right rim.
  text_cap_path(cr, Font::Sans, "v1.0", 9, 588, 52, 0.0, 1.0);
  cairo_fill(cr);
}

static void draw_ingamemenu(Canvas &c, const std::string &) {
  cairo_t *cr = c.cr();
  // Alpha 179 of 255, about 70 %, darkens the game underneath instead of hiding it.
  fill_all(c, kBlack, 179);
  panel(cr, 126, 91, 513, 372);
  logo(cr, 320, 141, 30, 0.3);
  set_rgb(cr, kWhite);
  cairo_new_path(cr);
  // Both lines are centred on x 320, like the logo, with wide tracking.
  text_cap_path(cr, Font::Sans, "PRESS 2 FOR QUICK RESTART", 12, 320, 399, 0.6);
  text_cap_path(cr, Font::Sans, "PRESS 1 FOR QUICK SOUND ON/OFF", 12, 320, 421, 0.6);
  cairo_fill(cr);
}

// ---------------------------------------------------------------------------------------
// Buttons

enum class ButtonState { Idle, Over, Pressed };

// A bevelled button with curved corners on panel blue, its label centred.
static void button(Canvas &c, const std::string &label, Rgb face, Rgb ink, bool pressed) {
  cairo_t *cr = c.cr();
  fill_all(c, kPanel);
  // The image is 304 × 64; the button fills 300 × 60 of it, leaving 2 pixels of panel blue all
  // round.
  const double x = 2, y = 2, w = 300, h = 60;
  set_rgb(cr, kNavy);
  rounded_rect(cr, x, y, w, h, 14);
  cairo_fill(cr);
  // For kButton, light is (194, 215, 255) and dark is (46, 85, 161); a pressed button swaps them
  // so that it looks sunk.
  Rgb light = mix(face, kWhite, 0.6), dark = mix(face, kNavy, 0.55);
  if (pressed) std::swap(light, dark);
  // The bevel: lit above and to the left of the diagonals, shaded below and to the right.
  cairo_save(cr);
  rounded_rect(cr, x + 1, y + 1, w - 2, h - 2, 13);
  cairo_clip(cr);
  set_rgb(cr, dark);
  cairo_paint(cr);
  // The lit polygon runs from the image's top corners and bottom-left corner to (32, 32) and (272,
  // 32) at mid-height, so the lit area is the top band and the left end; the rest keeps the dark
  // paint, and the clip confines both to the rounded shape.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 304, 0);
  cairo_line_to(cr, 304 - 32, 32);
  cairo_line_to(cr, 32, 32);
  cairo_line_to(cr, 0, 64);
  cairo_close_path(cr);
  set_rgb(cr, light);
  cairo_fill(cr);
  cairo_restore(cr);
  set_rgb(cr, face);
  // The face, inset 5, leaves a 4-pixel bevel inside the 1-pixel navy border.
  rounded_rect(cr, x + 5, y + 5, w - 10, h - 10, 9);
  cairo_fill(cr);
  // A pressed label moves one pixel right and down; 152 is the image's horizontal centre.
  double shift = pressed ? 1.0 : 0.0;
  cairo_new_path(cr);
  text_cap_path(cr, Font::Sans, label, 17, 152 + shift, 40.5 + shift, 0.3);
  set_rgb(cr, ink);
  cairo_fill(cr);
}

static std::string button_label(const std::string &name) {
  // rfind(prefix, 0) == 0 only tests whether name starts with prefix; any name matching none of
  // them, the exitgame images included, is labelled Exit Game.
  if (name.rfind("singleplayer", 0) == 0) return "Single Player";
  if (name.rfind("multiplayer", 0) == 0) return "Multi Player";
  if (name.rfind("mainmenu", 0) == 0) return "Main Menu";
  return "Exit Game";
}

static void draw_button(Canvas &c, const std::string &name) {
  // The last letter picks the look: i is the plain face, a the lighter face, and any other letter
  // the lighter face pressed.
  char state = name.back();
  std::string label = button_label(name);
  // Tested first because its last letter, e, would otherwise fall through to the pressed look.
  if (name == "multiplayer_none")
    button(c, label, kButtonGrey, Rgb{72, 72, 72}, false);
  else if (state == 'i')
    button(c, label, kButton, kBlack, false);
  else if (state == 'a')
    button(c, label, kButtonLight, kBlack, false);
  else
    button(c, label, kButtonLight, kBlack, true);
}

// The sound entry: a box where the check mark lands, and its caption.
static void draw_sound(Canvas &c, const std::string &name) {
  cairo_t *cr = c.cr();
  fill_all(c, kPanel);
  // Only sound_a gets the highlighted look; any other name is drawn plain.
  bool over = name == "sound_a";
  set_rgb(cr, kNavy);
  rounded_rect(cr, 57, 23, 26, 26, 4);
  cairo_fill(cr);
  set_rgb(cr, over ? kWhite : Rgb{196, 212, 240});
  rounded_rect(cr, 59, 25, 22, 22, 2.5);
  cairo_fill(cr);
  // An inner shadow along the top and left makes the box look sunk into the panel.
  set_rgba(cr, kNavy, over ? 60 : 90);
  // The top two rows and the left two columns of the 22-pixel box, filled together in translucent
  // navy.
  cairo_rectangle(cr, 59, 25, 22, 2);
  cairo_rectangle(cr, 59, 27, 2, 20);
  cairo_fill(cr);
  if (over) {
    // A soft glow around the box while the pointer is over the entry.
    set_rgba(cr, Rgb{180, 215, 255}, 160);
    cairo_set_line_width(cr, 2.0);
    rounded_rect(cr, 54, 20, 32, 32, 6);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  // Left-aligned (align 0) at x 103.5, to the right of the box, with tracking 1.0.
  text_cap_path(cr, Font::Sans, "SOUNDS", 17, 103.5, 44.5, 1.0, 0.0);
  set_rgb(cr, over ? Rgb{255, 255, 255} : Rgb{232, 240, 255});
  cairo_fill(cr);
}

static void draw_check(Canvas &c, const std::string &) {
  cairo_t *cr = c.cr();
  // Fully transparent, so only the black tick shows where the image is laid over the box.
  fill_all(c, kBlack, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 4.6);
  set_rgb(cr, kBlack);
  cairo_move_to(cr, 9.5, 18.5);
  cairo_line_to(cr, 16.0, 25.5);
  cairo_curve_to(cr, 20.0, 16.0, 25.0, 9.5, 31.5, 4.5);
  cairo_stroke(cr);
}

// ---------------------------------------------------------------------------------------
// Pointer, cell frame, marks and lights

static void hand_shapes(cairo_t *cr) {
  // Index finger, its tip at the image's centre.
  rounded_rect(cr, 26.8, 28.5, 7.4, 21, 3.7);
  // The curled fingers, knuckles up.
  rounded_rect(cr, 33.6, 39.0, 6.6, 12, 3.2);
  rounded_rect(cr, 39.6, 40.5, 6.0, 11, 3.0);
  rounded_rect(cr, 45.2, 42.5, 5.4, 9.5, 2.7);
  // Palm and heel of the hand.
  rounded_rect(cr, 25.5, 45.5, 25.1, 11.0, 4.5);
  // Thumb, folded against the index finger.
  cairo_save(cr);
  // The thumb is a rounded bar rotated by -0.95 radians about (24.6, 50.5); the shapes are only
  // added to the path, for the caller to stroke and fill.
  cairo_translate(cr, 24.6, 50.5);
  cairo_rotate(cr, -0.95);
  rounded_rect(cr, -7.5, -3.2, 13.0, 6.4, 3.2);
  cairo_restore(cr);
}

static void draw_pointer(Canvas &c, const std::string &) {
  cairo_t *cr = c.cr();
  fill_all(c, kBlack, 0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The hand is drawn a little larger than its outline's numbers, about the fingertip.
  cairo_translate(cr, 30.5, 29.0);
  cairo_scale(cr, 1.06, 1.06);
  cairo_translate(cr, -30.5, -29.0);
  // A soft shadow, then the outline, then the white hand over both.
  cairo_save(cr);
  // The shadow's path is built 1.3 pixels down and right and keeps that offset after the restore;
  // stroking it as well as filling it spreads the shadow past the hand's edge.
  cairo_translate(cr, 1.3, 1.3);
  hand_shapes(cr);
  cairo_restore(cr);
  set_rgba(cr, kBlack, 90);
  cairo_set_line_width(cr, 2.8);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  // The same shapes at their true place: a dark 2-pixel outline, half of it covered by the white
  // fill that follows.
  hand_shapes(cr);
  set_rgb(cr, Rgb{16, 20, 32});
  cairo_set_line_width(cr, 2.0);
  cairo_stroke_preserve(cr);
  // A horizontal gradient over x 26 to 52, from white on the left to a pale grey-blue on the
  // right.
  cairo_pattern_t *g = cairo_pattern_create_linear(26, 0, 52, 0);
  add_stop(g, 0.0, kWhite);
  add_stop(g, 1.0, Rgb{218, 222, 232});
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The gaps between the folded fingers, and the thumb's edge.
  set_rgb(cr, Rgb{16, 20, 32});
  cairo_set_line_width(cr, 1.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 34.2, 40.5);
  cairo_line_to(cr, 34.2, 45.0);
  cairo_move_to(cr, 39.9, 42.0);
  cairo_line_to(cr, 39.9, 46.0);
  cairo_move_to(cr, 45.5, 44.0);
  cairo_line_to(cr, 45.5, 47.5);
  cairo_stroke(cr);
  set_rgb(cr, Rgb{150, 156, 170});
  cairo_move_to(cr, 27.6, 48.0);
  cairo_curve_to(cr, 27.0, 51.0, 26.0, 53.0, 24.0, 54.5);
  cairo_stroke(cr);
}

static void draw_over(Canvas &c, const std::string &) {
  fill_all(c, kBlack, 0);
  // Rows and columns 1 and 26 of the 28-pixel image form a one-pixel white frame, corners
  // included, with a transparent pixel outside it and 24 transparent pixels inside, the size of a
  // water square.
  for (int i = 1; i <= 26; i++) {
    c.put(i, 1, kWhite);
    c.put(i, 26, kWhite);
    c.put(1, i, kWhite);
    c.put(26, i, kWhite);
  }
}

static void draw_flat(Canvas &c, const std::string &name) {
  // Only fire and miss are told apart by name; any other name gets the boat colour.
  fill_all(c, name == "fire" ? kFire : name == "miss" ? kWhite : kBoat);
}

static void draw_light(Canvas &c, const std::string &name) {
  cairo_t *cr = c.cr();
  fill_all(c, kBlack, 0);
  // patrol_light, and any name not listed, gets the blue.
  Rgb base = name == "carrier_light"      ? Rgb{236, 236, 240}
             : name == "battleship_light" ? Rgb{230, 34, 30}
             : name == "destroyer_light"  ? Rgb{40, 206, 64}
             : name == "submarine_light"  ? Rgb{252, 220, 30}
                                          : Rgb{46, 118, 255};
  Rgb rim = mix(base, kBlack, 0.6);
  // The gradient runs from a small circle up and left of centre, (6, 5.5) with radius 0.5, out to
  // the whole 8-pixel disc: a near-white highlight, the base colour, a darker band, and the rim at
  // 60 % toward black.
  cairo_pattern_t *g = cairo_pattern_create_radial(6.0, 5.5, 0.5, 8.0, 8.0, 8.0);
  add_stop(g, 0.0, mix(base, kWhite, 0.85));
  add_stop(g, 0.35, base);
  add_stop(g, 0.85, mix(base, kBlack, 0.35));
  add_stop(g, 1.0, rim);
  // A radius of 7.8 keeps the disc just inside the 16-pixel image.
  cairo_arc(cr, 8, 8, 7.8, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// ---------------------------------------------------------------------------------------
// Ships, seen from above, bow at the top of the image

// A hull outline: straight sides half_w from the centre line, a pointed bow of length
// bow ending at top, and a stern rounded by stern_r at bottom.
static void hull_path(cairo_t *cr, double top, double bottom, double half_w, double bow,
                      double stern_r, double bow_bluntness = 0.3) {
  // 12 is the centre of the 24-pixel-wide ship images, and all x values are measured from it.
  const double cx = 12.0;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - half_w, bottom - stern_r);
  cairo_line_to(cr, cx - half_w, top + bow);
  // The bow's two curves meet at (12, top); bow_bluntness scales their upper control points out
  // from the centre, so a larger value, such as the carrier's 0.55, gives a fuller bow.
  cairo_curve_to(cr, cx - half_w, top + bow * 0.45, cx - half_w * bow_bluntness, top, cx, top);
  cairo_curve_to(cr, cx + half_w * bow_bluntness, top, cx + half_w, top + bow * 0.45, cx + half_w, top + bow);
  cairo_line_to(cr, cx + half_w, bottom - stern_r);
  // Control points at 0.3 of stern_r round each stern corner.
  cairo_curve_to(cr, cx + half_w, bottom - stern_r * 0.3, cx + half_w - stern_r * 0.3, bottom,
                 cx + half_w - stern_r, bottom);
  cairo_line_to(cr, cx - half_w + stern_r, bottom);
  cairo_curve_to(cr, cx - half_w + stern_r * 0.3, bottom, cx - half_w, bottom - stern_r * 0.3,
                 cx - half_w, bottom - stern_r);
  cairo_close_path(cr);
}

// Fills the current path with a grey deck shaded across, and outlines it.
static void deck(cairo_t *cr, Rgb centre, Rgb edge, double half_w) {
  // The shading runs across the hull, from the left edge to the centre colour at 0.45, slightly
  // left of middle, and to a right edge 15 % darker.
  cairo_pattern_t *g = cairo_pattern_create_linear(12 - half_w, 0, 12 + half_w, 0);
  add_stop(g, 0.0, edge);
  add_stop(g, 0.45, centre);
  add_stop(g, 1.0, mix(edge, kBlack, 0.15));
  cairo_set_source(cr, g);
  // fill_preserve keeps the path so that the same outline can then be stroked.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_rgb(cr, Rgb{22, 26, 34});
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// A gun turret at (x, y), radius r, its barrels pointing up (dir -1) or down (dir 1).
static void turret(cairo_t *cr, double x, double y, double r, int dir) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  set_rgb(cr, Rgb{30, 34, 42});
  cairo_set_line_width(cr, 1.1);
  // The two barrels, 1.1 either side of the centre, are stroked first so the turret disc covers
  // their roots; dir × (r + 5) makes them reach 5 pixels past the rim.
  for (double dx : {-1.1, 1.1}) {
    cairo_move_to(cr, x + dx, y);
    cairo_line_to(cr, x + dx, y + dir * (r + 5.0));
  }
  cairo_stroke(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  set_rgb(cr, Rgb{112, 120, 132});
  cairo_fill_preserve(cr);
  set_rgb(cr, Rgb{30, 34, 42});
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // A translucent white highlight up and left of the turret's centre.
  cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.35, 0, 2 * kPi);
  set_rgba(cr, kWhite, 90);
  cairo_fill(cr);
}

static void funnel(cairo_t *cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The ellipse is a unit circle under this scale; restoring before the stroke keeps the 0.8
  // outline a uniform width, since cairo applies the transformation current at stroke time to the
  // line width.
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  set_rgb(cr, Rgb{44, 48, 56});
  cairo_fill_preserve(cr);
  set_rgb(cr, Rgb{20, 22, 28});
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

static void superstructure(cairo_t *cr, double x, double y, double w, double h) {
  rounded_rect(cr, x, y, w, h, 2.0);
  set_rgb(cr, Rgb{196, 200, 208});
  cairo_fill_preserve(cr);
  set_rgb(cr, Rgb{40, 44, 54});
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

static const Rgb kDeckCentre{176, 182, 190}, kDeckEdge{118, 126, 138};

static void small_plane(cairo_t *cr, double x, double y) {
  set_rgb(cr, Rgb{206, 210, 216});
  // All three rectangles are filled at once, centred on (x, y), the tail below the wings.
  cairo_rectangle(cr, x - 0.75, y - 3.5, 1.5, 7);    // fuselage
  cairo_rectangle(cr, x - 3.5, y - 1.0, 7, 1.6);     // wings
  cairo_rectangle(cr, x - 1.8, y + 2.4, 3.6, 1.0);   // tail
  cairo_fill(cr);
}

static void draw_carrier(Canvas &c, const std::string &) {
  cairo_t *cr = c.cr();
  fill_all(c, kBlack, 0);
  hull_path(cr, 3, 129, 9, 22, 3, 0.55);
  deck(cr, Rgb{104, 110, 120}, Rgb{78, 84, 94}, 9);
  // Flight deck markings: the centre line and the edge lines.
  set_rgba(cr, kWhite, 200);
  // Dashes 5 pixels long every 9, from y 14 to y 113.
  for (double y = 14; y < 122; y += 9) cairo_rectangle(cr, 11.5, y, 1, 5);
  cairo_fill(cr);
  set_rgba(cr, Rgb{240, 210, 80}, 170);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, 5.5, 120);
  cairo_line_to(cr, 9.0, 52);
  cairo_stroke(cr);
  // The island on the starboard side, with its mast.
  superstructure(cr, 16.5, 66, 4.5, 20);
  funnel(cr, 18.75, 79, 1.4, 2.4);
  set_rgb(cr, Rgb{40, 44, 54});
  cairo_arc(cr, 18.75, 70.5, 1.0, 0, 2 * kPi);
  cairo_fill(cr);
  small_plane(cr, 8.5, 24);
  small_plane(cr, 14.5, 32);
  small_plane(cr, 8.5, 100);
}

static void draw_battleship(Canvas &c, const std::string &) {
  cairo_t *cr = c.cr();
  fill_all(c, kBlack, 0);
  hull_path(cr, 3, 101, 8, 26, 4);
  deck(cr, kDeckCentre, kDeckEdge, 8);
  superstructure(cr, 7.5, 45, 9, 24);
  funnel(cr, 12, 62, 2.4, 3.6);
  // Two turrets forward with their barrels toward the bow, one aft with its barrels toward the
  // stern.
  turret(cr, 12, 23, 3.6, -1);
  turret(cr, 12, 35, 3.6, -1);
  turret(cr, 12, 84, 3.6, 1);
}

static void draw_destroyer(Canvas &c, const std::string &) {
  cairo_t *cr = c.cr();
  fill_all(c, kBlack, 0);
  hull_path(cr, 3, 75, 6.5, 22, 3);
  deck(cr, kDeckCentre, kDeckEdge, 6.5);
  superstructure(cr, 8.5, 28, 7, 11);
  funnel(cr, 12, 45, 1.9, 3.0);
  funnel(cr, 12, 53, 1.9, 3.0);
  turret(cr, 12, 19, 2.9, -1);
  turret(cr, 12, 64, 2.9, 1);
}

static void draw_submarine(Canvas &c, const std::string &) {
  cairo_t *cr = c.cr();
  fill_all(c, kBlack, 0);
  // A long rounded hull, narrowing to the stern, with its rudder and hydroplanes.
  set_rgb(cr, Rgb{30, 34, 42});
  // The hydroplane bar and the rudder are drawn before the hull, so only their ends show: the
  // bar's tips beside the narrowing stern, and the rudder below it, since the rudder reaches y 77
  // and the hull ends at 74.
  cairo_rectangle(cr, 7.0, 70.5, 10, 1.6);
  cairo_rectangle(cr, 11.2, 68, 1.6, 9);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 12, 4);
  cairo_curve_to(cr, 16.5, 4, 17.5, 10, 17.5, 18);
  cairo_line_to(cr, 17.5, 54);
  cairo_curve_to(cr, 17.5, 64, 14.5, 72, 12, 74);
  cairo_curve_to(cr, 9.5, 72, 6.5, 64, 6.5, 54);
  cairo_line_to(cr, 6.5, 18);
  cairo_curve_to(cr, 6.5, 10, 7.5, 4, 12, 4);
  cairo_close_path(cr);
  deck(cr, Rgb{96, 104, 116}, Rgb{50, 56, 66}, 5.5);
  // The sail, with its planes.
  set_rgb(cr, Rgb{30, 34, 42});
  // The planes' bar goes first so that the sail covers its middle.
  cairo_rectangle(cr, 7.5, 28, 9, 1.6);
  cairo_fill(cr);
  rounded_rect(cr, 9.5, 24, 5, 15, 2.5);
  set_rgb(cr, Rgb{58, 64, 76});
  cairo_fill_preserve(cr);
  set_rgb(cr, Rgb{20, 22, 28});
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  set_rgba(cr, kWhite, 60);
  // Faint highlights along the centre line, ahead of and behind the sail.
  cairo_rectangle(cr, 11.7, 10, 0.8, 12);
  cairo_rectangle(cr, 11.7, 42, 0.8, 20);
  cairo_fill(cr);
}

static void draw_patrol(Canvas &c, const std::string &) {
  cairo_t *cr = c.cr();
  fill_all(c, kBlack, 0);
  hull_path(cr, 3, 45, 6.0, 16, 2.5);
  deck(cr, kDeckCentre, kDeckEdge, 6.0);
  rounded_rect(cr, 8.5, 20, 7, 12, 1.8);
  set_rgb(cr, Rgb{226, 230, 236});
  cairo_fill_preserve(cr);
  set_rgb(cr, Rgb{40, 44, 54});
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  set_rgb(cr, Rgb{60, 90, 130});
  cairo_rectangle(cr, 9.5, 21.5, 5, 2.5);  // bridge windows
  cairo_fill(cr);
  turret(cr, 12, 13, 1.9, -1);
}

// ---------------------------------------------------------------------------------------
// Banners and glyphs

static void banner(Canvas &c, const std::string &text) {
  cairo_t *cr = c.cr();
  fill_all(c, kBlack, 0);
  // The text is fitted into the box from (4, 3) to (width - 4, 31); the 3-pixel navy outline is
  // stroked next, and the gradient fill then covers its inner half.
  text_fit_path(cr, Font::Sans, text, 3, 4, c.width() - 4, 31, 0.04);
  set_rgb(cr, kNavy);
  cairo_set_line_width(cr, 3.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_pattern_t *g = cairo_pattern_create_linear(0, 4, 0, 32);
  add_stop(g, 0.0, kWhite);
  add_stop(g, 1.0, Rgb{214, 228, 255});
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

static void draw_youwin(Canvas &c, const std::string &) { banner(c, "YOU WIN !"); }
static void draw_youlose(Canvas &c, const std::string &) { banner(c, "YOU LOSE!"); }

// A status glyph: white on black, the ink in rows 5-17 like the board's captions.
static void draw_glyph(Canvas &c, const std::string &name) {
  cairo_t *cr = c.cr();
  fill_all(c, kBlack);
  // Two-character names, c0 to c9, drop the leading c to leave the digit; the single letters A to
  // J are drawn as they are.
  std::string text = name.size() == 2 ? name.substr(1) : name;
  // 10 is the horizontal centre of the 20-pixel image.
  glyph_fit_path(cr, Font::Sans, text, 10.0, 5, 17);
  set_rgb(cr, kWhite);
  cairo_fill(cr);
}

// ---------------------------------------------------------------------------------------

const std::vector<ImageEntry> &image_catalogue() {
  // Built once, on the first call, by the lambda; the names become the file names, and several
  // entries share a draw function that reads the name to choose its variant.
  static const std::vector<ImageEntry> list = [] {
    std::vector<ImageEntry> v = {
        {"pointer", 60, 60, draw_pointer},
        {"board", 640, 480, draw_board},
        {"over", 28, 28, draw_over},
        {"fire", 24, 24, draw_flat},
        {"miss", 24, 24, draw_flat},
        {"boat", 24, 24, draw_flat},
        {"carrier_light", 16, 16, draw_light},
        {"battleship_light", 16, 16, draw_light},
        {"destroyer_light", 16, 16, draw_light},
        {"submarine_light", 16, 16, draw_light},
        {"patrol_light", 16, 16, draw_light},
        {"carrier_boat", 24, 132, draw_carrier},
        {"battleship_boat", 24, 104, draw_battleship},
        {"destroyer_boat", 24, 80, draw_destroyer},
        {"submarine_boat", 24, 80, draw_submarine},
        {"patrol_boat", 24, 48, draw_patrol},
        {"youwin", 200, 36, draw_youwin},
        {"youlose", 204, 36, draw_youlose},
        {"ingamemenu", 640, 480, draw_ingamemenu},
        {"mainmenu", 640, 480, draw_mainmenu},
        {"singleplayer_i", 304, 64, draw_button},
        {"singleplayer_a", 304, 64, draw_button},
        {"singleplayer_p", 304, 64, draw_button},
        {"multiplayer_none", 304, 64, draw_button},
        {"mainmenu_i", 304, 64, draw_button},
        {"mainmenu_a", 304, 64, draw_button},
        {"mainmenu_p", 304, 64, draw_button},
        {"exitgame_p", 304, 64, draw_button},
        {"exitgame_i", 304, 64, draw_button},
        {"exitgame_a", 304, 64, draw_button},
        {"check", 36, 36, draw_check},
        {"sound_i", 304, 64, draw_sound},
        {"sound_a", 304, 64, draw_sound},
    };
    // Ten digit glyphs, c0 to c9, and ten letters, A to J, bring the list to 53 entries.
    for (int d = 0; d < 10; d++) v.push_back({"c" + std::to_string(d), 20, 20, draw_glyph});
    for (char l = 'A'; l <= 'J'; l++) v.push_back({std::string(1, l), 20, 20, draw_glyph});
    return v;
  }();
  return list;
}

void write_images(const std::string &dir) {
  for (const ImageEntry &e : image_catalogue()) {
    // Every image gets a fresh canvas of its own catalogue size.
    Canvas c(e.width, e.height);
    e.draw(c, e.name);
    write_png(dir + "/" + e.name + ".png", c);
  }
}

}  // namespace gen
