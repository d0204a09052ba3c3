// What the audio tests and benchmark measure: the stream a clip should give, and spectra.
#pragma once
#include <string>
#include <vector>

#include "types.h"

// One link of a clip decoded with Tremor: its format and its PCM, interleaved.
struct DecodedLink {
  int rate;
  int channels;
  std::vector<s16> pcm;
};

// Decode every link of an Ogg Vorbis clip held in memory; empty if it cannot be opened.
std::vector<DecodedLink> DecodeClip(const std::string &bytes);
// The 48 kHz stereo frames (interleaved) the player should stream for the clip: each run
// of links of one format converted in one go, mono on both sides.
std::vector<s16> ExpectedStream(const std::string &bytes);

// Spectrum of a signal: the strongest component's frequency, and the strongest other
// component (anything outside the main lobe around that peak, DC included) relative to it.
struct Spectrum {
  double peak_hz;
  double worst_spur_db;
};
// Analyse 16384 samples of x from start (Blackman-Harris window, sidelobes below -92 dB).
Spectrum Analyse(const std::vector<double> &x, size_t start, double rate);
