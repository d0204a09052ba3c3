// The game's 53 images: what each is called, its size, and how it is drawn.
#pragma once
#include <string>
#include <vector>

#include "raster.h"

namespace gen {

struct ImageEntry {
  std::string name;
  int width, height;
  void (*draw)(Canvas &c, const std::string &name);
};

// Every image in the order the game loads them.
const std::vector<ImageEntry> &image_catalogue();

// Draws every image and writes it as <dir>/<name>.png.
void write_images(const std::string &dir);

// Strokes and fills an anchor in the current source, its ring's centre at (x, y), size px
// tall (the title's anchors and the desktop icon).
void anchor(cairo_t *cr, double x, double y, double size);

// Colours shared by the board, the menus and the previews.
extern const Rgb kPanel, kButton, kButtonLight, kButtonGrey, kLabel, kDisc, kFire, kBoat;

}  // namespace gen
