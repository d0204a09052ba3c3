// Band-limited sample-rate conversion of a clip's 16-bit PCM to the 48 kHz output rate.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <memory>
#include <vector>

#include "types.h"

// A polyphase windowed-sinc filter (Kaiser window) stepping through the input in exact
// rational steps: output frame n lies at input time n * in_rate / 48000 - kResampleHalfTaps,
// so the filter's rise before the first input frame and its decay after the last are
// played too and a clip starts and ends without a step. Integer arithmetic throughout: the
// same input gives the same output, bit for bit, on every run and however it is chunked.
class Resampler {
 public:
  // Half the filter length in input frames when converting up (longer when converting down).
  static constexpr int kResampleHalfTaps = 32;
  // Input rates accepted.
  static constexpr int kMinRate = 4000;
  static constexpr int kMaxRate = 192000;

  // Set up for in_rate Hz and 1 or 2 interleaved channels; false (and unusable) otherwise.
  bool Init(int in_rate, int channels);
  // Convert frames of interleaved input, appending every output frame now computable.
  void Push(const s16 *in, size_t frames, std::vector<s16> *out);
  // End of input: append the filter's decay. Nothing is appended when no input came.
  void Flush(std::vector<s16> *out);
  // Output frames that Push and Flush together make from in_frames input frames.
  static size_t OutputFrames(size_t in_frames, int in_rate);
  int channels() const { return channels_; }

  // The filter for one input rate (defined in resample.cpp).
  struct Filter;

 private:
  void Produce(std::vector<s16> *out, bool flushing);

  // The filter for one input rate, made once per rate and shared by every Resampler.
  std::shared_ptr<const Filter> filter_;
  int channels_ = 0;
  std::vector<s16> buf_;  // input history, interleaved; buf_[0] is input frame origin_
  int64_t origin_ = 0;
  int64_t step_ = 0;    // floor(n * down / up) for the next output frame n
  u32 frac_ = 0;        // (n * down) mod up
  int64_t pushed_ = 0;  // input frames seen
  bool flushed_ = false;
};
