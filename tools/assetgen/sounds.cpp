// Synthesises the game's five sound clips: a bugle call, a splash, an explosion, a
// victory jingle and a sinking lament. Every random choice comes from a seeded generator.
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "numbers.h"

namespace gen {

namespace {

using Buf = std::vector<double>;

// xorshift64: fixed seeds make every clip the same on every run.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed) {}
  uint64_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  double uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double bi() { return uni() * 2.0 - 1.0; }
};

// A second-order filter (the usual audio cookbook forms), retunable every sample.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  void set(int kind, double f, double q, double rate) {
    double w = 2 * kPi * std::min(f, rate * 0.45) / rate, c = std::cos(w), al = std::sin(w) / (2 * q);
    double a0 = 1 + al;
    if (kind == 0) {  // low pass
      b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
    } else if (kind == 1) {  // high pass
      b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
    } else {  // band pass, 0 dB at the centre
      b0 = al, b1 = 0, b2 = -al;
    }
    a1 = -2 * c;
    a2 = 1 - al;
    b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
  }
  double run(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};
enum { kLow = 0, kHigh = 1, kBand = 2 };

size_t at(double t, int rate) { return static_cast<size_t>(std::max(0.0, t) * rate); }

void add(Buf &out, size_t i, double v) {
  if (i < out.size()) out[i] += v;
}

// A small room: four combs and two all-passes, mixed in at `wet`.
void reverb(Buf &x, int rate, double wet, double feedback) {
  const double comb_ms[4] = {29.7, 37.1, 41.1, 43.7}, all_ms[2] = {5.0, 1.7};
  Buf sum(x.size(), 0.0);
  for (double ms : comb_ms) {
    size_t d = static_cast<size_t>(ms * rate / 1000.0);
    Buf line(d, 0.0);
    double lp = 0;
    for (size_t i = 0; i < x.size(); i++) {
      double y = line[i % d];
      lp = lp * 0.3 + y * 0.7;  // damping: the tail loses its highs
      line[i % d] = x[i] + lp * feedback;
      sum[i] += y * 0.25;
    }
  }
  for (double ms : all_ms) {
    size_t d = static_cast<size_t>(ms * rate / 1000.0);
    Buf line(d, 0.0);
    for (size_t i = 0; i < sum.size(); i++) {
      double buf = line[i % d], in = sum[i];
      double y = -0.7 * in + buf;
      line[i % d] = in + 0.7 * y;
      sum[i] = y;
    }
  }
  for (size_t i = 0; i < x.size(); i++) x[i] = x[i] * (1 - wet * 0.5) + sum[i] * wet;
}

// Short fades at both ends, peak at -3 dBFS.
std::vector<float> finish(Buf &x, int rate, double fade_in, double fade_out) {
  // Nothing below hearing: it would only eat headroom.
  Biquad hp1, hp2;
  hp1.set(kHigh, 25, 0.7, rate);
  hp2.set(kHigh, 25, 0.7, rate);
  for (double &v : x) v = hp2.run(hp1.run(v));
  size_t fi = at(fade_in, rate), fo = at(fade_out, rate);
  for (size_t i = 0; i < fi && i < x.size(); i++) x[i] *= 0.5 - 0.5 * std::cos(kPi * i / fi);
  for (size_t i = 0; i < fo && i < x.size(); i++) x[x.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / fo);
  double peak = 0;
  for (double v : x) peak = std::max(peak, std::fabs(v));
  if (peak <= 0) throw std::runtime_error("a clip came out silent");
  double gain = std::pow(10.0, -3.0 / 20.0) / peak;
  std::vector<float> out(x.size());
  for (size_t i = 0; i < x.size(); i++) out[i] = static_cast<float>(x[i] * gain);
  return out;
}

// A brass voice: a harmonic tone that grows brighter as it grows louder, with a small
// pitch scoop at the attack and a vibrato that sets in once the note is held.
struct Brass {
  double attack = 0.025, release = 0.05, scoop = 0.025, vibrato = 0.004, mellow = 0.0;
};

