// The help card: a heading, then the help text's sections, the first across the card and
// the others two by two in columns. Drawn at twice the picture's scale (a 600-pixel-wide
// card over the 640x480 picture is 1200 pixels here) so that it stays sharp in a window at
// scale 2.
#include "help.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "raster.h"

// The help text, built in from source/help/help.txt.
extern const unsigned char help_text[];
extern const int help_text_size;

namespace gen {

namespace {

const int kWidth = 1200;
const int kMargin = 48;
const int kGutter = 48;
const double kRowPitch = 32;
const Rgb kRim{177, 204, 255};
const Rgb kFill{10, 30, 80};
const Rgb kRule{102, 156, 255};
const Rgb kHeading{255, 214, 90};
const Rgb kKeys{177, 204, 255};
const Rgb kText{232, 238, 255};

struct Row {
  std::string keys;  // empty for a line of text
  std::string text;
};

struct Section {
  std::string title;
  std::vector<Row> rows;
};

struct Help {
  std::string title, note;
  std::vector<Section> sections;
};

std::string trim(const std::string &s) {
  const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

Help parse(const std::string &text) {
  Help help;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    const size_t bar = line.find('|');
    if (line[0] == '!') {
      if (bar == std::string::npos) throw std::runtime_error("help: the heading has no note");
      help.title = trim(line.substr(1, bar - 1));
      help.note = trim(line.substr(bar + 1));
    } else if (line[0] == '=') {
      help.sections.push_back(Section{trim(line.substr(1)), {}});
    } else if (help.sections.empty()) {
      throw std::runtime_error("help: text before the first section: " + line);
    } else if (bar != std::string::npos) {
      help.sections.back().rows.push_back(Row{trim(line.substr(0, bar)), trim(line.substr(bar + 1))});
    } else {
      help.sections.back().rows.push_back(Row{"", line});
    }
  }
  if (help.title.empty() || help.sections.size() < 2)
    throw std::runtime_error("help: a heading and at least two sections are needed");
  return help;
}

// Sets one line of text with its ink's left edge at x (right edge for align 1), checking
// that it stays within [x0, x1].
void line(cairo_t *cr, Font font, const std::string &text, double cap, double x, double baseline,
          double x0, double x1, Rgb colour, double align = 0.0) {
  const Box ink = text_cap_path(cr, font, text, cap, x, baseline, 0.0, align);
  if (ink.x0 < x0 - 0.5 || ink.x1 > x1 + 0.5)
    throw std::runtime_error("help: the line does not fit the card: " + text);
  set_rgb(cr, colour);
  cairo_fill(cr);
}

// One section from its heading's baseline: the heading, then its rows. Returns the
// baseline of its last row.
double section(cairo_t *cr, const Section &s, double x0, double x1, double baseline) {
  line(cr, Font::Sans, s.title, 20, x0, baseline, x0, x1, kHeading);
  const double keys_width = (x1 - x0) * 0.38;
  bool first = true;
  for (const Row &row : s.rows) {
    // A little more room under the heading than between rows.
    baseline += first ? kRowPitch + 8 : kRowPitch;
    first = false;
    if (row.keys.empty()) {
      line(cr, Font::Sans, row.text, 15, x0, baseline, x0, x1, kText);
    } else {
      line(cr, Font::SansCondensed, row.keys, 15, x0, baseline, x0, x0 + keys_width - 12, kKeys);
      line(cr, Font::Sans, row.text, 15, x0 + keys_width, baseline, x0, x1, kText);
    }
  }
  return baseline;
}

// Draws the card on cr (null: only measures) and returns its height.
double draw(cairo_t *cr, const Help &help, double height) {
  if (cr) {
    rounded_rect(cr, 0, 0, kWidth, height, 28);
    set_rgb(cr, kRim);
    cairo_fill(cr);
    rounded_rect(cr, 5, 5, kWidth - 10, height - 10, 24);
    set_rgb(cr, kFill);
    cairo_fill(cr);
  }
  // Measuring runs the same layout on a scratch canvas.
  Canvas scratch(1, 1);
  cairo_t *c = cr ? cr : scratch.cr();
  const double left = kMargin, right = kWidth - kMargin;
  double y = kMargin + 30;
  line(c, Font::Sans, help.title, 28, left, y, left, right, kText);
  line(c, Font::Sans, help.note, 16, right, y, left, right, kKeys, 1.0);
  y += 24;
  cairo_rectangle(c, left, y, right - left, 2);
  set_rgb(c, kRule);
  cairo_fill(c);
  y = section(c, help.sections[0], left, right, y + 48);
  const double column = (right - left - kGutter) / 2;
  for (size_t i = 1; i < help.sections.size(); i += 2) {
    const double top = y + 58;
    y = section(c, help.sections[i], left, left + column, top);
    if (i + 1 < help.sections.size())
      y = std::max(y, section(c, help.sections[i + 1], right - column, right, top));
  }
  return y + kMargin;
}

}  // namespace

void write_help(const std::string &dir) {
  const Help help = parse(std::string(reinterpret_cast<const char *>(help_text), help_text_size));
  const int height = static_cast<int>(draw(nullptr, help, 0) + 0.5);
  Canvas card(kWidth, height);
  draw(card.cr(), help, height);
  // Built into the desktop programs only, not downloaded: packed quickly.
  write_png(dir + "/help.png", card, Packing::Quick);
}

}  // namespace gen
