// The kit's own PNG decoder. It walks a file the way the libpng path of png_load.cpp has
// libpng walk it, so the two give the same pixels and refuse the same files:
// - chunks are read in order up to IEND, each header checked (a 31-bit length, a name of
//   four letters) and each CRC compared: a critical chunk whose CRC fails refuses the file,
//   an ancillary one is ignored, its content unused;
// - before the image data, IHDR must come first and only once, PLTE at most once (required
//   for palette images, where it must hold 1 to 2^depth colours, more being dropped), tRNS
//   only after PLTE in a palette image and only once; unknown critical chunks refuse the file;
// - the image data is inflated in the same steps (row by row, from each IDAT chunk in slices
//   of at most 8192 bytes, what follows the last row in steps of 1024 bytes), so inflate
//   stops where libpng's stops: a stream that ends early or goes wrong inside the rows
//   refuses the file; past the last row, damage and extra data are tolerated;
// - the zlib stream's own checksum is not checked, as the loader asks of libpng.
// Pixels become 8-bit RGBA: palettes looked up (indices past the palette are black), grey
// levels below 8 bits scaled up, 16-bit samples cut to their high byte, a tRNS colour (or
// the palette's alphas) turned into alpha, 255 where there is no alpha.
#include "png_decode.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "gpu.h"

namespace {

const u8 kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

constexpr u32 Name(const char (&s)[5]) {
  return (u32{u8(s[0])} << 24) | (u32{u8(s[1])} << 16) | (u32{u8(s[2])} << 8) | u8(s[3]);
}
const u32 kIHDR = Name("IHDR"), kPLTE = Name("PLTE"), kIDAT = Name("IDAT"),
          kIEND = Name("IEND"), kTRNS = Name("tRNS");
// Ancillary chunks libpng knows: before IHDR they refuse the file, like a critical chunk.
const u32 kKnownAncillary[] = {
    Name("bKGD"), Name("cHRM"), Name("eXIf"), Name("gAMA"), Name("hIST"), Name("iCCP"),
    Name("iTXt"), Name("oFFs"), Name("pCAL"), Name("pHYs"), Name("sBIT"), Name("sCAL"),
    Name("sPLT"), Name("sRGB"), Name("tEXt"), Name("tIME"), Name("zTXt"),
};

const u32 kIdatSlice = 8192;
const u32 kTailStep = 1024;

u32 Big32(const u8 *p) {
  return (u32{p[0]} << 24) | (u32{p[1]} << 16) | (u32{p[2]} << 8) | p[3];
}
bool Critical(u32 name) { return (name & 0x20000000u) == 0; }

// The file, chunk by chunk: every read is checked against the end of the buffer.
class Chunks {
 public:
  Chunks(const u8 *data, size_t size) : data_(data), size_(size) {}

  size_t left() const { return size_ - at_; }
  u32 name() const { return name_; }

  // The next chunk's length and name; false past the end or for a bad length or name.
  bool Header(u32 *length) {
    if (left() < 8) return false;
    const u8 *p = data_ + at_;
    *length = Big32(p);
    if (*length > 0x7fffffffu) return false;
    for (int i = 4; i < 8; ++i) {
      const u8 c = p[i];
      if (c < 'A' || c > 'z' || (c > 'Z' && c < 'a')) return false;
    }
    name_ = Big32(p + 4);
    crc_ = crc32(crc32(0, nullptr, 0), p + 4, 4);
    at_ += 8;
    return true;
  }

  // The next n bytes of the chunk's data, or null past the end of the buffer.
  const u8 *Read(u32 n) {
    if (left() < n) return nullptr;
    const u8 *p = data_ + at_;
    crc_ = crc32(crc_, p, n);
    at_ += n;
    return p;
  }

  // Skips the chunk's last skip bytes and reads its CRC. False past the end of the buffer or
  // when a critical chunk's CRC fails; when an ancillary one's fails, *bad is set.
  bool Finish(u32 skip, bool *bad = nullptr) {
    if (!Read(skip) || left() < 4) return false;
    const u32 stored = Big32(data_ + at_);
    at_ += 4;
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Fuzzing: damaged bytes get past the checksums to the decoding behind them.
    const bool wrong = false;
    (void)stored;
#else
    const bool wrong = stored != crc_;
#endif
    if (wrong && Critical(name_)) return false;
    if (bad) *bad = wrong;
    return true;
  }

 private:
  const u8 *data_;
  size_t size_;
  size_t at_ = 8;
  u32 name_ = 0;
  uLong crc_ = 0;
};

class Decoder {
 public:
  Decoder(const u8 *data, size_t size) : in_(data, size) {}
  ~Decoder() {
    if (z_ready_) inflateEnd(&z_);
  }