void brass_note(Buf &out, int rate, double f, double t0, double dur, double amp, const Brass &b) {
  double phase = 0, total = dur + b.release * 6;
  size_t start = at(t0, rate), n = at(total, rate);
  int harmonics = std::max(1, static_cast<int>(rate * 0.42 / f));
  harmonics = std::min(harmonics, 16);
  for (size_t i = 0; i < n; i++) {
    double t = static_cast<double>(i) / rate;
    double e = std::min(1.0, t / b.attack) * (1.0 + 0.12 * std::exp(-t / 0.06));
    if (t > dur) e *= std::exp(-(t - dur) / b.release);
    double vib = b.vibrato * std::sin(2 * kPi * 5.4 * t) * std::clamp((t - 0.15) / 0.25, 0.0, 1.0);
    double fi = f * (1.0 - b.scoop * std::exp(-t / 0.02)) * (1.0 + vib);
    phase += 2 * kPi * fi / rate;
    double k = 0.8 + b.mellow - 0.38 * std::min(e, 1.0), s = 0, norm = 0;
    for (int h = 1; h <= harmonics; h++) {
      double a = std::exp(-k * (h - 1)) * (h == 1 ? 0.7 : 1.0);
      s += a * std::sin(h * phase);
      norm += a;
    }
    add(out, start + i, amp * e * s / norm);
  }
}

void snare(Buf &out, int rate, Rng &rng, double t0, double amp) {
  Biquad hp;
  hp.set(kHigh, 1800, 0.7, rate);
  size_t start = at(t0, rate), n = at(0.2, rate);
  for (size_t i = 0; i < n; i++) {
    double t = static_cast<double>(i) / rate;
    double v = hp.run(rng.bi()) * std::exp(-t / 0.05) + 0.6 * std::sin(2 * kPi * 185 * t) * std::exp(-t / 0.03);
    add(out, start + i, amp * v * std::min(1.0, t / 0.001));
  }
}

void drum(Buf &out, int rate, double t0, double amp) {
  double phase = 0;
  size_t start = at(t0, rate), n = at(0.7, rate);
  for (size_t i = 0; i < n; i++) {
    double t = static_cast<double>(i) / rate;
    phase += 2 * kPi * (55 + 60 * std::exp(-t / 0.04)) / rate;
    add(out, start + i, amp * std::sin(phase) * std::exp(-t / 0.2) * std::min(1.0, t / 0.002));
  }
}

void cymbal(Buf &out, int rate, Rng &rng, double t0, double amp, double decay) {
  Biquad hp, bp;
  hp.set(kHigh, 5000, 0.7, rate);
  bp.set(kBand, 8000, 1.5, rate);
  size_t start = at(t0, rate), n = at(decay * 5, rate);
  for (size_t i = 0; i < n; i++) {
    double t = static_cast<double>(i) / rate;
    double w = rng.bi();
    add(out, start + i, amp * (hp.run(w) + 0.5 * bp.run(w)) * std::exp(-t / decay) * std::min(1.0, t / 0.002));
  }
}

// ---------------------------------------------------------------------------------------

// A bugle call that ends on a held chord, over a snare roll and a cymbal.
std::vector<float> synth_start(int rate, size_t samples) {
  Buf x(samples, 0.0);
  Rng rng(0x5354415254ULL);
  const double G4 = 392.00, C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.50;
  Brass b;
  struct N {
    double t, f, d;
  } call[] = {{0.00, G4, 0.11}, {0.14, C5, 0.11}, {0.28, E5, 0.11}, {0.42, G5, 0.28},
              {0.76, E5, 0.09}, {0.88, G5, 0.09}, {1.00, C6, 1.05}};
  for (const N &n : call) brass_note(x, rate, n.f, n.t, n.d, 0.5, b);
  // Two more bugles join for the last note.
  Brass low = b;
  low.mellow = 0.15;
  brass_note(x, rate, G5, 1.02, 1.03, 0.3, low);
  brass_note(x, rate, E5, 1.04, 1.01, 0.26, low);
  brass_note(x, rate, C5, 1.06, 0.99, 0.22, low);
  for (int i = 0; i < 8; i++) snare(x, rate, rng, 0.42 + i * 0.07, 0.05 + 0.02 * i);
  snare(x, rate, rng, 0.0, 0.12);
  snare(x, rate, rng, 0.14, 0.08);
  snare(x, rate, rng, 0.28, 0.08);
  drum(x, rate, 1.0, 0.55);
  cymbal(x, rate, rng, 1.0, 0.12, 0.35);
  reverb(x, rate, 0.35, 0.72);
  return finish(x, rate, 0.004, 0.12);
}

