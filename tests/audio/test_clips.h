// The Ogg Vorbis clips the audio tests and benchmark play, made at build time by
// make_test_clips, and the way to load them.
#pragma once
#include <string>

struct TestClip {
  const char *name;  // file name in the clip folder
  int rate;          // Hz
  int channels;
  int frames;
  const char *sound;  // what make_test_clips puts in it
  int rate2 = 0;      // a chained clip's second link, 0 for none
  int frames2 = 0;
};

// Every clip made; the sounds are explained in make_test_clips.cpp.
static const TestClip kTestClips[] = {
    {"sine1k_44100.ogg", 44100, 1, 44100, "sine 1000"},
    {"tone_44100.ogg", 44100, 1, 26460, "tone 440"},
    {"tone_22050.ogg", 22050, 1, 11025, "tone 660"},
    {"sine_8000.ogg", 8000, 1, 2000, "sine 400"},
    {"sine_11025.ogg", 11025, 1, 2756, "sine 400"},
    {"sine_16000.ogg", 16000, 1, 4000, "sine 400"},
    {"sine_32000.ogg", 32000, 1, 8000, "sine 400"},
    {"sine_96000.ogg", 96000, 1, 24000, "sine 400"},
    {"stereo_48000.ogg", 48000, 2, 14400, "stereo 500 750"},
    {"chain_44100_22050.ogg", 44100, 1, 52920, "chain", 22050, 22050},
    {"onset_44100.ogg", 44100, 1, 22050, "onset 1000"},
    {"long_44100.ogg", 44100, 1, 284445, "effects"},
};

// The bytes of a clip made at build time; empty if it cannot be read.
std::string LoadTestClip(const char *name);
