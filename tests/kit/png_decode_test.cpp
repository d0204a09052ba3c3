// The kit's own PNG decoder against libpng: for every file, the same verdict and, when both
// accept it, the same RGBA bytes. Files come from libpng's writer (every colour type and bit
// depth, tRNS, interlacing, every filter, split image data), from the game's own images, and
// from damaging those: cut short, bytes flipped, chunks dropped, repeated, swapped, inserted
// or split with their checksums made good again.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "png_load.h"

namespace {

// A small deterministic random source, so failures reproduce.
struct Random {
  explicit Random(unsigned seed) : state(seed * 2654435761u + 1) {}
  unsigned Next() {
    state = state * 1103515245u + 12345u;
    return (state >> 8) & 0xffffff;
  }
  unsigned Below(unsigned n) { return Next() % n; }
  unsigned state;
};

struct PngCase {
  u32 width, height;
  int colour, depth;
  bool trns, interlace, extra_chunks;
  int filter;  // PNG_FILTER_* flags
  int level;
  size_t idat;  // the writer's buffer, hence the size of each IDAT chunk
  unsigned seed;
};

struct Written {
  std::vector<u8> bytes;
};

void write_bytes(png_structp png, png_bytep data, size_t n) {
  Written *w = static_cast<Written *>(png_get_io_ptr(png));
  w->bytes.insert(w->bytes.end(), data, data + n);
}
void on_write_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Everything the writer's frame would otherwise hold: libpng leaves it by longjmp on error.
struct WriteJob {
  const PngCase *png_case;
  Written *out;
  std::vector<u8> pixels;
  std::vector<png_bytep> rows;
  png_color palette[256];
  int palette_size;
  u8 alphas[256];
  png_color_16 key;
  png_text text;
};

bool write_png(png_structp png, png_infop info, WriteJob *job) {
  if (setjmp(png_jmpbuf(png))) return false;
  const PngCase &s = *job->png_case;
  png_set_write_fn(png, job->out, write_bytes, nullptr);
  png_set_IHDR(png, info, s.width, s.height, s.depth, s.colour,
               s.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (s.colour == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, job->palette, job->palette_size);
    // Indices past the palette's end are written too: the readers must agree on them.
    png_set_check_for_invalid_index(png, 0);
  }
  if (s.trns) {
    if (s.colour == PNG_COLOR_TYPE_PALETTE) {
      png_set_tRNS(png, info, job->alphas, job->palette_size / 2 + 1, nullptr);
    } else {
      png_set_tRNS(png, info, nullptr, 0, &job->key);
    }
  }
  if (s.extra_chunks) {
    png_set_gAMA(png, info, 0.45455);
    png_set_text(png, info, &job->text, 1);
  }
  png_set_filter(png, 0, s.filter);
  png_set_compression_level(png, s.level);
  png_set_compression_buffer_size(png, s.idat);
  png_write_info(png, info);
  png_write_image(png, job->rows.data());
  png_write_end(png, info);
  return true;
}

int channels_of(int colour) {
  switch (colour) {
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
  }
}

// A PNG file made by libpng's writer. Samples are drawn from a few values a channel, so a
// tRNS colour (one of them) matches many pixels and the filters have runs to find.
std::vector<u8> MakePng(const PngCase &s) {
  Random r(s.seed);
  WriteJob job{};
  Written out;
  job.png_case = &s;
  job.out = &out;
  const int channels = channels_of(s.colour);
  const size_t row_bytes = (size_t{s.width} * s.depth * channels + 7) / 8;
  const int levels = s.depth == 16 ? 65536 : 1 << s.depth;
  job.palette_size = std::min(levels, 200);
  for (int i = 0; i < 256; ++i) {
    job.palette[i] = {u8(r.Next()), u8(r.Next()), u8(r.Next())};
    job.alphas[i] = u8(r.Next());
  }
  unsigned values[4][4];
  for (auto &channel : values) {
    for (unsigned &v : channel) v = r.Below(s.colour == PNG_COLOR_TYPE_PALETTE ? 256 : levels);
  }
  if (s.colour == PNG_COLOR_TYPE_PALETTE) {
    for (auto &channel : values) {
      for (unsigned &v : channel) v %= levels;  // some past the 200 colours of 8-bit palettes
    }
  }
  const bool gradient = r.Below(2) == 1;
  int slope[4][2];
  for (auto &channel : slope) {
    for (int &k : channel) k = (int(r.Below(5)) - 2) * std::max(1, levels / 32);
  }
  job.key.gray = static_cast<png_uint_16>(values[0][1]);
  job.key.red = static_cast<png_uint_16>(values[0][1]);
  job.key.green = static_cast<png_uint_16>(values[1][1]);
  job.key.blue = static_cast<png_uint_16>(values[2][1]);
  static char key[] = "Comment", text[] = "made by the decoder test";
  job.text.compression = PNG_TEXT_COMPRESSION_NONE;
  job.text.key = key;
  job.text.text = text;
  job.pixels.assign(row_bytes * s.height, 0);
  for (u32 y = 0; y < s.height; ++y) {
    u8 *row = job.pixels.data() + y * row_bytes;
    for (u32 x = 0; x < s.width; ++x) {
      // Either mostly the neighbour's colour, now and then another of the few values, or
      // gradients, rising or falling (where Paeth's predictor meets its ties).
      const unsigned pick = r.Below(8) < 5 ? (x + y / 3) % 2 : r.Below(4);
      for (int c = 0; c < channels; ++c) {
        const unsigned v =
            gradient ? unsigned(values[c][0] + slope[c][0] * int(x) + slope[c][1] * int(y)) % levels
                     : values[c][(pick + (c == 3 ? r.Below(2) : 0)) % 4];
        const size_t bit = (size_t{x} * channels + c) * s.depth;
        if (s.depth == 16) {
          row[bit / 8] = u8(v >> 8);
          row[bit / 8 + 1] = u8(v);
        } else {
          row[bit / 8] |= u8(v << (8 - s.depth - bit % 8));
        }
      }
    }
    job.rows.push_back(row);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_write_error, nullptr);
  png_infop info = png_create_info_struct(png);
  const bool ok = write_png(png, info, &job);
  png_destroy_write_struct(&png, &info);
  return ok ? out.bytes : std::vector<u8>{};
}

struct Verdict {
  bool ok;
  KitImage image;
};

Verdict Decode(const std::vector<u8> &file, bool own) {
  EXPECT_TRUE(KIT_UseOwnPngDecoder(own));
  Verdict v;
  // A copy exactly as long as the file, so a read past its end is caught by the sanitizers.
  const std::vector<u8> exact(file);
  v.ok = KIT_DecodePng(exact.data(), exact.size(), &v.image);
  KIT_UseOwnPngDecoder(false);
  return v;
}

// Both decoders give the same verdict and, when they accept, the same image. Returns whether
// libpng accepted.
bool ExpectSameDecode(const std::vector<u8> &file, const std::string &what) {
  const Verdict theirs = Decode(file, false);
  const Verdict ours = Decode(file, true);
  EXPECT_EQ(theirs.ok, ours.ok) << what;
  if (theirs.ok && ours.ok) {
    EXPECT_EQ(theirs.image.width, ours.image.width) << what;
    EXPECT_EQ(theirs.image.height, ours.image.height) << what;
    EXPECT_TRUE(theirs.image.rgba == ours.image.rgba) << what;
  }
  if (!ours.ok) {
    EXPECT_TRUE(ours.image.rgba.empty()) << what;
  }
  return theirs.ok;
}

std::string Describe(const PngCase &s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height) + " colour " +
         std::to_string(s.colour) + " depth " + std::to_string(s.depth) + (s.trns ? " tRNS" : "") +
         (s.interlace ? " interlaced" : "") + " filters " + std::to_string(s.filter) + " level " +
         std::to_string(s.level) + " idat " + std::to_string(s.idat) + " seed " +
         std::to_string(s.seed);
}

