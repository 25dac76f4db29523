/*
 * Turns float samples into complete file images in memory and only then puts them on disk. The WAV
 * path lays out a 44-byte header by hand and appends clamped 16-bit samples; the Ogg path feeds
 * libvorbis in chunks and collects the finished Ogg pages. Both end in WriteAll, which goes
 * through a temporary name, so a failed encode or write never leaves a half-written file under the
 * final name.
 */
#include "sound_files.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace soundfiles {
namespace {

constexpr int kRate = 44100;

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Low byte first, as RIFF wants, whatever the byte order of the machine.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Clamps evenly to 32767 on both sides, so -32768 is never produced. For example 0.5 gives
// 16383.5, rounded to 16384, and 1.2 is held at 32767.
int16_t ToPcm(float v) {
  double s = std::lround(static_cast<double>(v) * 32767.0);
  if (s > 32767) s = 32767;
  if (s < -32767) s = -32767;
  return static_cast<int16_t>(s);
}

// Writes to "<path>.part" and renames it once all bytes are flushed. The inner scope closes the
// file before the rename, which some platforms require.
bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string temp = path + ".part";
  {
    File f(std::fopen(temp.c_str(), "wb"));
    if (!f) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return false;
    if (std::fflush(f.get()) != 0) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own 8 bytes of tag and length: 100 samples make 200 data bytes, a
  // size field of 236 and a file of 244 bytes.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);             // PCM
  Put16(out, 1);             // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);     // bytes per second
  Put16(out, 2);             // block align
  Put16(out, 16);            // bits per sample
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float v : samples) Put16(out, static_cast<uint16_t>(ToPcm(v)));
  return WriteAll(path, out);
}

bool WriteOgg(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right, float quality) {
  if (left.size() != right.size()) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, kRate, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x42564D55);  // fixed serial: same input, same file

  std::vector<uint8_t> out;
  auto takePage = [&](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Flushing here puts the three header packets on pages of their own, so audio starts on a fresh
  // page as Vorbis in Ogg demands.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) takePage(page);

  const size_t total = left.size();
  const size_t chunk = 4096;
  size_t pos = 0;
  bool ended = false;
  while (!ended) {
    size_t n = total - pos < chunk ? total - pos : chunk;
    if (n == 0) {
      // Writing zero samples tells libvorbis the input is over; the drain loop below then yields
      // the last blocks, with the final packet marked as end of stream.
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        buffer[0][i] = left[pos + i];
        buffer[1][i] = right[pos + i];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          takePage(page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    if (n == 0) ended = true;
  }
  while (ogg_stream_flush(&stream, &page) != 0) takePage(page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return WriteAll(path, out);
}

}  // namespace soundfiles
