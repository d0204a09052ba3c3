// Conversion of clip rates to 48 kHz: clean spectrum, exact length and placement, no
// dependence on chunking, no wrap-around at full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "audio_check.h"
#include "numbers.h"
#include "resample.h"

namespace {

std::vector<s16> sine(int rate, double hz, double amplitude, size_t frames) {
  std::vector<s16> x(frames);
  for (size_t i = 0; i < frames; ++i)
    x[i] = static_cast<s16>(std::lround(amplitude * std::sin(2 * kPi * hz * i / rate)));
  return x;
}

std::vector<s16> convert(const std::vector<s16> &in, int rate, int channels) {
  Resampler rs;
  EXPECT_TRUE(rs.Init(rate, channels));
  std::vector<s16> out;
  rs.Push(in.data(), in.size() / channels, &out);
  rs.Flush(&out);
  return out;
}

struct Tone {
  int rate;
  double hz;
};

void PrintTo(const Tone &tone, std::ostream *os) { *os << tone.hz << " Hz at " << tone.rate << " Hz"; }

class ResampleSine : public ::testing::TestWithParam<Tone> {};

// A sine comes out at its frequency with every other component at least 60 dB down: the
// images of the input rate above half of it are filtered out, near and far.
TEST_P(ResampleSine, ComesOutWithEverySpurBelowMinus60Db) {
  Tone tone = GetParam();
  std::vector<s16> out = convert(sine(tone.rate, tone.hz, 16384, tone.rate), tone.rate, 1);
  std::vector<double> x(out.begin(), out.end());
  Spectrum s = Analyse(x, 16000, 48000);
  EXPECT_NEAR(s.peak_hz, tone.hz, 48000.0 / 16384);
  EXPECT_LT(s.worst_spur_db, -60);
  RecordProperty("worst_spur_db", std::to_string(s.worst_spur_db));
  std::printf("%d Hz -> 48000 Hz: %.0f Hz sine, worst spurious component %.1f dB\n", tone.rate,
              tone.hz, s.worst_spur_db);
}

INSTANTIATE_TEST_SUITE_P(ClipRates, ResampleSine,
                         ::testing::Values(Tone{44100, 1000}, Tone{22050, 1000},
                                           Tone{44100, 18000}, Tone{22050, 9000}),
                         [](const ::testing::TestParamInfo<Tone> &info) {
                           return std::to_string(info.param.rate) + "Hz_" +
                                  std::to_string(static_cast<int>(info.param.hz)) + "Hz";
                         });

class ResampleRate : public ::testing::TestWithParam<int> {};

// An impulse lands where the rates say, and the output has exactly the announced length.
TEST_P(ResampleRate, LengthAndPlacementFollowTheRates) {
  int rate = GetParam();
  const size_t n = static_cast<size_t>(rate) / 10, at = n / 2;
  std::vector<s16> in(n, 0);
  in[at] = 20000;
  std::vector<s16> out = convert(in, rate, 1);
  EXPECT_EQ(out.size(), Resampler::OutputFrames(n, rate));
  size_t peak = 0;
  for (size_t i = 0; i < out.size(); ++i)
    if (std::abs(out[i]) > std::abs(out[peak])) peak = i;
  double half = Resampler::kResampleHalfTaps * std::max(1.0, rate / 48000.0);
  double expected = (at + half) * 48000.0 / rate;
  EXPECT_NEAR(static_cast<double>(peak), expected, 1.0);
  // A constant passes at exactly its level once the filter has risen.
  std::vector<s16> dc = convert(std::vector<s16>(n, -12345), rate, 1);
  EXPECT_EQ(dc[dc.size() / 2], -12345);
}

INSTANTIATE_TEST_SUITE_P(Rates, ResampleRate,
                         ::testing::Values(8000, 11025, 16000, 22050, 32000, 44100, 48000,
                                           96000),
                         [](const ::testing::TestParamInfo<int> &info) {
                           return std::to_string(info.param) + "Hz";
                         });

TEST(Resample, ChunkingDoesNotChangeTheOutput) {
  std::vector<s16> in(2 * 20000);
  uint32_t seed = 7;
  for (s16 &v : in) {
    seed = seed * 1664525u + 1013904223u;
    v = static_cast<s16>(seed >> 16);
  }
  std::vector<s16> whole = convert(in, 44100, 2);
  Resampler rs;
  ASSERT_TRUE(rs.Init(44100, 2));
  std::vector<s16> pieces;
  size_t at = 0, step = 1;
  while (at < 20000) {
    size_t n = std::min<size_t>(step, 20000 - at);
    rs.Push(&in[2 * at], n, &pieces);
    at += n;
    step = step * 3 % 1000 + 1;
  }
  rs.Flush(&pieces);
  EXPECT_EQ(pieces, whole);
}

// Full scale overshoots the 16-bit range by a hair: it must stop at the rails, never wrap.
TEST(Resample, FullScaleSaturatesInsteadOfWrapping) {
  std::vector<s16> out = convert(sine(44100, 1000, 32767, 44100), 44100, 1);
  double delay = Resampler::kResampleHalfTaps * 48000.0 / 44100;
  int worst = 0;
  for (size_t i = 2000; i + 2000 < out.size(); ++i) {
    double ideal = 32767 * std::sin(2 * kPi * 1000 * (i - delay) / 48000);
    worst = std::max(worst, static_cast<int>(std::lround(std::abs(out[i] - ideal))));
  }
  EXPECT_LE(worst, 8);
}

TEST(Resample, RefusesFormatsItCannotConvert) {
  struct Case {
    int rate, channels;
  } cases[] = {{3999, 1}, {192001, 1}, {0, 1}, {44100, 0}, {44100, 3}};
  for (const Case &c : cases) {
    Resampler rs;
    EXPECT_FALSE(rs.Init(c.rate, c.channels)) << c.rate << " Hz, " << c.channels << " channels";
    std::vector<s16> out;
    s16 x[4] = {1, 2, 3, 4};
    rs.Push(x, 2, &out);
    rs.Flush(&out);
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
