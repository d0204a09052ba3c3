// Polyphase windowed-sinc conversion from a clip's rate to 48 kHz.
#include "resample.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numeric>

#include "numbers.h"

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

// The prototype filter at t input frames from the output instant; i0_beta is
// bessel_i0(kBeta).
double prototype(double t, double fc, int half, double i0_beta) {
  double u = t / half;
  if (u <= -1.0 || u >= 1.0) return 0.0;
  double x = 2.0 * fc * t;
  double sinc = x == 0.0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
  return 2.0 * fc * sinc * bessel_i0(kBeta * std::sqrt(1.0 - u * u)) / i0_beta;
}

s16 saturate(int64_t v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<s16>(v);
}

}  // namespace

struct Resampler::Filter {
  u32 up;      // output steps per input frame: 48000 / gcd
  u32 down;    // input frames per up output frames: in_rate / gcd
  u32 phases;  // rows of the table: up, or kMaxPhases when up is larger
  int half;    // half the filter length, in input frames
  int taps;    // 2 * half
  std::vector<int32_t> table;  // phases rows of taps coefficients, Q20, each row sums to 1
};

static std::shared_ptr<const Resampler::Filter> make_filter(int in_rate) {
  auto f = std::make_shared<Resampler::Filter>();
  u32 g = std::gcd(static_cast<u32>(in_rate), static_cast<u32>(kOutRate));
  f->up = kOutRate / g;
  f->down = static_cast<u32>(in_rate) / g;
  f->phases = std::min(f->up, kMaxPhases);
  // Converting down, the cutoff follows the output rate and the filter grows to match.
  double share = std::min(1.0, static_cast<double>(kOutRate) / in_rate);
  f->half = static_cast<int>(std::ceil(Resampler::kResampleHalfTaps / share));
  f->taps = 2 * f->half;
  double fc = kCutoff * share;  // cycles per input frame
  double i0_beta = bessel_i0(kBeta);

  f->table.assign(static_cast<size_t>(f->phases) * f->taps, 0);
  std::vector<double> row(f->taps);
  for (u32 p = 0; p < f->phases; ++p) {
    double d = static_cast<double>(p) / f->phases;
    double sum = 0.0;
    for (int k = 0; k < f->taps; ++k) {
      row[k] = prototype(d + f->half - 1 - k, fc, f->half, i0_beta);
      sum += row[k];
    }
    // Each row sums exactly to one, so a constant passes unchanged whatever the phase.
    int32_t *q = &f->table[static_cast<size_t>(p) * f->taps];
    int64_t qsum = 0;
    int biggest = 0;
    for (int k = 0; k < f->taps; ++k) {
      q[k] = static_cast<int32_t>(std::lround(row[k] / sum * (1 << kCoefBits)));
      qsum += q[k];
      if (std::abs(q[k]) > std::abs(q[biggest])) biggest = k;
    }
    q[biggest] += static_cast<int32_t>((int64_t{1} << kCoefBits) - qsum);
  }
  return f;
}

// Filters already made, by input rate. A clip's thread sets one up at its start, so a
// later clip at the same rate starts without the cost of designing it again.
static std::shared_ptr<const Resampler::Filter> filter_for(int in_rate) {
  static std::mutex lock;
  // Never destroyed, so a player thread still starting at exit finds it intact.
  static auto &made = *new std::map<int, std::shared_ptr<const Resampler::Filter>>();
  std::lock_guard<std::mutex> hold(lock);
  auto it = made.find(in_rate);
  if (it != made.end()) return it->second;
  if (made.size() >= 8) made.clear();  // odd rates: keep the memory bounded
  return made[in_rate] = make_filter(in_rate);
}

bool Resampler::Init(int in_rate, int channels) {
  channels_ = 0;
  filter_.reset();
  if (in_rate < kMinRate || in_rate > kMaxRate || channels < 1 || channels > 2) return false;
  filter_ = filter_for(in_rate);
  channels_ = channels;
  // Silence before the first frame, enough for the first output instant's whole filter.
  buf_.assign(static_cast<size_t>(filter_->taps) * channels_, 0);
  origin_ = -filter_->taps;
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
  buf_.insert(buf_.end(), static_cast<size_t>(filter_->taps) * channels_, 0);
  Produce(out, true);
}

void Resampler::Produce(std::vector<s16> *out, bool flushing) {
  const Filter &f = *filter_;
  const int64_t have = origin_ + static_cast<int64_t>(buf_.size() / channels_);
  for (;;) {
    // The output instant lies between input frames step_ - half and step_ - half + 1.
    int64_t centre = step_ - f.half;
    u32 phase = frac_;
    if (f.phases != f.up) {
      phase = static_cast<u32>((static_cast<uint64_t>(frac_) * f.phases + f.up / 2) / f.up);
      if (phase == f.phases) {
        phase = 0;
        centre++;
      }
    }
    int64_t first = centre - f.half + 1;
    if (first + f.taps > have) break;
    if (flushing && first > pushed_ - 1) break;
    const int32_t *c = &f.table[static_cast<size_t>(phase) * f.taps];
    const s16 *x = &buf_[static_cast<size_t>(first - origin_) * channels_];
    if (channels_ == 1) {
      int64_t acc = 0;
      for (int k = 0; k < f.taps; ++k) acc += static_cast<int64_t>(c[k]) * x[k];
      out->push_back(saturate((acc + (1 << (kCoefBits - 1))) >> kCoefBits));
    } else {
      int64_t l = 0, r = 0;
      for (int k = 0; k < f.taps; ++k) {
        l += static_cast<int64_t>(c[k]) * x[2 * k];
        r += static_cast<int64_t>(c[k]) * x[2 * k + 1];
      }
      out->push_back(saturate((l + (1 << (kCoefBits - 1))) >> kCoefBits));
      out->push_back(saturate((r + (1 << (kCoefBits - 1))) >> kCoefBits));
    }
    frac_ += f.down;
    step_ += frac_ / f.up;
    frac_ %= f.up;
  }
  // Drop history that no later output frame reaches.
  int64_t keep_from = step_ - f.taps;
  if (keep_from - origin_ > 4096) {
    size_t drop = static_cast<size_t>(keep_from - origin_);
    buf_.erase(buf_.begin(), buf_.begin() + static_cast<ptrdiff_t>(drop * channels_));
    origin_ = keep_from;
  }
}