// Every colour type with each of its bit depths.
const struct {
  int colour, depth;
} kFormats[] = {
    {0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
    {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16},
};
const int kFilters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                        PNG_FILTER_PAETH, PNG_ALL_FILTERS};
const u32 kSizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 3}, {5, 4}, {8, 8}, {13, 7}, {33, 17}};

// Some written files, varied over every format, tRNS, interlacing, filter and size.
std::vector<PngCase> SomeCases(unsigned seed, int count) {
  Random r(seed);
  std::vector<PngCase> cases;
  for (int i = 0; i < count; ++i) {
    const auto &f = kFormats[i % std::size(kFormats)];
    const auto &size = kSizes[r.Below(std::size(kSizes))];
    PngCase s{size[0], size[1], f.colour, f.depth, false, r.Below(2) == 1, r.Below(4) == 0,
           kFilters[r.Below(std::size(kFilters))], int(r.Below(10)),
           r.Below(2) ? size_t{8192} : size_t{6 + r.Below(40)}, r.Next()};
    s.trns = (f.colour == 0 || f.colour == 2 || f.colour == 3) && r.Below(2);
    cases.push_back(s);
  }
  return cases;
}

TEST(PngDecodeTest, EveryFormatFilterAndLayoutDecodesAlike) {
  int files = 0;
  for (const auto &f : kFormats) {
    for (int trns = 0; trns < 2; ++trns) {
      if (trns && (f.colour == 4 || f.colour == 6)) continue;
      for (int interlace = 0; interlace < 2; ++interlace) {
        for (int filter : kFilters) {
          for (const auto &size : kSizes) {
            const PngCase s{size[0], size[1], f.colour, f.depth, trns == 1, interlace == 1,
                         filter == PNG_ALL_FILTERS, filter, filter == PNG_FILTER_NONE ? 0 : 6,
                         size[0] == 13 ? size_t{16} : size_t{8192},
                         unsigned(files)};
            const std::vector<u8> png = MakePng(s);
            ASSERT_FALSE(png.empty()) << Describe(s);
            EXPECT_TRUE(ExpectSameDecode(png, Describe(s))) << Describe(s);
            ++files;
          }
        }
      }
    }
  }
}