  bool Run(PngPixels pixels, void *context) {
    if (!ReadHeaders()) return false;
    // Deflate packs at most 1032 bytes into one: an image whose rows could not fit in the
    // bytes given is refused before its pixels are asked for.
    const uint64_t row_bytes = (uint64_t{width_} * depth_ * channels_ + 7) / 8 + 1;
    if (row_bytes * height_ > uint64_t{1032} * in_.left()) return false;
    // A tRNS cancelled by a later PLTE leaves a colour image without alpha or filler.
    if (trns_valid_ && num_trans_ == 0 && colour_ != 3) return false;
    u8 *out = pixels(context, width_, height_);
    if (!out) return false;
    if (inflateInit2(&z_, 0) != Z_OK) return false;
    z_ready_ = true;
    if (inflateValidate(&z_, 0) != Z_OK) return false;
    return ReadRows(out) && FinishImageData() && ReadEnd();
  }

 private:
  // The chunks up to the first IDAT's header.
  bool ReadHeaders() {
    for (;;) {
      u32 length = 0;
      if (!in_.Header(&length)) return false;
      const u32 name = in_.name();
      if (name == kIDAT) {
        if (!have_ihdr_ || (colour_ == 3 && !have_plte_)) return false;
        idat_left_ = length;
        return true;
      }
      bool ok;
      if (name == kIHDR) {
        ok = Ihdr(length);
      } else if (name == kIEND) {
        ok = false;  // no image data
      } else if (name == kPLTE) {
        ok = Plte(length);
      } else if (name == kTRNS) {
        ok = Trns(length);
      } else if (std::find(std::begin(kKnownAncillary), std::end(kKnownAncillary), name) !=
                 std::end(kKnownAncillary)) {
        ok = have_ihdr_ && in_.Finish(length);
      } else {
        ok = in_.Finish(length) && !Critical(name);
      }
      if (!ok) return false;
    }
  }

  bool Ihdr(u32 length) {
    if (have_ihdr_ || length != 13) return false;
    have_ihdr_ = true;
    const u8 *p = in_.Read(13);
    if (!p || !in_.Finish(0)) return false;
    width_ = Big32(p);
    height_ = Big32(p + 4);
    depth_ = p[8];
    colour_ = p[9];
    interlace_ = p[12];
    if (width_ == 0 || height_ == 0 || width_ > GPU_MAX_TEXTURE_SIDE ||
        height_ > GPU_MAX_TEXTURE_SIDE || p[10] != 0 || p[11] != 0 || interlace_ > 1) {
      return false;
    }
    switch (colour_) {
      case 0: channels_ = 1; return depth_ == 1 || depth_ == 2 || depth_ == 4 || depth_ == 8 ||
                                    depth_ == 16;
      case 3: channels_ = 1; return depth_ == 1 || depth_ == 2 || depth_ == 4 || depth_ == 8;
      case 2: channels_ = 3; break;
      case 4: channels_ = 2; break;
      case 6: channels_ = 4; break;
      default: return false;
    }
    return depth_ == 8 || depth_ == 16;
  }

  bool Plte(u32 length) {
    if (!have_ihdr_ || have_plte_) return false;
    have_plte_ = true;
    // Grey images ignore a palette; colour images other than palette ones take it in but
    // do not use it.
    if ((colour_ & 2) == 0) return in_.Finish(length);
    if (length > 3 * 256 || length % 3 != 0) return in_.Finish(length) && colour_ != 3;
    const u32 most = colour_ == 3 ? 1u << depth_ : 256;
    const u32 count = std::min(length / 3, most);
    const u8 *p = in_.Read(count * 3);
    if (!p || !in_.Finish(length - count * 3) || count == 0) return false;
    std::memcpy(palette_, p, count * 3);
    num_palette_ = count;
    // A tRNS must come after PLTE: one before it no longer counts, though it was seen.
    if (num_trans_ > 0 || trns_valid_) num_trans_ = 0;
    return true;
  }