// A falling shell's whistle, then the splash: a thump, a burst of water and droplets.
std::vector<float> synth_splash(int rate, size_t samples) {
  Buf x(samples, 0.0);
  Rng rng(0x53504C415348ULL);
  const double T = 0.50;
  // The whistle, falling in pitch as the shell comes down.
  double phase = 0;
  Biquad air;
  for (size_t i = 0; i < at(T + 0.03, rate); i++) {
    double t = static_cast<double>(i) / rate;
    double f = 2100.0 * std::pow(0.32, t / T);
    phase += 2 * kPi * f / rate;
    double e = std::pow(std::min(1.0, t / T), 1.6) * (t > T ? std::exp(-(t - T) / 0.008) : 1.0);
    air.set(kBand, f, 6.0, rate);
    double v = std::sin(phase) + 0.12 * std::sin(2 * phase) + 0.8 * air.run(rng.bi());
    add(x, i, 0.35 * e * v);
  }
  size_t s0 = at(T, rate);
  // The thump of the shell entering the water.
  phase = 0;
  for (size_t i = 0; i < at(0.25, rate); i++) {
    double t = static_cast<double>(i) / rate;
    phase += 2 * kPi * (55 + 110 * std::exp(-t / 0.03)) / rate;
    add(x, s0 + i, 0.45 * std::sin(phase) * std::exp(-t / 0.06) * std::min(1.0, t / 0.002));
  }
  // The body of the splash, its brightness falling away, and the spray on top.
  Biquad body, spray;
  spray.set(kHigh, 3500, 0.7, rate);
  for (size_t i = 0; s0 + i < samples; i++) {
    double t = static_cast<double>(i) / rate;
    body.set(kLow, 500 + 5200 * std::exp(-t / 0.12), 0.9, rate);
    double w = rng.bi();
    double e = std::min(1.0, t / 0.006) * (std::exp(-t / 0.2) + 0.22 * std::exp(-t / 0.5));
    add(x, s0 + i, 1.2 * e * body.run(w) + 0.35 * std::exp(-t / 0.1) * spray.run(w));
  }
  // Droplets falling back: short rising chirps, fewer and softer as the splash settles.
  for (int d = 0; d < 42; d++) {
    double when = T + 0.06 + 0.75 * std::pow(rng.uni(), 1.7);
    double f0 = 700 + 1300 * rng.uni(), dur = 0.012 + 0.03 * rng.uni();
    double amp = (0.05 + 0.12 * rng.uni()) * std::exp(-(when - T) / 0.35);
    double ph = 0;
    size_t s = at(when, rate);
    for (size_t i = 0; i < at(dur, rate); i++) {
      double t = static_cast<double>(i) / rate;
      ph += 2 * kPi * f0 * (1.0 + 0.9 * t / dur) / rate;
      add(x, s + i, amp * std::sin(ph) * std::sin(kPi * t / dur));
    }
  }
  reverb(x, rate, 0.2, 0.6);
  return finish(x, rate, 0.004, 0.25);
}