TEST(PngDecodeTest, TheGamesImagesDecodeAlike) {
  namespace fs = std::filesystem;
  const fs::path root = BROADSIDE_ROOT;
  int files = 0;
  for (const char *folder : {"source/gfx", "source/help", "data/icons", "docs"}) {
    for (const fs::directory_entry &e : fs::directory_iterator(root / folder)) {
      if (e.path().extension() != ".png") continue;
      std::ifstream in(e.path(), std::ios::binary);
      const std::vector<u8> png{std::istreambuf_iterator<char>(in), {}};
      EXPECT_TRUE(ExpectSameDecode(png, e.path().string())) << e.path();
      ++files;
    }
  }
  EXPECT_GT(files, 53);
}

TEST(PngDecodeTest, FilesCutShortAreRefusedByBoth) {
  for (const PngCase &s : SomeCases(7, 6)) {
    const std::vector<u8> png = MakePng(s);
    for (size_t n = 0; n < png.size(); ++n) {
      const std::vector<u8> cut(png.begin(), png.begin() + n);
      EXPECT_FALSE(ExpectSameDecode(cut, Describe(s) + " cut at " + std::to_string(n)));
    }
  }
}

// One to three flipped bits in each of 45 files: 40 damaged copies of each in the sanitizer
// builds, the first 10 of them elsewhere.
TEST(PngDecodeTest, FlippedBitsGetTheSameVerdict) {
  Random r(5);
  for (const PngCase &s : SomeCases(11, 45)) {
    const std::vector<u8> png = MakePng(s);
    for (int round = 0; round < (BROADSIDE_FULL_SAMPLES ? 40 : 10); ++round) {
      std::vector<u8> damaged = png;
      for (unsigned k = 0; k <= r.Below(3); ++k) damaged[r.Below(damaged.size())] ^= u8(1 << r.Below(8));
      ExpectSameDecode(damaged, Describe(s) + " round " + std::to_string(round));
    }
  }
}

