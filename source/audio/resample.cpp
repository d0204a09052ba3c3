// Polyphase windowed-sinc conversion from a clip's rate to 48 kHz.
#include "resample.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int kOutRate = 48000;
constexpr int kCoefBits = 20;
constexpr u32 kMaxPhases = 1024;
// Cutoff as a share of the lower of the two rates, and the Kaiser window's beta: about
// 90 dB of stopband with a transition from 0.43 to 0.51 of the input rate at 64 taps.
constexpr double kCutoff = 0.47;
constexpr double kBeta = 8.96;

double bessel_i0(double x) {
  double sum = 1.0, term = 1.0;
  for (int k = 1; k < 60; ++k) {
    double f = x / (2.0 * k);
    term *= f * f;
    sum += term;
    if (term < sum * 1e-17) break;
  }
  return sum;
}

// The prototype filter at t input frames from the output instant.
double prototype(double t, double fc, int half) {
  double u = t / half;
  if (u <= -1.0 || u >= 1.0) return 0.0;
  double x = 2.0 * fc * t;
  double sinc = x == 0.0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
  return 2.0 * fc * sinc * bessel_i0(kBeta * std::sqrt(1.0 - u * u)) / bessel_i0(kBeta);
}

s16 saturate(int64_t v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<s16>(v);
}

}  // namespace

bool Resampler::Init(int in_rate, int channels) {
  channels_ = 0;
  if (in_rate < kMinRate || in_rate > kMaxRate || channels < 1 || channels > 2) return false;
  u32 g = std::gcd(static_cast<u32>(in_rate), static_cast<u32>(kOutRate));
  up_ = kOutRate / g;
  down_ = static_cast<u32>(in_rate) / g;
  phases_ = std::min(up_, kMaxPhases);
  // Converting down, the cutoff follows the output rate and the filter grows to match.
  double share = std::min(1.0, static_cast<double>(kOutRate) / in_rate);
  half_ = static_cast<int>(std::ceil(kResampleHalfTaps / share));
  taps_ = 2 * half_;
  double fc = kCutoff * share;  // cycles per input frame

  table_.assign(static_cast<size_t>(phases_) * taps_, 0);
  std::vector<double> row(taps_);
  for (u32 p = 0; p < phases_; ++p) {
    double d = static_cast<double>(p) / phases_;
    double sum = 0.0;
    for (int k = 0; k < taps_; ++k) {
      row[k] = prototype(d + half_ - 1 - k, fc, half_);
      sum += row[k];
    }
    // Each row sums exactly to one, so a constant passes unchanged whatever the phase.
    int32_t *q = &table_[static_cast<size_t>(p) * taps_];
    int64_t qsum = 0;
    int biggest = 0;
    for (int k = 0; k < taps_; ++k) {
      q[k] = static_cast<int32_t>(std::lround(row[k] / sum * (1 << kCoefBits)));
      qsum += q[k];
      if (std::abs(q[k]) > std::abs(q[biggest])) biggest = k;
    }
    q[biggest] += static_cast<int32_t>((int64_t{1} << kCoefBits) - qsum);
  }

  channels_ = channels;
  // Silence before the first frame, enough for the first output instant's whole filter.
  buf_.assign(static_cast<size_t>(2 * half_) * channels_, 0);
  origin_ = -2 * half_;
  step_ = 0;
  frac_ = 0;
  pushed_ = 0;
  flushed_ = false;
  return true;
}

size_t Resampler::OutputFrames(size_t in_frames, int in_rate) {
  if (in_frames == 0 || in_rate < kMinRate || in_rate > kMaxRate) return 0;
  u32 g = std::gcd(static_cast<u32>(in_rate), static_cast<u32>(kOutRate));
  uint64_t up = kOutRate / g, down = static_cast<u32>(in_rate) / g;
  double share = std::min(1.0, static_cast<double>(kOutRate) / in_rate);
  int half = static_cast<int>(std::ceil(kResampleHalfTaps / share));
  // Output frame n is made while its first tap, at floor(n*down/up) - 2*half + 1, still
  // reaches the last input frame.
  uint64_t span = in_frames + 2 * static_cast<uint64_t>(half) - 1;
  return static_cast<size_t>((span * up + down - 1) / down);
}

size_t Resampler::MaxOutputFrames(size_t in_frames) const {
  return static_cast<size_t>((static_cast<uint64_t>(in_frames) * up_) / down_ + 2);
}

void Resampler::Push(const s16 *in, size_t frames, std::vector<s16> *out) {
  if (channels_ == 0 || flushed_ || frames == 0) return;
  buf_.insert(buf_.end(), in, in + frames * channels_);
  pushed_ += static_cast<int64_t>(frames);
  Produce(out, false);
}

void Resampler::Flush(std::vector<s16> *out) {
  if (channels_ == 0 || flushed_) return;
  flushed_ = true;
  if (pushed_ == 0) return;
  // Silence after the last frame lets the filter decay to nothing.
  buf_.insert(buf_.end(), static_cast<size_t>(2 * half_) * channels_, 0);
  Produce(out, true);
}

void Resampler::Produce(std::vector<s16> *out, bool flushing) {
  const int64_t have = origin_ + static_cast<int64_t>(buf_.size() / channels_);
  for (;;) {
    // The output instant lies between input frames step_ - half_ and step_ - half_ + 1.
    int64_t centre = step_ - half_;
    u32 phase = frac_;
    if (phases_ != up_) {
      phase = static_cast<u32>((static_cast<uint64_t>(frac_) * phases_ + up_ / 2) / up_);
      if (phase == phases_) {
        phase = 0;
        centre++;
      }
    }
    int64_t first = centre - half_ + 1;
    if (first + taps_ > have) break;
    if (flushing && first > pushed_ - 1) break;
    const int32_t *c = &table_[static_cast<size_t>(phase) * taps_];
    const s16 *x = &buf_[static_cast<size_t>(first - origin_) * channels_];
    if (channels_ == 1) {
      int64_t acc = 0;
      for (int k = 0; k < taps_; ++k) acc += static_cast<int64_t>(c[k]) * x[k];
      out->push_back(saturate((acc + (1 << (kCoefBits - 1))) >> kCoefBits));
    } else {
      int64_t l = 0, r = 0;
      for (int k = 0; k < taps_; ++k) {
        l += static_cast<int64_t>(c[k]) * x[2 * k];
        r += static_cast<int64_t>(c[k]) * x[2 * k + 1];
      }
      out->push_back(saturate((l + (1 << (kCoefBits - 1))) >> kCoefBits));
      out->push_back(saturate((r + (1 << (kCoefBits - 1))) >> kCoefBits));
    }
    frac_ += down_;
    step_ += frac_ / up_;
    frac_ %= up_;
  }
  // Drop history that no later output frame reaches.
  int64_t keep_from = step_ - 2 * half_;
  if (keep_from - origin_ > 4096) {
    size_t drop = static_cast<size_t>(keep_from - origin_);
    buf_.erase(buf_.begin(), buf_.begin() + static_cast<ptrdiff_t>(drop * channels_));
    origin_ = keep_from;
  }
}