// An explosion: a deep thump and a crack, crackling debris and a long rumble.
std::vector<float> synth_xplode(int rate, size_t samples) {
  Buf x(samples, 0.0);
  Rng rng(0x58504C4F4445ULL);
  double phase = 0, brown = 0;
  Biquad blast, body, rumble_hp, rumble, rumble2;
  body.set(kBand, 320, 0.7, rate);
  rumble_hp.set(kHigh, 30, 0.7, rate);
  rumble.set(kLow, 170, 0.8, rate);
  rumble2.set(kLow, 170, 0.8, rate);
  for (size_t i = 0; i < samples; i++) {
    double t = static_cast<double>(i) / rate;
    double attack = std::min(1.0, t / 0.0025);
    phase += 2 * kPi * (42 + 95 * std::exp(-t / 0.07)) / rate;
    double thump = std::sin(phase) * std::exp(-t / 0.25);
    blast.set(kLow, 300 + 5000 * std::exp(-t / 0.09), 0.8, rate);
    double w = rng.bi();
    double crack = blast.run(w) * std::exp(-t / 0.16);
    double boom = body.run(w) * std::exp(-t / 0.35);
    brown = brown * 0.995 + w * 0.1;
    double wobble = 1.0 + 0.3 * std::sin(2 * kPi * 3.1 * t) * std::sin(2 * kPi * 1.7 * t + 1.0);
    double roll = rumble2.run(rumble.run(rumble_hp.run(brown))) * std::exp(-t / 0.5) * wobble;
    x[i] = attack * (0.7 * thump + 1.2 * crack + 1.6 * boom + 1.6 * roll);
  }
  // Debris: short bursts of crackle, thinning out.
  Biquad hp;
  hp.set(kHigh, 900, 0.7, rate);
  for (int k = 0; k < 70; k++) {
    double when = 0.03 + 0.8 * std::pow(rng.uni(), 1.8);
    double dur = 0.002 + 0.008 * rng.uni(), amp = (0.08 + 0.25 * rng.uni()) * std::exp(-when / 0.3);
    size_t s = at(when, rate);
    for (size_t i = 0; i < at(dur, rate); i++) {
      double t = static_cast<double>(i) / rate;
      add(x, s + i, amp * hp.run(rng.bi()) * std::sin(kPi * t / dur));
    }
  }
  for (double &v : x) v = std::tanh(1.8 * v) / std::tanh(1.8);
  reverb(x, rate, 0.25, 0.65);
  return finish(x, rate, 0.003, 0.3);
}

// A struck bell-like tone: a few partials, each dying away on its own time.
void bell(Buf &out, int rate, double f, double t0, double decay, double amp) {
  const double ratio[4] = {1.0, 2.0, 3.0, 4.16}, gain[4] = {1.0, 0.45, 0.22, 0.1};
  size_t start = at(t0, rate), n = at(decay * 6, rate);
  for (int p = 0; p < 4; p++) {
    if (f * ratio[p] > rate * 0.45) continue;
    for (size_t i = 0; i < n; i++) {
      double t = static_cast<double>(i) / rate;
      double e = std::min(1.0, t / 0.003) * std::exp(-t * (1.0 + p * 0.8) / decay);
      add(out, start + i, amp * gain[p] * e * std::sin(2 * kPi * f * ratio[p] * t));
    }
  }
}

// A rising arpeggio that lands on a bright chord.
std::vector<float> synth_win(int rate, size_t samples) {
  Buf x(samples, 0.0);
  const double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.50, E6 = 1318.51, G6 = 1567.98;
  const double notes[4] = {C5, E5, G5, C6};
  for (int i = 0; i < 4; i++) {
    bell(x, rate, notes[i], i * 0.085, 0.22, 0.5);
    bell(x, rate, notes[i] / 2, i * 0.085, 0.15, 0.2);
  }
  for (double f : {C6, E6, G6}) bell(x, rate, f, 0.36, 0.42, 0.36);
  bell(x, rate, C5, 0.36, 0.5, 0.3);
  bell(x, rate, 2 * C6, 0.44, 0.3, 0.12);
  reverb(x, rate, 0.25, 0.6);
  return finish(x, rate, 0.003, 0.12);
}

