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

// SDL's disk driver as the sound device: what it is given goes to a fresh file in the
// temporary directory (name and the process id), returned; written as fast as it can.
std::string UseDiskDevice(const std::string &name);
// The samples the disk device has written to file so far.
std::vector<s16> DiskDeviceOutput(const std::string &file);

// What a sound device was given (got) against the stream a clip should give (want), both
// interleaved stereo: empty when got holds want whole from its first sound on (the silence
// before it may differ), else what is wrong.
std::string ClipIntact(const std::vector<s16> &want, const std::vector<s16> &got);

// Spectrum of a signal: the strongest component's frequency, and the strongest other
// component (anything outside the main lobe around that peak, DC included) relative to it.
struct Spectrum {
  double peak_hz;
  double worst_spur_db;
};
// Analyse 16384 samples of x from start (Blackman-Harris window, sidelobes below -92 dB).
Spectrum Analyse(const std::vector<double> &x, size_t start, double rate);
