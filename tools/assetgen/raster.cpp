// Drawing helpers of the asset generator: cairo canvases, fonts, fitted text, PNG output.
#include "raster.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>
#include <zlib.h>
#include <zopfli/zopfli.h>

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

// A PNG chunk: length, name, data and the CRC of name and data.
static void put_chunk(std::vector<uint8_t> &out, const char *name, const std::vector<uint8_t> &data) {
  const uint32_t n = static_cast<uint32_t>(data.size());
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(n >> shift));
  const size_t at = out.size();
  out.insert(out.end(), name, name + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uint32_t crc = static_cast<uint32_t>(crc32(0, &out[at], static_cast<uInt>(out.size() - at)));
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(crc >> shift));
}

// The file: signature, IHDR, PLTE and tRNS when given, the rows (each with filter byte 0,
// none) packed into one zlib stream, IEND. The same pixels always give the same bytes.
static void write_chunks(const std::string &path, int width, int height, int depth, int colour,
                         const std::vector<uint8_t> &palette, const std::vector<uint8_t> &alphas,
                         const std::vector<uint8_t> &rows, Packing packing) {
  static const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  std::vector<uint8_t> out(kSignature, kSignature + 8);
  std::vector<uint8_t> ihdr;
  for (uint32_t v : {static_cast<uint32_t>(width), static_cast<uint32_t>(height)})
    for (int shift = 24; shift >= 0; shift -= 8) ihdr.push_back(static_cast<uint8_t>(v >> shift));
  ihdr.insert(ihdr.end(), {static_cast<uint8_t>(depth), static_cast<uint8_t>(colour), 0, 0, 0});
  put_chunk(out, "IHDR", ihdr);
  if (!palette.empty()) put_chunk(out, "PLTE", palette);
  if (!alphas.empty()) put_chunk(out, "tRNS", alphas);
  if (packing == Packing::Smallest) {
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    // More iterations take several times as long for a few hundred bytes over all the images.
    options.numiterations = 1;
    unsigned char *packed = nullptr;
    size_t packed_size = 0;
    ZopfliCompress(&options, ZOPFLI_FORMAT_ZLIB, rows.data(), rows.size(), &packed, &packed_size);
    put_chunk(out, "IDAT", std::vector<uint8_t>(packed, packed + packed_size));
    std::free(packed);
  } else {
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf packed_size = static_cast<uLongf>(packed.size());
    if (compress2(packed.data(), &packed_size, rows.data(), static_cast<uLong>(rows.size()), 9) != Z_OK)
      throw std::runtime_error("cannot pack the pixels of " + path);
    packed.resize(packed_size);
    put_chunk(out, "IDAT", packed);
  }
  put_chunk(out, "IEND", {});
  write_raw(path, out);
}

void write_png(const std::string &path, int width, int height, const std::vector<uint8_t> &rgba,
               Packing packing) {
  // No row filtering: these flat-coloured pictures then compress smallest as well as
  // decoding fastest (long runs for the inflater, no per-row undoing).
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> rows;
  rows.reserve((row + 1) * height);
  for (int y = 0; y < height; y++) {
    rows.push_back(0);
    rows.insert(rows.end(), rgba.begin() + y * row, rgba.begin() + (y + 1) * row);
  }
  write_chunks(path, width, height, 8, 6, {}, {}, rows, packing);
}

void write_indexed_png(const std::string &path, int width, int height, const std::vector<uint8_t> &colours,
                       const std::vector<uint8_t> &indices) {
  const size_t count = colours.size() / 4;
  if (count == 0 || count > 256) throw std::runtime_error("no palette of 1 to 256 colours for " + path);
  const int depth = count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
  std::vector<uint8_t> palette, alphas;
  for (size_t i = 0; i < count; i++) {
    palette.insert(palette.end(), &colours[4 * i], &colours[4 * i + 3]);
    alphas.push_back(colours[4 * i + 3]);
  }
  // tRNS may stop before the palette's last see-through colour: the rest are opaque.
  while (!alphas.empty() && alphas.back() == 255) alphas.pop_back();
  std::vector<uint8_t> rows;
  for (int y = 0; y < height; y++) {
    rows.push_back(0);
    const size_t at = rows.size();
    rows.resize(at + (static_cast<size_t>(width) * depth + 7) / 8);
    for (int x = 0; x < width; x++) {
      const unsigned bit = static_cast<unsigned>(x) * depth;
      rows[at + bit / 8] |= static_cast<uint8_t>(indices[static_cast<size_t>(y) * width + x]
                                                  << (8 - depth - bit % 8));
    }
  }
  write_chunks(path, width, height, depth, 3, palette, alphas, rows, Packing::Smallest);
}

void write_png(const std::string &path, const Canvas &canvas, Packing packing) {
  write_png(path, canvas.width(), canvas.height(), canvas.rgba(), packing);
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
