// The built-in sound clips: the embedded bytes and sizes, the Ogg stream's structure, and a
// full decode with the game's Vorbis decoder.
#include <gtest/gtest.h>
#include <tremor/ivorbiscodec.h>
#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "asset_files.h"
#include "assets.h"

namespace {

// One built-in clip: its embedded array and size constant, with the byte count, sample rate and
// length in seconds that the tests expect.
struct ClipRow {
  const char *name;
  const unsigned char *data;
  const int *size;
  int bytes;
  long rate;
  double seconds;
};
const ClipRow kClips[] = {
    {"start", start, &start_size, 22072, 44100, 2.56},
    {"splash", splash, &splash_size, 15890, 44100, 1.36},
    {"xplode", xplode, &xplode_size, 14610, 44100, 1.33},
    {"win", win, &win_size, 10382, 22050, 1.15},
    {"lose", lose, &lose_size, 52864, 44100, 6.45},
};

// Reads a little-endian 32-bit field. p[3] is widened to uint32_t before its shift, so a top byte
// of 128 or more does not land in an int's sign bit.
uint32_t Le32(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// The Ogg page checksum: CRC-32 with polynomial 0x04c11db7, no reflection, over the page
// with its checksum field zeroed.
uint32_t PageCrc(const unsigned char *page, size_t len) {
  uint32_t crc = 0;
  for (size_t i = 0; i < len; i++) {
    // Bytes 22 to 25 of a page hold the stored checksum, and they count as zeros while the
    // checksum is computed.
    uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
    crc ^= uint32_t(byte) << 24;
    for (int b = 0; b < 8; b++) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// A memory file for the decoder's callbacks.
struct MemFile {
  const unsigned char *data;
  size_t size, pos;
};
// An fread-style callback: it copies at most what remains, advances the cursor and returns whole
// items, or 0 when size is 0.
size_t MemRead(void *out, size_t size, size_t n, void *src) {
  MemFile *f = static_cast<MemFile *>(src);
  size_t want = size * n, have = std::min(want, f->size - f->pos);
  std::memcpy(out, f->data + f->pos, have);
  f->pos += have;
  return size ? have / size : 0;
}
int MemSeek(void *src, ogg_int64_t offset, int whence) {
  MemFile *f = static_cast<MemFile *>(src);
  // Any whence other than SEEK_SET or SEEK_CUR counts from the end. A target before 0 or past the
  // size returns -1 and leaves pos unchanged.
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(f->pos) : ogg_int64_t(f->size);
  if (base + offset < 0 || base + offset > ogg_int64_t(f->size)) return -1;
  f->pos = static_cast<size_t>(base + offset);
  return 0;
}
int MemClose(void *) { return 0; }
long MemTell(void *src) { return static_cast<long>(static_cast<MemFile *>(src)->pos); }

}  // namespace

TEST(AssetClips, SizeConstantsArrayAndFileAgreeWithTheCatalogue) {
  for (const ClipRow &c : kClips) {
    std::vector<uint8_t> file = ReadSourceFile(std::string("sfx/") + c.name + ".ogg");
    // The size constant, the array and the file on disk must all match the byte count listed in
    // kClips.
    EXPECT_EQ(c.bytes, *c.size) << c.name;
    ASSERT_EQ(size_t(c.bytes), file.size()) << c.name;
    EXPECT_EQ(0, std::memcmp(c.data, file.data(), file.size())) << c.name;
  }
}

TEST(AssetClips, EachIsOneMonoVorbisIStreamFromFirstPageToEndOfStream) {
  for (const ClipRow &c : kClips) {
    SCOPED_TRACE(c.name);
    const unsigned char *p = c.data;
    size_t pos = 0, pages = 0;
    uint32_t serial = 0, sequence = 0;
    bool eos = false;
    // Walks the clip page by page. Each Ogg page is a 27-byte header, then one lacing byte per
    // segment (the segment count is at offset 26), then a body whose length is the sum of the
    // lacing bytes.
    while (pos < size_t(*c.size)) {
      ASSERT_FALSE(eos) << "bytes after the end-of-stream page";
      ASSERT_LE(pos + 27, size_t(*c.size));
      const unsigned char *page = p + pos;
      ASSERT_EQ(0, std::memcmp(page, "OggS", 4)) << "at " << pos;
      EXPECT_EQ(0, page[4]);
      int flags = page[5];
      size_t segments = page[26], body = 0;
      ASSERT_LE(pos + 27 + segments, size_t(*c.size));
      for (size_t s = 0; s < segments; s++) body += page[27 + s];
      size_t len = 27 + segments + body;
      ASSERT_LE(pos + len, size_t(*c.size));
      EXPECT_EQ(Le32(page + 22), PageCrc(page, len)) << "page " << pages;
      // Only the first page may carry the beginning-of-stream flag 0x02. Every later page must
      // have it clear and must repeat the first page's serial number from offset 14.
      if (pages == 0) {
        serial = Le32(page + 14);
        EXPECT_EQ(0x02, flags) << "the first page opens the stream";
        // The identification header: Vorbis version 0, one channel, the clip's rate.
        const unsigned char *id = page + 27 + segments;
        ASSERT_EQ(0, std::memcmp(id, "\x01vorbis", 7));
        EXPECT_EQ(0u, Le32(id + 7));
        EXPECT_EQ(1, id[11]);
        EXPECT_EQ(uint32_t(c.rate), Le32(id + 12));
      } else {
        EXPECT_EQ(serial, Le32(page + 14)) << "a second logical stream";
        EXPECT_EQ(0, flags & 0x02) << "page " << pages;
      }
      // Page sequence numbers at offset 18 must run 0, 1, 2 and so on without gaps.
      EXPECT_EQ(sequence++, Le32(page + 18));
      // Flag 0x04 marks end of stream; the check at the top of the loop fails if any byte follows
      // that page.
      eos = flags & 0x04;
      pos += len;
      pages++;
    }
    EXPECT_TRUE(eos);
    EXPECT_EQ(size_t(*c.size), pos);
  }
}

TEST(AssetClips, DecodeToTheirEndAtTheirRateAndLength) {
  for (const ClipRow &c : kClips) {
    SCOPED_TRACE(c.name);
    MemFile mem{c.data, size_t(*c.size), 0};
    OggVorbis_File vf;
    ov_callbacks cb = {MemRead, MemSeek, MemClose, MemTell};
    // The decoder reads through the MemFile callbacks, so it works straight from the embedded
    // array.
    ASSERT_EQ(0, ov_open_callbacks(&mem, &vf, nullptr, 0, cb));
    vorbis_info *vi = ov_info(&vf, -1);
    EXPECT_EQ(0, vi->version);
    EXPECT_EQ(1, vi->channels);
    EXPECT_EQ(c.rate, vi->rate);
    EXPECT_EQ(1, ov_streams(&vf));
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The decoded sample count divided by the rate must match the listed length within 10 ms; for
    // example, win at 22050 Hz and 1.15 s is about 25358 samples.
    EXPECT_NEAR(c.seconds, double(total) / c.rate, 0.010);

    std::vector<int16_t> pcm;
    char buf[4096];
    int section = 0;
    long got;
    while ((got = ov_read(&vf, buf, sizeof buf, &section)) != 0) {
      ASSERT_GT(got, 0) << "decoding error";
      // ov_read returns a byte count and each 16-bit sample is 2 bytes. With one channel, samples
      // equal PCM frames, which is why the total is compared with ov_pcm_total.
      size_t n = size_t(got) / 2;
      size_t at = pcm.size();
      pcm.resize(at + n);
      std::memcpy(&pcm[at], buf, n * 2);
    }
    ov_clear(&vf);
    EXPECT_EQ(size_t(total), pcm.size());

    // Loud but not clipped, and starting and ending in near silence (no clicks).
    int peak = 0;
    for (int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
    // The peak is measured in dB below full scale. A peak of 20000 gives 20 * log10(0.61), about
    // -4.3 dB, which passes; a peak of 32767 gives about 0 dB and fails.
    double peak_db = 20 * std::log10(peak / 32768.0);
    EXPECT_GT(peak_db, -5.0);
    EXPECT_LT(peak_db, -1.0);
    // This is 44 samples at 44100 Hz and 22 at 22050 Hz; that many samples at each end must stay
    // under 1600 in magnitude.
    size_t edge = size_t(c.rate / 1000);  // 1 ms
    ASSERT_GT(pcm.size(), 2 * edge);
    for (size_t i = 0; i < edge; i++) {
      EXPECT_LT(std::abs(int(pcm[i])), 1600) << "start, sample " << i;
      EXPECT_LT(std::abs(int(pcm[pcm.size() - 1 - i])), 1600) << "end, sample " << i;
    }
  }
}
