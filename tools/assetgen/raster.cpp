// Drawing helpers of the asset generator: cairo canvases, fonts, fitted text, PNG output.
#include "raster.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "numbers.h"

namespace gen {

void set_rgb(cairo_t *cr, Rgb c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

void set_rgba(cairo_t *cr, Rgb c, int alpha) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha / 255.0);
}

static void apply_font_options(cairo_t *cr) {
  // Outlines are used unhinted so that fitted text lands exactly where it is put.
  cairo_font_options_t *opt = cairo_font_options_create();
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, opt);
  cairo_font_options_destroy(opt);
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
  apply_font_options(cr_);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

std::vector<uint8_t> Canvas::rgba() const {
  cairo_surface_flush(surface_);
  const unsigned char *data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; y++) {
    const uint32_t *row = reinterpret_cast<const uint32_t *>(data + y * stride);
    for (int x = 0; x < width_; x++) {
      uint32_t p = row[x];
      unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      uint8_t *o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
      if (a == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
      } else {
        o[0] = static_cast<uint8_t>((r * 255 + a / 2) / a);
        o[1] = static_cast<uint8_t>((g * 255 + a / 2) / a);
        o[2] = static_cast<uint8_t>((b * 255 + a / 2) / a);
        o[3] = static_cast<uint8_t>(a);
      }
    }
  }
  return out;
}

void Canvas::put(int x, int y, Rgb c, int alpha) {
  cairo_surface_flush(surface_);
  unsigned char *data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  auto pm = [alpha](int v) { return static_cast<uint32_t>((v * alpha + 127) / 255); };
  uint32_t p = (static_cast<uint32_t>(alpha) << 24) | (pm(c.r) << 16) | (pm(c.g) << 8) | pm(c.b);
  reinterpret_cast<uint32_t *>(data + y * stride)[x] = p;
  cairo_surface_mark_dirty(surface_);
}

void write_raw(const std::string &path, const std::vector<uint8_t> &bytes) {
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written) throw std::runtime_error("cannot write " + path);
}

void write_png(const std::string &path, int width, int height, const std::vector<uint8_t> &rgba) {
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    throw std::runtime_error("PNG encoding failed for " + path);
  }
  png_init_io(png, f);
  png_set_compression_level(png, 9);
  // No row filtering: these flat-coloured pictures then compress smallest as well as
  // decoding fastest (long runs for the inflater, no per-row undoing).
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; y++)
    png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * width * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
}

void write_png(const std::string &path, const Canvas &canvas) {
  write_png(path, canvas.width(), canvas.height(), canvas.rgba());
}

std::vector<uint8_t> read_png(const std::string &path, int *width, int *height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw std::runtime_error("cannot read " + path);
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr))
    throw std::runtime_error("cannot decode " + path);
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return out;
}

static FT_Library ft_library;
static cairo_font_face_t *faces[3];

void load_fonts(const std::string &dir) {
  static const char *files[3] = {"DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf",
                                 "DejaVuSerifCondensed-Bold.ttf"};
  if (FT_Init_FreeType(&ft_library)) throw std::runtime_error("FreeType failed to start");
  for (int i = 0; i < 3; i++) {
    FT_Face face;
    std::string path = dir + "/" + files[i];
    if (FT_New_Face(ft_library, path.c_str(), 0, &face))
      throw std::runtime_error("cannot load font " + path);
    faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
  }
}

