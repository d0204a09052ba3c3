// Reducing a picture to a palette of a few colours, for images where a palette file is far
// smaller than a full-colour one and the loss does not show (the icons).
#pragma once
#include <cstdint>
#include <vector>

namespace gen {

struct Indexed {
  std::vector<uint8_t> colours;  // straight RGBA, four bytes an entry
  std::vector<uint8_t> indices;  // one entry's number a pixel
  // The pixels as the palette gives them back: straight RGBA, rows packed.
  std::vector<uint8_t> rgba() const;
};

// The picture's pixels (straight RGBA) drawn from at most most colours (2 to 256): its own
// where it has no more, else colours chosen by median cut and refined by a few rounds of
// nearest-colour averaging, distances taken between premultiplied colours so that faint
// pixels weigh less. Fully see-through pixels all become one entry (0, 0, 0, 0) and opaque
// pixels stay opaque. The same pixels always give the same palette.
Indexed reduce_colours(const std::vector<uint8_t> &rgba, int most);

}  // namespace gen
