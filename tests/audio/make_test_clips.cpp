// Makes the Ogg Vorbis clips of kTestClips into a folder, with libvorbis's encoder. The
// same build of the encoder gives the same bytes every run (fixed serial numbers, no
// randomness but a fixed-seed generator).
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "numbers.h"
#include "test_clips.h"

namespace {

// Raised-cosine ramps of ramp seconds at both ends, so a tone starts and ends softly.
float envelope(int i, int frames, int rate, double ramp) {
  double t = static_cast<double>(i) / rate, end = static_cast<double>(frames - 1 - i) / rate;
  double g = 1.0;
  if (t < ramp) g *= 0.5 - 0.5 * std::cos(kPi * t / ramp);
  if (end < ramp) g *= 0.5 - 0.5 * std::cos(kPi * end / ramp);
  return static_cast<float>(g);
}

// The samples of one link, interleaved.
std::vector<float> synthesize(const TestClip &c, int link, int *rate) {
  *rate = c.rate;
  int frames = c.frames;
  std::string sound = c.sound;
  std::vector<float> pcm(static_cast<size_t>(frames) * c.channels);
  auto sine = [](double f, int i, int r) { return std::sin(2 * kPi * f * i / r); };
  uint32_t seed = 12345;
  auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<int32_t>(seed) / 2147483648.0);
  };
  if (sound == "chain") {
    // Two links, 500 Hz at the clip's rate and 800 Hz at rate2, both with some noise so
    // that each link's sound spans several pages (the decoders skip a link whose sound
    // fits in its last page).
    double f = link == 0 ? 500 : 800;
    if (link == 1) {
      *rate = c.rate2;
      frames = c.frames2;
      pcm.assign(frames, 0.0f);
    }
    for (int i = 0; i < frames; ++i) {
      double v = 0.4 * sine(f, i, *rate) + 0.15 * noise();
      pcm[i] = envelope(i, frames, *rate, 0.01) * static_cast<float>(v);
    }
    return pcm;
  }
  double f1 = 0, f2 = 0;
  std::sscanf(c.sound, "%*s %lf %lf", &f1, &f2);
  for (int i = 0; i < frames; ++i) {
    if (sound.rfind("sine", 0) == 0) {
      // A steady sine at half scale with 5 ms ramps.
      pcm[i] = 0.5f * envelope(i, frames, c.rate, 0.005) * static_cast<float>(sine(f1, i, c.rate));
    } else if (sound.rfind("tone", 0) == 0) {
      // A note with its third harmonic, 10 ms ramps.
      double v = 0.45 * sine(f1, i, c.rate) + 0.15 * sine(3 * f1, i, c.rate);
      pcm[i] = envelope(i, frames, c.rate, 0.01) * static_cast<float>(v);
    } else if (sound.rfind("stereo", 0) == 0) {
      float e = envelope(i, frames, c.rate, 0.01);
      pcm[2 * i] = 0.5f * e * static_cast<float>(sine(f1, i, c.rate));
      pcm[2 * i + 1] = 0.5f * e * static_cast<float>(sine(f2, i, c.rate));
    } else if (sound.rfind("onset", 0) == 0) {
      // Full level from the first sample: a cosine starting at its peak.
      pcm[i] = 0.7f * static_cast<float>(std::cos(2 * kPi * f1 * i / c.rate));
    } else {
      // Effects: a decaying noise burst, a falling sweep, a low rumble, like the game's.
      double t = static_cast<double>(i) / c.rate;
      double burst = std::exp(-3.0 * std::fmod(t, 1.6)) * noise();
      double sweep = std::sin(2 * kPi * (900 * t - 60 * t * t));
      double rumble = std::sin(2 * kPi * 55 * t) * (0.5 + 0.5 * std::sin(2 * kPi * 0.7 * t));
      double v = 0.35 * burst + 0.2 * sweep + 0.25 * rumble;
      pcm[i] = envelope(i, frames, c.rate, 0.02) * static_cast<float>(v);
    }
  }
  return pcm;
}

void append_page(const ogg_page &page, std::string *out) {
  out->append(reinterpret_cast<const char *>(page.header), page.header_len);
  out->append(reinterpret_cast<const char *>(page.body), page.body_len);
}

// Encode one logical stream and append its pages.
bool encode(const std::vector<float> &pcm, int channels, int rate, int serial, std::string *out) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) {
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&os, &page)) append_page(page, out);

  size_t frames = pcm.size() / channels, at = 0;
  bool done = false;
  while (!done) {
    size_t n = std::min<size_t>(1024, frames - at);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float **buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = pcm[(at + i) * channels + c];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) {
          append_page(page, out);
          if (ogg_page_eos(&page)) done = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_test_clips FOLDER\n");
    return 2;
  }
  int serial = 1000;
  for (const TestClip &c : kTestClips) {
    std::string bytes;
    int links = c.rate2 ? 2 : 1;
    for (int link = 0; link < links; ++link) {
      int rate = 0;
      std::vector<float> pcm = synthesize(c, link, &rate);
      if (!encode(pcm, c.channels, rate, serial++, &bytes)) {
        std::fprintf(stderr, "make_test_clips: cannot encode %s\n", c.name);
        return 1;
      }
    }
    std::string path = std::string(argv[1]) + "/" + c.name;
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f)) {
      std::fprintf(stderr, "make_test_clips: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
