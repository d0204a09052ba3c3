// Ogg Vorbis encoding of a mono clip to an exact file size.
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "sounds.h"

namespace gen {

namespace {

// Every clip carries the same stream serial number so that the bytes repeat run to run.
const int kSerial = 0x42534431;

struct Packet {
  std::vector<uint8_t> data;
  ogg_int64_t granule;
  bool eos;
};

// The identification and setup headers and the audio packets of one encoding; the
// comment header is made separately so that it can be padded.
struct Encoding {
  Packet ident, setup;
  std::vector<Packet> audio;
};

Packet copy(const ogg_packet &op) {
  return Packet{std::vector<uint8_t>(op.packet, op.packet + op.bytes), op.granulepos, op.e_o_s != 0};
}

Encoding encode(const std::vector<float> &samples, int rate, float quality) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0)
    throw std::runtime_error("the Vorbis encoder refused the clip's settings");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);

  Encoding enc;
  ogg_packet id, comment, setup;
  vorbis_analysis_headerout(&vd, &vc, &id, &comment, &setup);
  enc.ident = copy(id);
  enc.setup = copy(setup);

  const size_t chunk = 1024;
  size_t pos = 0;
  ogg_packet op;
  for (;;) {
    size_t n = std::min(chunk, samples.size() - pos);
    if (n > 0) {
      float **buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      std::memcpy(buf[0], samples.data() + pos, n * sizeof(float));
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) enc.audio.push_back(copy(op));
    }
    if (n == 0) break;
  }
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  if (enc.audio.empty() || !enc.audio.back().eos) throw std::runtime_error("the encoder ended no stream");
  return enc;
}

void append_page(std::vector<uint8_t> &out, const ogg_page &og) {
  out.insert(out.end(), og.header, og.header + og.header_len);
  out.insert(out.end(), og.body, og.body + og.body_len);
}

void packet_in(ogg_stream_state &os, const Packet &p, bool bos, ogg_int64_t packetno) {
  ogg_packet op;
  op.packet = const_cast<unsigned char *>(p.data.data());
  op.bytes = static_cast<long>(p.data.size());
  op.b_o_s = bos;
  op.e_o_s = p.eos;
  op.granulepos = p.granule;
  op.packetno = packetno;
  ogg_stream_packetin(&os, &op);
}

// The comment header: the clip's title and `padding` bytes of filler.
Packet comment_header(const std::string &title, size_t padding) {
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
  vorbis_comment_add_tag(&vc, "PADDING", std::string(padding, '0').c_str());
  ogg_packet op;
  vorbis_commentheader_out(&vc, &op);
  Packet p = copy(op);
  p.granule = 0;
  p.eos = false;
  ogg_packet_clear(&op);
  vorbis_comment_clear(&vc);
  return p;
}

// The whole file. The comment header either shares its page with the setup header or has
// a page of its own; the two layouts differ by one page header, which lets every size be
// reached (one layout alone skips a size where the comment's lacing grows by a byte).
std::vector<uint8_t> mux(const Encoding &enc, const Packet &comment, bool own_page) {
  ogg_stream_state os;
  ogg_stream_init(&os, kSerial);
  ogg_page og;
  std::vector<uint8_t> out;
  packet_in(os, enc.ident, true, 0);
  while (ogg_stream_flush(&os, &og)) append_page(out, og);
  packet_in(os, comment, false, 1);
  if (own_page)
    while (ogg_stream_flush(&os, &og)) append_page(out, og);
  packet_in(os, enc.setup, false, 2);
  while (ogg_stream_flush(&os, &og)) append_page(out, og);
  ogg_int64_t no = 3;
  for (const Packet &p : enc.audio) {
    packet_in(os, p, false, no++);
    while (ogg_stream_pageout(&os, &og)) append_page(out, og);
  }
  while (ogg_stream_flush(&os, &og)) append_page(out, og);
  ogg_stream_clear(&os);
  return out;
}

}  // namespace

std::vector<uint8_t> encode_clip(const std::vector<float> &samples, int rate, size_t bytes,
                                 const std::string &title) {
  const Packet bare = comment_header(title, 0);
  auto size_at = [&](float q, Encoding *keep) {
    Encoding e = encode(samples, rate, q);
    size_t n = mux(e, bare, false).size();
    if (keep) *keep = std::move(e);
    return n;
  };
  // The highest quality whose file, unpadded, still fits (with room for either layout).
  const size_t room = bytes - 40;
  Encoding best;
  float lo = -0.1f, hi = 1.0f, quality = hi;
  if (size_at(hi, &best) > room) {
    if (size_at(lo, &best) > room) throw std::runtime_error(title + " does not fit in its size");
    for (int i = 0; i < 14; i++) {
      float mid = (lo + hi) / 2;
      Encoding e;
      if (size_at(mid, &e) <= room) {
        lo = mid;
        best = std::move(e);
      } else {
        hi = mid;
      }
    }
    quality = lo;
  }
  // Grow the padding until the file is exactly the size wanted.
  const size_t base = mux(best, bare, false).size();
  for (size_t pad = bytes - base > 40 ? bytes - base - 40 : 0; pad <= bytes - base; pad++)
    for (bool own_page : {false, true}) {
      std::vector<uint8_t> file = mux(best, comment_header(title, pad), own_page);
      if (file.size() == bytes) {
        std::printf("%-7s quality %.4f, %zu bytes of audio and headers, %zu bytes of padding\n",
                    title.c_str(), quality, base, pad);
        return file;
      }
    }
  throw std::runtime_error("no padding brings " + title + " to its size");
}

}  // namespace gen
