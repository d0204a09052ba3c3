// PNG decoding from memory to 8-bit RGBA, without colour or gamma conversion: over libpng
// where the build has it, else (the browser) with the kit's own decoder (png_decode.cpp),
// which gives the same pixels.
#include "png_load.h"

#ifdef BROADSIDE_LIBPNG
#include <png.h>

#include <csetjmp>
#endif
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gpu.h"
#include "png_decode.h"

namespace {

const u8 kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// Where the pixels go: the bytes of rgba or, when words is set, the words of words.
struct Target {
  KitImage *rgba;
  KitTexels *words;
};

u8 *target_pixels(void *context, u32 width, u32 height) {
  Target *t = static_cast<Target *>(context);
  if (t->words) {
    t->words->width = width;
    t->words->height = height;
    t->words->pixels.resize(static_cast<size_t>(width) * height);
    return reinterpret_cast<u8 *>(t->words->pixels.data());
  }
  t->rgba->width = width;
  t->rgba->height = height;
  t->rgba->rgba.resize(static_cast<size_t>(width) * height * 4);
  return t->rgba->rgba.data();
}

#ifdef BROADSIDE_LIBPNG
bool use_own = false;

struct Reader {
  const u8 *next;
  size_t left;
};

void read_bytes(png_structp png, png_bytep out, size_t n) {
  Reader *r = static_cast<Reader *>(png_get_io_ptr(png));
  if (n > r->left) png_error(png, "truncated");
  std::memcpy(out, r->next, n);
  r->next += n;
  r->left -= n;
}

void on_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_warning(png_structp, png_const_charp) {}

// libpng allocates what a text or other ancillary chunk claims before it reads the chunk's
// bytes, so a file of a few dozen bytes could have it take gigabytes. Its own needs (its
// state, zlib's window, a few rows of the widest texture) stay far below this bound. A chunk
// buffer beyond it is refused: libpng then skips the chunk, whose content the loader never
// uses, and a chunk that claims more than the file holds fails as a cut file.
const png_alloc_size_t kLibpngMostBytes = png_alloc_size_t{1} << 20;

png_voidp bounded_malloc(png_structp, png_alloc_size_t n) {
  return n <= kLibpngMostBytes ? std::malloc(n) : nullptr;
}
void libpng_free(png_structp, png_voidp p) { std::free(p); }

// Everything that must survive a longjmp out of libpng lives here, behind a pointer.
struct Decode {
  Reader reader;
  Target *target;
  std::vector<png_bytep> rows;
};

// No object with a destructor may live in this function's frame: libpng reports errors by
// jumping back to the setjmp below.
bool decode(png_structp png, png_infop info, Decode *d) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &d->reader, read_bytes);
  png_set_sig_bytes(png, 8);
  png_set_user_limits(png, GPU_MAX_TEXTURE_SIDE, GPU_MAX_TEXTURE_SIDE);
  // The images are built into the program: the zlib stream's own checksum buys nothing that
  // the chunk checksums and the decoder's checks do not, and costs a tenth of start-up.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  // Fuzzing: damaged bytes get past the chunk checksums to the decoding behind them.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#endif
  png_read_info(png, info);

  png_uint_32 width = 0, height = 0;
  int depth = 0, colour = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
  // Deflate packs at most 1032 bytes into one: an image whose rows could not fit in the
  // bytes given is refused before its pixels are allocated.
  const uint64_t row_bytes = (uint64_t{width} * depth * png_get_channels(png, info) + 7) / 8 + 1;
  if (row_bytes * height > uint64_t{1032} * d->reader.left) return false;
  const bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (has_trns) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  if (!(colour & PNG_COLOR_MASK_ALPHA) && !has_trns) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (width == 0 || height == 0 || width > GPU_MAX_TEXTURE_SIDE ||
      height > GPU_MAX_TEXTURE_SIDE || png_get_rowbytes(png, info) != width * 4) {
    return false;
  }

  u8 *pixels = target_pixels(d->target, width, height);
  d->rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    d->rows[y] = pixels + static_cast<size_t>(y) * width * 4;
  }
  png_read_image(png, d->rows.data());
  png_read_end(png, nullptr);
  return true;
}

bool decode_libpng(const u8 *data, size_t size, Target *target) {
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning,
                                             nullptr, bounded_malloc, libpng_free);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  bool ok = false;
  if (info) {
    Decode d{{data + 8, size - 8}, target, {}};
    ok = decode(png, info, &d);
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return ok;
}
#endif

bool decode_file(const u8 *data, size_t size, KitImage *rgba, KitTexels *words) {
  if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  Target target{rgba, words};
#ifdef BROADSIDE_LIBPNG
  if (!use_own) return decode_libpng(data, size, &target);
#endif
  return PNG_DecodeRgba(data, size, target_pixels, &target);
}

}  // namespace

bool KIT_UseOwnPngDecoder(bool own) {
#ifdef BROADSIDE_LIBPNG
  use_own = own;
  return true;
#else
  return own;
#endif
}

bool KIT_DecodePng(const u8 *data, size_t size, KitImage *image) {
  if (!image) return false;
  *image = KitImage{};
  if (decode_file(data, size, image, nullptr)) return true;
  *image = KitImage{};
  return false;
}

bool KIT_DecodePngWords(const u8 *data, size_t size, KitTexels *texels) {
  if (!texels) return false;
  *texels = KitTexels{};
  if (decode_file(data, size, nullptr, texels)) return true;
  *texels = KitTexels{};
  return false;
}

size_t KIT_PngLength(const u8 *data) {
  if (!data) return 0;
  for (int i = 0; i < 8; ++i) {
    if (data[i] != kSignature[i]) return 0;
  }
  // Chunks: 4-byte big-endian data length, 4-letter type, data, 4-byte CRC.
  const size_t kMaxLength = size_t{1} << 28;
  size_t at = 8;
  for (;;) {
    const u8 *c = data + at;
    const size_t length = (size_t{c[0]} << 24) | (size_t{c[1]} << 16) | (size_t{c[2]} << 8) | c[3];
    for (int i = 4; i < 8; ++i) {
      const bool letter = (c[i] >= 'A' && c[i] <= 'Z') || (c[i] >= 'a' && c[i] <= 'z');
      if (!letter) return 0;
    }
    if (length > 0x7fffffffu) return 0;
    at += 12 + length;
    if (at > kMaxLength) return 0;
    if (std::memcmp(c + 4, "IEND", 4) == 0) return at;
  }
}
