// Median cut over the picture's distinct colours, weighted by how many pixels have each,
// then rounds of moving each entry to the mean of the colours nearest to it.
#include "palette.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <stdexcept>

namespace gen {

namespace {

// A distinct colour: straight RGBA, packed as a key, its premultiplied value and its count.
struct Colour {
  uint32_t key;
  double p[4];  // premultiplied red, green, blue, and alpha
  double weight;
};

uint32_t key_of(const uint8_t *px) {
  return (uint32_t{px[0]} << 24) | (uint32_t{px[1]} << 16) | (uint32_t{px[2]} << 8) | px[3];
}

// The entry for the weighted mean of colours[begin, end) in premultiplied space: straight
// RGBA, rounded; all opaque colours average to an opaque entry.
struct Entry {
  double p[4];
  uint8_t rgba[4];
  bool opaque;
};

Entry mean_of(const std::vector<const Colour *> &colours) {
  double sum[4] = {0, 0, 0, 0}, weight = 0;
  bool opaque = true;
  for (const Colour *c : colours) {
    for (int k = 0; k < 4; k++) sum[k] += c->p[k] * c->weight;
    weight += c->weight;
    opaque = opaque && (c->key & 255) == 255;
  }
  Entry e{};
  for (int k = 0; k < 4; k++) e.p[k] = sum[k] / weight;
  if (opaque) e.p[3] = 255;
  const double a = e.p[3];
  e.rgba[3] = static_cast<uint8_t>(std::clamp(a + 0.5, 1.0, 255.0));
  for (int k = 0; k < 3; k++)
    e.rgba[k] = static_cast<uint8_t>(std::clamp(e.p[k] * 255.0 / a + 0.5, 0.0, 255.0));
  // The entry's premultiplied value as the file will hold it.
  for (int k = 0; k < 3; k++) e.p[k] = e.rgba[k] * e.rgba[3] / 255.0;
  e.p[3] = e.rgba[3];
  e.opaque = e.rgba[3] == 255;
  return e;
}

double distance(const double *a, const double *b) {
  double d = 0;
  for (int k = 0; k < 4; k++) d += (a[k] - b[k]) * (a[k] - b[k]);
  return d;
}

// The nearest entry to c; an opaque colour only ever gets an opaque entry.
size_t nearest(const Colour &c, const std::vector<Entry> &entries) {
  const bool opaque = (c.key & 255) == 255;
  size_t best = entries.size();
  double best_d = 0;
  for (size_t i = 0; i < entries.size(); i++) {
    if (opaque && !entries[i].opaque) continue;
    const double d = distance(c.p, entries[i].p);
    if (best == entries.size() || d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

// Splits colours into at most count boxes: each time the box whose colours spread widest
// (weighted sum of squared distances along its widest channel) is cut at the weighted
// median of that channel.
std::vector<std::vector<const Colour *>> median_cut(std::vector<const Colour *> colours, size_t count) {
  std::vector<std::vector<const Colour *>> boxes{std::move(colours)};
  while (boxes.size() < count) {
    size_t widest = boxes.size();
    int channel = 0;
    double spread = 0;
    for (size_t b = 0; b < boxes.size(); b++) {
      if (boxes[b].size() < 2) continue;
      for (int k = 0; k < 4; k++) {
        double sum = 0, weight = 0;
        for (const Colour *c : boxes[b]) sum += c->p[k] * c->weight, weight += c->weight;
        const double mean = sum / weight;
        double s = 0;
        for (const Colour *c : boxes[b]) s += (c->p[k] - mean) * (c->p[k] - mean) * c->weight;
        if (s > spread) widest = b, channel = k, spread = s;
      }
    }
    if (widest == boxes.size()) break;
    std::vector<const Colour *> &box = boxes[widest];
    std::stable_sort(box.begin(), box.end(), [channel](const Colour *a, const Colour *b) {
      return a->p[channel] < b->p[channel];
    });
    double total = 0;
    for (const Colour *c : box) total += c->weight;
    double run = 0;
    size_t cut = 1;
    for (; cut < box.size() - 1; cut++) {
      run += box[cut - 1]->weight;
      if (run >= total / 2) break;
    }
    std::vector<const Colour *> upper(box.begin() + cut, box.end());
    box.resize(cut);
    boxes.push_back(std::move(upper));
  }
  return boxes;
}

}  // namespace

std::vector<uint8_t> Indexed::rgba() const {
  std::vector<uint8_t> out;
  out.reserve(indices.size() * 4);
  for (uint8_t i : indices) out.insert(out.end(), &colours[4 * i], &colours[4 * i + 4]);
  return out;
}

Indexed reduce_colours(const std::vector<uint8_t> &rgba, int most) {
  if (most < 2 || most > 256) throw std::runtime_error("a palette holds 2 to 256 colours");
  const size_t pixels = rgba.size() / 4;
  std::map<uint32_t, double> counts;
  bool clear = false;
  for (size_t i = 0; i < pixels; i++) {
    if (rgba[4 * i + 3] == 0)
      clear = true;
    else
      counts[key_of(&rgba[4 * i])] += 1;
  }
  std::vector<Colour> colours;
  for (const auto &[key, weight] : counts) {
    Colour c{key, {}, weight};
    const double a = key & 255;
    for (int k = 0; k < 3; k++) c.p[k] = ((key >> (24 - 8 * k)) & 255) * a / 255.0;
    c.p[3] = a;
    colours.push_back(c);
  }
  const size_t room = static_cast<size_t>(most) - (clear ? 1 : 0);

  std::vector<Entry> entries;
  if (colours.size() <= room) {
    for (const Colour &c : colours) entries.push_back(mean_of({&c}));
  } else {
    std::vector<const Colour *> all;
    for (const Colour &c : colours) all.push_back(&c);
    for (const auto &box : median_cut(all, room)) entries.push_back(mean_of(box));
    for (int round = 0; round < 8; round++) {
      std::vector<std::vector<const Colour *>> groups(entries.size());
      for (const Colour &c : colours) groups[nearest(c, entries)].push_back(&c);
      for (size_t i = 0; i < entries.size(); i++)
        if (!groups[i].empty()) entries[i] = mean_of(groups[i]);
    }
  }

  // The palette: the see-through entries first (tRNS then stops at the last of them), the
  // clear one leading; then the opaque ones.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry &a, const Entry &b) { return a.rgba[3] < b.rgba[3]; });
  Indexed out;
  if (clear) out.colours.insert(out.colours.end(), {0, 0, 0, 0});
  for (const Entry &e : entries) out.colours.insert(out.colours.end(), e.rgba, e.rgba + 4);
  std::map<uint32_t, uint8_t> index_of;
  const size_t first = clear ? 1 : 0;
  for (const Colour &c : colours) index_of[c.key] = static_cast<uint8_t>(first + nearest(c, entries));
  out.indices.resize(pixels);
  for (size_t i = 0; i < pixels; i++)
    out.indices[i] = rgba[4 * i + 3] == 0 ? 0 : index_of[key_of(&rgba[4 * i])];
  return out;
}

}  // namespace gen
