// Test helpers: the committed asset files, the images' catalogue, and PNG decoding that
// reports the header as stored.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One image of the catalogue, in the order the game loads them.
struct ImageRow {
  const char *name;
  const unsigned char *data;  // the embedded array
  int width, height;
};
extern const ImageRow kImages[53];

// The bytes of a committed file, path relative to the source folder ("gfx/board.png").
std::vector<uint8_t> ReadSourceFile(const std::string &path);

// A PNG's header fields as stored, and its pixels as RGBA bytes when the header is the one
// the game's images use (8 bits, colour type 6, not interlaced).
struct PngImage {
  uint32_t width = 0, height = 0;
  int bit_depth = 0, colour_type = 0, interlace = 0;
  std::vector<uint8_t> rgba;

  const uint8_t *at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};
// False with a reason if the bytes are not a whole, valid PNG.
bool DecodePng(const std::vector<uint8_t> &file, PngImage *image, std::string *error);
