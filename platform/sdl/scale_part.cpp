// The picture at a whole scale, part by part, for the presents that send only what
// changed (sdl_video.cpp through the window's surface, x11_direct.cpp to the X server).
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>

#include "gpu.h"
#include "sdl_backend.h"

void SCALE_Part(const u32 *frame, const FrameRect &p, int scale, u32 *image, size_t stride) {
  const int w = p.x1 - p.x0;
  const size_t row_bytes = static_cast<size_t>(w) * scale * 4;
  for (int y = p.y0; y < p.y1; ++y) {
    const u32 *from = frame + y * GPU_FRAME_WIDTH + p.x0;
    u32 *to = image + static_cast<size_t>(y) * scale * stride + static_cast<size_t>(p.x0) * scale;
    int x = 0;
    if (scale == 2) {
#if defined(__SSE2__)
      for (; x + 4 <= w; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + x));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + 2 * x), _mm_unpacklo_epi32(v, v));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + 2 * x + 4), _mm_unpackhi_epi32(v, v));
      }
#endif
      for (; x < w; ++x) to[2 * x] = to[2 * x + 1] = from[x];
    } else {
      for (u32 *out = to; x < w; ++x, out += scale) std::fill_n(out, scale, from[x]);
    }
    for (int k = 1; k < scale; ++k) std::memcpy(to + k * stride, to, row_bytes);
  }
}