// A file's chunks, to be rearranged and sealed again with good checksums.
struct Chunk {
  std::string name;
  std::vector<u8> data;
};

std::vector<Chunk> Split(const std::vector<u8> &png) {
  std::vector<Chunk> chunks;
  for (size_t at = 8; at + 12 <= png.size();) {
    const size_t length = (size_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                      std::vector<u8>(png.begin() + at + 8, png.begin() + at + 8 + length)});
    at += 12 + length;
  }
  return chunks;
}

std::vector<u8> Seal(const std::vector<Chunk> &chunks) {
  std::vector<u8> png = {137, 80, 78, 71, 13, 10, 26, 10};
  for (const Chunk &c : chunks) {
    const u32 n = static_cast<u32>(c.data.size());
    const size_t start = png.size() + 4;
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(u8(n >> shift));
    png.insert(png.end(), c.name.begin(), c.name.end());
    png.insert(png.end(), c.data.begin(), c.data.end());
    const u32 crc = png_uint_32(crc32(0, png.data() + start, 4 + n));
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(u8(crc >> shift));
  }
  return png;
}

// Changes a file's structure or content behind its checksums: what is left to the decoders'
// own checks (chunk order and count, palette and tRNS sizes, the zlib stream, the filters).
void Mutate(std::vector<Chunk> *chunks, Random *r) {
  std::vector<Chunk> &c = *chunks;
  if (c.empty()) return;
  const size_t i = r->Below(c.size());
  switch (r->Below(8)) {
    case 0:
      c.erase(c.begin() + i);
      break;
    case 1:
      c.insert(c.begin() + i, c[i]);
      break;
    case 2:
      if (i + 1 < c.size()) std::swap(c[i], c[i + 1]);
      break;
    case 3: {
      static const char *const kNames[] = {"tRNS", "PLTE", "gAMA", "tEXt", "IHDR", "IEND",
                                           "IDAT", "ABCD", "abcD", "tRNS", "PLTE"};
      static const size_t kLengths[] = {0, 1, 2, 3, 6, 9, 13, 48};
      Chunk added{kNames[r->Below(std::size(kNames))], {}};
      added.data.resize(kLengths[r->Below(std::size(kLengths))]);
      for (u8 &b : added.data) b = u8(r->Next());
      c.insert(c.begin() + i, added);
      break;
    }
    case 4:  // an IDAT split in two
      if (c[i].name == "IDAT" && !c[i].data.empty()) {
        const size_t at = r->Below(c[i].data.size());
        Chunk tail{"IDAT", std::vector<u8>(c[i].data.begin() + at, c[i].data.end())};
        c[i].data.resize(at);
        c.insert(c.begin() + i + 1, tail);
      }
      break;
    case 5:  // the data cut short
      if (!c[i].data.empty()) c[i].data.resize(r->Below(c[i].data.size()));
      break;
    default:  // a byte of the data changed, IDAT's most often
      for (size_t k = 0; k < c.size(); ++k) {
        Chunk &target = c[(i + k) % c.size()];
        if (!target.data.empty() && (target.name == "IDAT" || k == c.size() - 1)) {
          target.data[r->Below(target.data.size())] ^= u8(1 + r->Below(255));
          break;
        }
      }
      break;
  }
}

TEST(PngDecodeTest, DamageBehindGoodChecksumsGetsTheSameVerdict) {
  Random r(3);
  int accepted = 0, refused = 0;
  for (const PngCase &s : SomeCases(23, 90)) {
    const std::vector<u8> png = MakePng(s);
    for (int round = 0; round < 40; ++round) {
      std::vector<Chunk> chunks = Split(png);
      for (unsigned k = 0; k <= r.Below(2); ++k) Mutate(&chunks, &r);
      if (ExpectSameDecode(Seal(chunks), Describe(s) + " round " + std::to_string(round))) {
        ++accepted;
      } else {
        ++refused;
      }
    }
  }
  // The damage reaches both outcomes often enough to compare them.
  EXPECT_GT(accepted, 300);
  EXPECT_GT(refused, 300);
}

}  // namespace
