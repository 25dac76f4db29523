// A tone encoded as Ogg Vorbis, for the tests, fuzz seeds and benchmarks
// that write sound files of their own. Whoever includes it links vorbisenc.
#pragma once
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace bvtest {

// `frames` frames of `channels` channels at `rate` Hz, every channel
// sample(frame), at VBR `quality`, in the logical stream `serial` (which
// tells the streams of a chain apart). Empty when the encoder refuses the
// format.
inline std::vector<uint8_t> EncodeOggTone(int channels, int rate, long frames, float quality,
                                          int serial, const std::function<float(long)>& sample) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return {};
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  std::vector<uint8_t> out;
  ogg_page og;
  auto append = [&] {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };
  ogg_packet header, comments, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &code);
  while (ogg_stream_flush(&os, &og)) append();

  long written = 0;
  bool eos = false;
  while (!eos) {
    const long chunk = std::min(1024L, frames - written);
    if (chunk > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, int(chunk));
      for (long i = 0; i < chunk; ++i) {
        const float s = sample(written + i);
        for (int c = 0; c < channels; ++c) buffer[c][i] = s;
      }
      vorbis_analysis_wrote(&vd, int(chunk));
      written += chunk;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &og)) {
          append();
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace bvtest