  bool Trns(u32 length) {
    if (!have_ihdr_) return false;
    const u32 wanted = colour_ == 0 ? 2 : colour_ == 2 ? 6 : 0;
    const bool usable = !trns_valid_ && (wanted ? length == wanted
                                                : colour_ == 3 && have_plte_ && length > 0 &&
                                                      length <= num_palette_);
    if (!usable) return in_.Finish(length);
    const u8 *p = in_.Read(length);
    bool bad = false;
    if (!p || !in_.Finish(0, &bad)) return false;
    if (bad) {
      num_trans_ = 0;
      return true;
    }
    if (colour_ == 3) {
      std::memcpy(trns_alpha_, p, length);
      num_trans_ = length;
    } else {
      for (u32 i = 0; i < length / 2; ++i) trns_[i] = static_cast<u16>((p[2 * i] << 8) | p[2 * i + 1]);
      num_trans_ = 1;
    }
    trns_valid_ = true;
    return true;
  }

  // The next slice of image data for inflate, reading on into the next IDAT chunk when this
  // one is used up; false when the data runs out.
  bool Refill() {
    while (idat_left_ == 0) {
      u32 length = 0;
      if (!in_.Finish(0) || !in_.Header(&length) || in_.name() != kIDAT) return false;
      idat_left_ = length;
    }
    const u32 n = std::min(idat_left_, kIdatSlice);
    const u8 *p = in_.Read(n);
    if (!p) return false;
    idat_left_ -= n;
    z_.next_in = const_cast<Bytef *>(p);
    z_.avail_in = n;
    return true;
  }

  int InflateStep() {
    if (z_first_ && z_.avail_in > 0) {
      if ((z_.next_in[0] >> 4) > 7) return Z_DATA_ERROR;  // a window beyond 32 KB
      z_first_ = false;
    }
    return inflate(&z_, Z_NO_FLUSH);
  }

  // The next n bytes of the image's rows.
  bool InflateRow(u8 *out, u32 n) {
    z_.next_out = out;
    z_.avail_out = n;
    do {
      if (z_.avail_in == 0 && !Refill()) return false;
      const int ret = InflateStep();
      if (ret == Z_STREAM_END) {
        ended_ = true;
        break;
      }
      if (ret != Z_OK) return false;
    } while (z_.avail_out > 0);
    return z_.avail_out == 0;
  }

  // After the last row: what is left of the stream is inflated and dropped, then the rest of
  // the current IDAT chunk is skipped.
  bool FinishImageData() {
    if (!ended_) {
      u8 tail[kTailStep];
      size_t extra = 0;
      do {
        if (z_.avail_in == 0 && !Refill()) return false;
        z_.next_out = tail;
        z_.avail_out = kTailStep;
        const int ret = InflateStep();
        extra += kTailStep - z_.avail_out;
        if (ret != Z_OK) break;
      } while (extra > 0);
    }
    return in_.Finish(idat_left_);
  }

  // The chunks after the image data, up to IEND: only their CRCs matter.
  bool ReadEnd() {
    for (;;) {
      u32 length = 0;
      if (!in_.Header(&length) || in_.name() == kIHDR) return false;
      if (!in_.Finish(length)) return false;
      if (in_.name() == kIEND) return true;
    }
  }

  bool ReadRows(u8 *out) {
    const u32 bits = u32(depth_) * channels_;
    const u32 bpp = std::max(1u, bits / 8);
    const size_t most = (size_t{width_} * bits + 7) / 8 + 1;
    std::vector<u8> buffers(2 * most);
    u8 *row = buffers.data();
    u8 *prev = row + most;
    static const u8 kStartX[7] = {0, 4, 0, 2, 0, 1, 0}, kStepX[7] = {8, 8, 4, 4, 2, 2, 1};
    static const u8 kStartY[7] = {0, 0, 4, 0, 2, 0, 1}, kStepY[7] = {8, 8, 8, 4, 4, 2, 2};
    const int passes = interlace_ ? 7 : 1;
    for (int pass = 0; pass < passes; ++pass) {
      const u32 x0 = interlace_ ? kStartX[pass] : 0, dx = interlace_ ? kStepX[pass] : 1;
      const u32 y0 = interlace_ ? kStartY[pass] : 0, dy = interlace_ ? kStepY[pass] : 1;
      if (width_ <= x0) continue;
      const u32 count = (width_ - x0 + dx - 1) / dx;
      const u32 bytes = static_cast<u32>((size_t{count} * bits + 7) / 8);
      std::memset(prev, 0, bytes + 1);
      for (u32 y = y0; y < height_; y += dy) {
        if (!InflateRow(row, bytes + 1) || row[0] > 4) return false;
        Unfilter(row[0], row + 1, prev + 1, bytes, bpp);
        Expand(row + 1, count, out + (size_t{y} * width_ + x0) * 4, dx * 4);
        std::swap(row, prev);
      }
    }
    return true;
  }