void set_hinted_font(cairo_t *cr, Font font, double size) {
  cairo_set_font_face(cr, faces[static_cast<int>(font)]);
  cairo_set_font_size(cr, size);
  cairo_font_options_t *options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// Appends the glyph outlines of text at size px, baseline at (x, y), to cr's path.
static void glyph_path(cairo_t *cr, Font font, double size, const std::string &text, double x, double y,
                       double tracking) {
  cairo_set_font_face(cr, faces[static_cast<int>(font)]);
  cairo_set_font_size(cr, size);
  cairo_scaled_font_t *sf = cairo_get_scaled_font(cr);
  cairo_glyph_t *glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(sf, x, y, text.c_str(), static_cast<int>(text.size()), &glyphs,
                                       &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot shape text " + text);
  for (int i = 0; i < count; i++) glyphs[i].x += i * tracking;
  cairo_glyph_path(cr, glyphs, count);
  cairo_glyph_free(glyphs);
}

namespace {

// A text's outline at size 100, baseline at the origin, with its ink bounds. It is taken
// once at that size and then moved and scaled point by point: drawing the glyphs at the
// final size instead would let the font engine round the size to whole pixels and move
// the ink off the pixels it was fitted to.
struct Outline {
  cairo_path_t *path;
  Box ink;
  Outline(Font font, const std::string &text, double tracking) {
    // An unbounded scratch surface, so that no glyph is dropped for lying outside it.
    cairo_surface_t *s = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t *cr = cairo_create(s);
    apply_font_options(cr);
    glyph_path(cr, font, 100.0, text, 0.0, 0.0, tracking);
    path = cairo_copy_path(cr);
    // The bounds of the flattened outline: its points lie on the glyphs' curves.
    cairo_set_tolerance(cr, 0.01);
    cairo_path_t *flat = cairo_copy_path_flat(cr);
    ink = Box{1e30, 1e30, -1e30, -1e30};
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
      const cairo_path_data_t &d = flat->data[i];
      if (d.header.type != CAIRO_PATH_MOVE_TO && d.header.type != CAIRO_PATH_LINE_TO) continue;
      double x = flat->data[i + 1].point.x, y = flat->data[i + 1].point.y;
      ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
      ink.x1 = std::max(ink.x1, x), ink.y1 = std::max(ink.y1, y);
    }
    cairo_path_destroy(flat);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
  ~Outline() { cairo_path_destroy(path); }
  Outline(const Outline &) = delete;
  Outline &operator=(const Outline &) = delete;

  // Appends the outline to cr's path, each point (x, y) moved to (tx + sx x, ty + sy y).
  void append(cairo_t *cr, double sx, double sy, double tx, double ty) const {
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
      const cairo_path_data_t *d = &path->data[i];
      auto X = [&](int k) { return tx + sx * d[k].point.x; };
      auto Y = [&](int k) { return ty + sy * d[k].point.y; };
      switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO: cairo_move_to(cr, X(1), Y(1)); break;
        case CAIRO_PATH_LINE_TO: cairo_line_to(cr, X(1), Y(1)); break;
        case CAIRO_PATH_CURVE_TO: cairo_curve_to(cr, X(1), Y(1), X(2), Y(2), X(3), Y(3)); break;
        case CAIRO_PATH_CLOSE_PATH: cairo_close_path(cr); break;
      }
    }
  }
};

// The scale that makes the cap height of font (taken from "H") cap px.
double cap_scale(Font font, double cap) {
  Outline h(font, "H", 0.0);
  return cap / (-h.ink.y0);
}

}  // namespace

Box text_extents(Font font, const std::string &text, double tracking) {
  return Outline(font, text, tracking).ink;
}

void text_fit_path(cairo_t *cr, Font font, const std::string &text, int x0, int y0, int x1, int y1,
                   double tracking) {
  Outline o(font, text, tracking * 100.0);
  double sx = (x1 + 1 - x0) / (o.ink.x1 - o.ink.x0);
  double sy = (y1 + 1 - y0) / (o.ink.y1 - o.ink.y0);
  o.append(cr, sx, sy, x0 - o.ink.x0 * sx, y0 - o.ink.y0 * sy);
}

Box text_cap_path(cairo_t *cr, Font font, const std::string &text, double cap, double x,
                  double baseline, double tracking, double align) {
  double k = cap_scale(font, cap);
  Outline o(font, text, tracking / k);
  double left = x - (o.ink.x1 - o.ink.x0) * k * align;
  double tx = left - o.ink.x0 * k;
  o.append(cr, k, k, tx, baseline);
  return Box{left, baseline + o.ink.y0 * k, tx + o.ink.x1 * k, baseline + o.ink.y1 * k};
}

void glyph_fit_path(cairo_t *cr, Font font, const std::string &text, double cx, int y0, int y1) {
  Outline o(font, text, 0.0);
  double k = (y1 + 1 - y0) / (o.ink.y1 - o.ink.y0);
  double width = (o.ink.x1 - o.ink.x0) * k;
  double left = cx - width / 2.0;
  auto place = [&](cairo_t *target, double x) { o.append(target, k, k, x - o.ink.x0 * k, y0 - o.ink.y0 * k); };
  // Try eleven offsets and keep the one with the least partly covered pixels.
  int w = static_cast<int>(cx + width) + 4, h = y1 + 2;
  double best = left, best_score = 1e30;
  for (int i = -5; i <= 5; i++) {
    double x = left + i / 10.0;
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t *sc = cairo_create(s);
    place(sc, x);
    cairo_fill(sc);
    cairo_surface_flush(s);
    const unsigned char *d = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    double score = 0;
    for (int yy = 0; yy < h; yy++)
      for (int xx = 0; xx < w; xx++) {
        int a = d[yy * stride + xx];
        score += a < 255 - a ? a : 255 - a;
      }
    // Prefer the middle when offsets tie.
    score += std::abs(i) * 0.5;
    if (score < best_score) {
      best_score = score;
      best = x;
    }
    cairo_destroy(sc);
    cairo_surface_destroy(s);
  }
  place(cr, best);
}

void rounded_rect(cairo_t *cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

}  // namespace gen