// A slow falling horn melody over dark chords; then the ship goes down: a groaning hull,
// a deep rumble and rising bubbles.
std::vector<float> synth_lose(int rate, size_t samples) {
  Buf x(samples, 0.0);
  Rng rng(0x4C4F5345ULL);
  Brass horn;
  horn.attack = 0.09;
  horn.release = 0.12;
  horn.scoop = 0.01;
  horn.vibrato = 0.006;
  horn.mellow = 0.45;
  const double A2 = 110.0, E3 = 164.81, A3 = 220.0, B3 = 246.94, C4 = 261.63, D4 = 293.66,
               E4 = 329.63, Gs3 = 207.65, E2 = 82.41, B2 = 123.47;
  struct N {
    double t, f, d;
  } melody[] = {{0.00, E4, 0.5}, {0.62, D4, 0.5}, {1.24, C4, 0.5}, {1.86, B3, 0.95}, {3.00, A3, 1.9}};
  for (const N &n : melody) brass_note(x, rate, n.f, n.t, n.d, 0.45, horn);
  // Soft chords under the melody.
  Brass pad = horn;
  pad.attack = 0.35;
  pad.release = 0.3;
  pad.mellow = 0.9;
  pad.vibrato = 0.0;
  for (double f : {A2, E3}) brass_note(x, rate, f, 0.0, 1.7, 0.2, pad);
  for (double f : {E2, B2, Gs3}) brass_note(x, rate, f, 1.86, 0.95, 0.18, pad);
  for (double f : {A2, E3}) brass_note(x, rate, f, 3.0, 2.0, 0.2, pad);
  // The hull groans as it sinks: a low buzzing tone sliding down.
  Biquad groan_f;
  groan_f.set(kLow, 300, 1.2, rate);
  double ph = 0;
  for (size_t i = at(3.2, rate); i < samples; i++) {
    double t = static_cast<double>(i) / rate - 3.2;
    double f = 70.0 * std::pow(0.55, t / 3.0);
    ph += f / rate;
    double saw = 2.0 * (ph - std::floor(ph)) - 1.0;
    double e = std::min(1.0, t / 0.8) * std::exp(-t / 1.6) * (1.0 + 0.4 * std::sin(2 * kPi * 0.9 * t));
    x[i] += 0.25 * e * groan_f.run(saw);
  }
  // A deep rumble of water closing over it.
  Biquad lp1, lp2;
  lp1.set(kLow, 140, 0.7, rate);
  lp2.set(kLow, 140, 0.7, rate);
  double brown = 0;
  for (size_t i = at(2.9, rate); i < samples; i++) {
    double t = static_cast<double>(i) / rate - 2.9;
    brown = brown * 0.996 + rng.bi() * 0.1;
    double e = std::min(1.0, t / 1.2) * std::exp(-t / 1.4);
    x[i] += 1.3 * e * lp2.run(lp1.run(brown));
  }
  // Bubbles rising: chirps sweeping upwards, a flurry that thins out.
  for (int k = 0; k < 60; k++) {
    double when = 3.6 + 2.4 * std::pow(rng.uni(), 1.4);
    double f0 = 250 + 500 * rng.uni(), dur = 0.03 + 0.05 * rng.uni();
    double amp = (0.04 + 0.08 * rng.uni()) * std::exp(-(when - 3.6) / 1.2);
    double p = 0;
    size_t s = at(when, rate);
    for (size_t i = 0; i < at(dur, rate); i++) {
      double t = static_cast<double>(i) / rate;
      p += 2 * kPi * f0 * (1.0 + 1.4 * t / dur) / rate;
      add(x, s + i, amp * std::sin(p) * std::sin(kPi * t / dur));
    }
  }
  reverb(x, rate, 0.35, 0.75);
  return finish(x, rate, 0.006, 0.5);
}

}  // namespace

const std::vector<ClipEntry> &clip_catalogue() {
  static const std::vector<ClipEntry> list = {
      {"start", 44100, 2.56, 22072, synth_start},
      {"splash", 44100, 1.36, 15890, synth_splash},
      {"xplode", 44100, 1.33, 14610, synth_xplode},
      {"win", 22050, 1.15, 10382, synth_win},
      {"lose", 44100, 6.45, 52864, synth_lose},
  };
  return list;
}

void write_sounds(const std::string &dir) {
  for (const ClipEntry &c : clip_catalogue()) {
    size_t n = static_cast<size_t>(std::lround(c.seconds * c.rate));
    std::vector<float> samples = c.synth(c.rate, n);
    std::vector<uint8_t> file = encode_clip(samples, c.rate, c.bytes, c.name);
    std::string path = dir + "/" + c.name + ".ogg";
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size() || std::fclose(f) != 0)
      throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace gen