  static void Unfilter(u8 filter, u8 *row, const u8 *prev, u32 bytes, u32 bpp) {
    switch (filter) {
      case 1:
        for (u32 i = bpp; i < bytes; ++i) row[i] = u8(row[i] + row[i - bpp]);
        break;
      case 2:
        for (u32 i = 0; i < bytes; ++i) row[i] = u8(row[i] + prev[i]);
        break;
      case 3:
        for (u32 i = 0; i < bytes; ++i) {
          const u32 left = i >= bpp ? row[i - bpp] : 0;
          row[i] = u8(row[i] + ((left + prev[i]) >> 1));
        }
        break;
      case 4:
        for (u32 i = 0; i < bytes; ++i) {
          const int a = i >= bpp ? row[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
          const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
          const int predicted = (pa <= pb && pa <= pc) ? a : pb <= pc ? b : c;
          row[i] = u8(row[i] + predicted);
        }
        break;
      default:
        break;
    }
  }

  // One row's count pixels to RGBA, step bytes apart in out.
  void Expand(const u8 *row, u32 count, u8 *out, u32 step) const {
    if (colour_ == 6 && depth_ == 8 && step == 4) {
      std::memcpy(out, row, size_t{count} * 4);
      return;
    }
    const bool keyed = trns_valid_ && num_trans_ > 0;
    const u32 mask = depth_ >= 8 ? 0xffu : (1u << depth_) - 1;
    for (u32 i = 0; i < count; ++i, out += step) {
      switch (colour_) {
        case 0: {
          u32 v, level;
          if (depth_ == 16) {
            v = (u32{row[2 * i]} << 8) | row[2 * i + 1];
            level = row[2 * i];
          } else if (depth_ == 8) {
            v = level = row[i];
          } else {
            const u32 bit = i * depth_;
            v = (row[bit / 8] >> (8 - depth_ - bit % 8)) & mask;
            level = v * (255 / mask);
          }
          const u32 key = depth_ == 16 ? trns_[0] : trns_[0] & mask;
          out[0] = out[1] = out[2] = u8(level);
          out[3] = keyed && v == key ? 0 : 255;
          break;
        }
        case 2: {
          bool match = keyed;
          for (int c = 0; c < 3; ++c) {
            if (depth_ == 16) {
              const u8 *s = row + 6 * i + 2 * c;
              out[c] = s[0];
              match = match && ((u32{s[0]} << 8) | s[1]) == trns_[c];
            } else {
              out[c] = row[3 * i + c];
              match = match && out[c] == (trns_[c] & 0xff);
            }
          }
          out[3] = match ? 0 : 255;
          break;
        }
        case 3: {
          const u32 bit = i * depth_;
          const u32 index = depth_ == 8 ? row[i] : (row[bit / 8] >> (8 - depth_ - bit % 8)) & mask;
          std::memcpy(out, palette_ + 3 * index, 3);
          out[3] = keyed && index < num_trans_ ? trns_alpha_[index] : 255;
          break;
        }
        case 4: {
          const u32 k = depth_ / 8;
          out[0] = out[1] = out[2] = row[2 * k * i];
          out[3] = row[2 * k * i + k];
          break;
        }
        default: {
          const u32 k = depth_ / 8;
          for (int c = 0; c < 4; ++c) out[c] = row[4 * k * i + k * c];
          break;
        }
      }
    }
  }

  Chunks in_;
  u32 width_ = 0, height_ = 0;
  u32 depth_ = 0, colour_ = 0, interlace_ = 0, channels_ = 0;
  bool have_ihdr_ = false, have_plte_ = false;
  u8 palette_[256 * 3] = {};  // past the palette's colours, black
  u32 num_palette_ = 0;
  u8 trns_alpha_[256] = {};
  u16 trns_[3] = {};  // grey, or red, green and blue
  u32 num_trans_ = 0;
  bool trns_valid_ = false;
  z_stream z_{};
  bool z_ready_ = false, z_first_ = true, ended_ = false;
  u32 idat_left_ = 0;
};

}  // namespace

bool PNG_DecodeRgba(const u8 *data, size_t size, PngPixels pixels, void *context) {
  if (!data || !pixels || size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  Decoder decoder(data, size);
  return decoder.Run(pixels, context);
}

static u8 *image_pixels(void *context, u32 width, u32 height) {
  PngImage *image = static_cast<PngImage *>(context);
  image->rgba.resize(static_cast<size_t>(width) * height * 4);
  image->width = width;
  image->height = height;
  return image->rgba.data();
}

bool PNG_DecodeImage(const u8 *data, size_t size, PngImage *image) {
  return PNG_DecodeRgba(data, size, image_pixels, image);
}
