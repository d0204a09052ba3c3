// Textures for the graphics processor stand-in: the kit's straight-alpha pixels turned
// premultiplied in place, four at a time where the machine has SSE2.
#include "gpu_texture.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>
#include <utility>
#include <vector>


// One pixel from the bytes R, G, B, A (straight alpha) to 0xAARRGGBB premultiplied: each
// colour times alpha / 255, rounded to nearest.
static u32 premultiplied(u32 word) {
  u8 b[4];
  std::memcpy(b, &word, 4);
  const u32 a = b[3];
  auto mul = [a](u32 c) {
    const u32 x = c * a + 128;
    return (x + (x >> 8)) >> 8;
  };
  return (a << 24) | (mul(b[0]) << 16) | (mul(b[1]) << 8) | mul(b[2]);
}

// The same for a whole image, in place; true when every pixel is opaque. Four pixels at a
// time where the machine has SSE2: colours widened to 16 bits, multiplied by their alpha,
// rounded as above, red and blue swapped, alpha kept.
static bool premultiply(u32 *px, size_t count) {
  u32 all = 0xffffffffu;
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128);
  const __m128i alpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i ones = _mm_set1_epi32(-1), red_blue = _mm_set1_epi32(0x00ff00ff);
  __m128i and_all = ones;
  for (; i + 4 <= count; i += 4) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i *>(px + i));
    and_all = _mm_and_si128(and_all, in);
    // Four opaque pixels only swap red and blue.
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(in, ones)) & 0x8888) == 0x8888) {
      const __m128i rb = _mm_and_si128(in, red_blue);
      const __m128i swapped = _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16));
      _mm_storeu_si128(reinterpret_cast<__m128i *>(px + i),
                       _mm_or_si128(_mm_andnot_si128(red_blue, in), swapped));
      continue;
    }
    __m128i out[2];
    for (int h = 0; h < 2; ++h) {
      const __m128i c = h ? _mm_unpackhi_epi8(in, zero) : _mm_unpacklo_epi8(in, zero);
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xff), 0xff);
      __m128i x = _mm_add_epi16(_mm_mullo_epi16(c, a), round);
      x = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
      x = _mm_or_si128(_mm_andnot_si128(alpha, x), _mm_and_si128(alpha, c));
      out[h] = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xc6), 0xc6);  // R G B A -> B G R A
    }
    _mm_storeu_si128(reinterpret_cast<__m128i *>(px + i), _mm_packus_epi16(out[0], out[1]));
  }
  u32 lanes[4];
  _mm_storeu_si128(reinterpret_cast<__m128i *>(lanes), and_all);
  all = lanes[0] & lanes[1] & lanes[2] & lanes[3];
#endif
  for (; i < count; ++i) {
    const u32 p = px[i];
    all &= p;
    // An opaque pixel's bytes R, G, B, 255 only trade places.
    u8 b[4];
    std::memcpy(b, &p, 4);
    px[i] = b[3] == 0xff ? (0xff000000u | (u32{b[0]} << 16) | (u32{b[1]} << 8) | b[2])
                         : premultiplied(p);
  }
  u8 b[4];
  std::memcpy(b, &all, 4);
  return b[3] == 0xff;
}

GPU_Texture *GPU_CreateTexture(u32 width, u32 height, std::vector<u32> &&rgba) {
  const size_t count = static_cast<size_t>(width) * height;
  if (width == 0 || height == 0 || width > GPU_MAX_TEXTURE_SIDE ||
      height > GPU_MAX_TEXTURE_SIDE || rgba.size() != count) {
    return nullptr;
  }
  GPU_Texture *t = new GPU_Texture;
  t->pixels = std::move(rgba);
  const bool opaque = premultiply(t->pixels.data(), count);
  t->image = {t->pixels.data(), static_cast<int>(width), static_cast<int>(height), opaque};
  t->view = COMPOSITOR_Image(t->image);
  return t;
}

