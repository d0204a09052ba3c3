// Drawing helpers of the asset generator: cairo canvases, fonts, fitted text, PNG output.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct Rgb {
  int r, g, b;
};

// Sets the source to an opaque colour or to a colour with alpha 0-255.
void set_rgb(cairo_t *cr, Rgb c);
void set_rgba(cairo_t *cr, Rgb c, int alpha);

// One image being drawn: a premultiplied ARGB cairo surface of a fixed size.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  cairo_t *cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Straight-alpha RGBA bytes, row after row, as a PNG stores them.
  std::vector<uint8_t> rgba() const;
  // Overwrites one pixel with an exact straight-alpha colour.
  void put(int x, int y, Rgb c, int alpha = 255);

 private:
  int width_, height_;
  cairo_surface_t *surface_;
  cairo_t *cr_;
};

// How a PNG's pixels are packed: by Zopfli, whose encoding is about a tenth shorter than
// zlib's best level's but takes far longer to find (for the files the web page downloads),
// or by zlib's best level.
enum class Packing { Smallest, Quick };

// Writes straight RGBA pixels as an 8-bit colour-type-6 non-interlaced PNG with no
// ancillary chunks, so the same pixels always give the same bytes.
void write_png(const std::string &path, int width, int height, const std::vector<uint8_t> &rgba,
               Packing packing = Packing::Smallest);
void write_png(const std::string &path, const Canvas &canvas, Packing packing = Packing::Smallest);

// Writes a palette image, packed smallest: colours holds 1 to 256 straight RGBA entries,
// indices one entry's number a pixel, rows packed. The bit depth is the least that holds
// the palette.
void write_indexed_png(const std::string &path, int width, int height, const std::vector<uint8_t> &colours,
                       const std::vector<uint8_t> &indices);

// Writes bytes as they are (raw pixels for a program to build in).
void write_raw(const std::string &path, const std::vector<uint8_t> &bytes);

// Reads a PNG written by write_png back into straight RGBA bytes.
std::vector<uint8_t> read_png(const std::string &path, int *width, int *height);

enum class Font { Sans, SansCondensed, Serif };

// Loads the fonts from dir (a folder holding the DejaVu TrueType files).
void load_fonts(const std::string &dir);

// Sets cr's font to font at size px, hinted to whole pixels (stems and advances), for
// small text that must stay crisp.
void set_hinted_font(cairo_t *cr, Font font, double size);

struct Box {
  double x0, y0, x1, y1;
};

// Ink extents of text set at size 100 with its baseline at the origin; tracking is extra
// space per glyph at that size.
Box text_extents(Font font, const std::string &text, double tracking = 0.0);

// Appends the outline of text, stretched so that its ink covers exactly the pixel columns
// x0..x1 and rows y0..y1 (inclusive); tracking is extra space per glyph in ems.
void text_fit_path(cairo_t *cr, Font font, const std::string &text, int x0, int y0, int x1, int y1,
                   double tracking = 0.0);

// Appends the outline of text with its cap height (taken from "H") exactly cap px and its
// baseline on y; the ink's left edge (align 0), centre (0.5) or right edge (1) is at x.
// tracking is extra space per glyph in px. Returns the ink box it took.
Box text_cap_path(cairo_t *cr, Font font, const std::string &text, double cap, double x,
                  double baseline, double tracking = 0.0, double align = 0.5);

// Appends the outline of a short text (one glyph or two) scaled so that its ink covers
// exactly rows y0..y1 (inclusive), centred near cx: the centre is moved by up to half a
// pixel to where the vertical stems fall most nearly on whole pixels, for crisp edges.
void glyph_fit_path(cairo_t *cr, Font font, const std::string &text, double cx, int y0, int y1);

// A rounded rectangle path.
void rounded_rect(cairo_t *cr, double x, double y, double w, double h, double r);

}  // namespace gen
