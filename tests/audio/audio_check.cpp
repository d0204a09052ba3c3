// Reference decoding with Tremor and spectral analysis for the audio tests and benchmark.
#include "audio_check.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>

#include "numbers.h"
#include "resample.h"

namespace {

// Tremor reads the clip through these fields. bytes is borrowed, so the string must outlive the
// OggVorbis_File. pos is the next offset to read.
struct Source {
  const std::string *bytes;
  long pos;
};

// Works like fread and returns whole items only: with 10 bytes left and size 4 it copies 8 bytes,
// returns 2 and advances pos by 8. A zero size returns 0 rather than dividing by zero.
size_t src_read(void *ptr, size_t size, size_t nmemb, void *s) {
  Source *src = static_cast<Source *>(s);
  long left = static_cast<long>(src->bytes->size()) - src->pos;
  size_t items = size ? std::min(nmemb, static_cast<size_t>(std::max(0L, left)) / size) : 0;
  std::memcpy(ptr, src->bytes->data() + src->pos, items * size);
  src->pos += static_cast<long>(items * size);
  return items;
}

// Any target outside 0 to size returns -1 and leaves pos as it was. Seeking exactly to the end is
// allowed.
int src_seek(void *s, ogg_int64_t off, int whence) {
  Source *src = static_cast<Source *>(s);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? src->pos : src->bytes->size();
  ogg_int64_t to = base + off;
  if (to < 0 || to > static_cast<ogg_int64_t>(src->bytes->size())) return -1;
  src->pos = static_cast<long>(to);
  return 0;
}

int src_close(void *) { return 0; }
long src_tell(void *s) { return static_cast<Source *>(s)->pos; }

// An in-place iterative radix-2 FFT, so n must be a power of two. The first loop puts the samples
// in bit-reversed order (for n = 8, 1 swaps with 4 and 3 with 6). The butterflies then use the
// twiddle e^(-2πi/len).
void fft(std::vector<std::complex<double>> &a) {
  size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> w(std::cos(2 * kPi / len), -std::sin(2 * kPi / len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk(1);
      for (size_t k = 0; k < len / 2; ++k, wk *= w) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

}  // namespace

// ov_read reports in bs which logical stream the bytes came from. A change of bs starts a new
// DecodedLink, which takes its format from ov_info(-1), the current link. Holes are skipped, and
// an error or the end stops the loop.
std::vector<DecodedLink> DecodeClip(const std::string &bytes) {
  std::vector<DecodedLink> links;
  Source src{&bytes, 0};
  OggVorbis_File vf;
  ov_callbacks cb = {src_read, src_seek, src_close, src_tell};
  if (ov_open_callbacks(&src, &vf, nullptr, 0, cb) != 0) return links;
  int current = -1;
  char buf[8192];
  for (;;) {
    int bs = 0;
    long got = ov_read(&vf, buf, sizeof buf, &bs);
    if (got == OV_HOLE) continue;
    if (got <= 0) break;
    if (bs != current || links.empty()) {
      vorbis_info *vi = ov_info(&vf, -1);
      links.push_back({static_cast<int>(vi->rate), vi->channels, {}});
      current = bs;
    }
    const s16 *p = reinterpret_cast<const s16 *>(buf);
    // got counts bytes, so it holds got/2 16-bit samples.
    links.back().pcm.insert(links.back().pcm.end(), p, p + got / 2);
  }
  ov_clear(&vf);
  return links;
}

// Consecutive links with the same format go through one Resampler without a flush, so its state
// carries across the link boundary. Only a format change flushes it and initialises it again.
std::vector<s16> ExpectedStream(const std::string &bytes) {
  std::vector<DecodedLink> links = DecodeClip(bytes);
  std::vector<s16> stream;
  Resampler rs;
  int rate = 0, channels = 0;
  auto finish = [&] {
    // channels is still 0 before the first link, so there is nothing to flush.
    if (!channels) return;
    std::vector<s16> out;
    rs.Flush(&out);
    if (channels == 1)
      for (s16 v : out) stream.insert(stream.end(), {v, v});
    else
      stream.insert(stream.end(), out.begin(), out.end());
  };
  for (const DecodedLink &link : links) {
    if (link.rate != rate || link.channels != channels) {
      finish();
      rate = link.rate;
      channels = link.channels;
      rs.Init(rate, channels);
    }
    std::vector<s16> out;
    // Push takes frames, not samples: 2048 stereo samples are 1024 frames.
    rs.Push(link.pcm.data(), link.pcm.size() / channels, &out);
    if (channels == 1)
      for (s16 v : out) stream.insert(stream.end(), {v, v});
    else
      stream.insert(stream.end(), out.begin(), out.end());
  }
  finish();
  return stream;
}

// Needs start + 16384 <= x.size(). The bin width is rate/16384, so at 48000 Hz peak bin 341
// reports about 999 Hz.
Spectrum Analyse(const std::vector<double> &x, size_t start, double rate) {
  const size_t n = 16384;
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < n; ++i) {
    double t = 2 * kPi * i / (n - 1);
    double w = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) -
               0.01168 * std::cos(3 * t);
    a[i] = x[start + i] * w;
  }
  fft(a);
  std::vector<double> mag(n / 2);
  for (size_t k = 0; k < n / 2; ++k) mag[k] = std::abs(a[k]);
  size_t peak = std::max_element(mag.begin(), mag.end()) - mag.begin();
  double spur = 0;
  // Bins within 8 of the peak count as its main lobe and are skipped.
  for (size_t k = 0; k < n / 2; ++k)
    if (k + 8 < peak || k > peak + 8) spur = std::max(spur, mag[k]);
  // The 1e-300 floor keeps log10 finite when there are no spurs.
  return {peak * rate / n, 20 * std::log10(std::max(spur, 1e-300) / mag[peak])};
}
