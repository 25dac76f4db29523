// Ogg Vorbis decoding into memory with libvorbisfile, converted to the
// mixer's format.
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <new>
#include <vector>

#include "platform/mixer.h"

namespace platform::internal {

namespace {

struct MemorySource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

size_t ReadMem(void* ptr, size_t size, size_t count, void* source) {
  auto* m = static_cast<MemorySource*>(source);
  if (size == 0) return 0;
  const size_t want = size * count;
  const size_t n = std::min(want, m->size - m->pos);
  std::memcpy(ptr, m->data + m->pos, n);
  m->pos += n;
  return n / size;
}

int SeekMem(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemorySource*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->pos)
                                                                 : ogg_int64_t(m->size);
  ogg_int64_t to = base + offset;
  if (to < 0 || to > ogg_int64_t(m->size)) return -1;
  m->pos = size_t(to);
  return 0;
}

long TellMem(void* source) { return long(static_cast<MemorySource*>(source)->pos); }

// Walks the Ogg pages: every page must be whole and the last one must end
// its stream. A file cut short fails here even where the decoder would
// quietly play the part that is left.
bool PagesComplete(const std::vector<uint8_t>& bytes) {
  size_t off = 0;
  bool lastEnds = false;
  while (off < bytes.size()) {
    if (bytes.size() - off < 27 || std::memcmp(bytes.data() + off, "OggS", 4) != 0)
      return false;
    const uint8_t flags = bytes[off + 5];
    const size_t segments = bytes[off + 26];
    if (bytes.size() - off < 27 + segments) return false;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += bytes[off + 27 + i];
    const size_t pageSize = 27 + segments + body;
    if (bytes.size() - off < pageSize) return false;
    lastEnds = (flags & 0x04) != 0;
    off += pageSize;
  }
  return lastEnds;
}

}  // namespace

namespace {

// Opens the bytes of an Ogg Vorbis file that the mixer can play: whole pages
// to the end of the stream, mono or stereo at a rate of kMinSoundRate to
// kMaxSoundRate throughout, and, as far as the stream tells, no longer than
// the mixer keeps (15 minutes at its own rate). On success `vf` is open on
// `source` and its total frame count is in `total` (-1 when not told).
bool OpenPlayable(const std::vector<uint8_t>& bytes, MemorySource& source, OggVorbis_File& vf,
                  OggFormat& format, ogg_int64_t& total) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return false;
  if (!PagesComplete(bytes)) return false;
  source = MemorySource{bytes.data(), bytes.size(), 0};
  ov_callbacks callbacks{ReadMem, SeekMem, nullptr, TellMem};
  if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0) return false;
  const vorbis_info* info = ov_info(&vf, 0);
  bool ok = info && (info->channels == 1 || info->channels == 2) &&
            info->rate >= kMinSoundRate && info->rate <= kMaxSoundRate;
  for (long link = 1; ok && link < ov_streams(&vf); ++link) {
    const vorbis_info* other = ov_info(&vf, int(link));
    ok = other && other->channels == info->channels && other->rate == info->rate;
  }
  // A stream that says it is longer is refused before anything is decoded.
  total = -1;
  if (ok && ov_seekable(&vf)) {
    total = ov_pcm_total(&vf, -1);
    if (total >= 0 && !FitsMixLimit(uint64_t(total), info->rate)) ok = false;
  }
  if (!ok) {
    ov_clear(&vf);
    return false;
  }
  format.channels = info->channels;
  format.rate = info->rate;
  return true;
}

// Decodes a stream at the mixer's own rate straight into 16-bit stereo
// samples, without going through the resampler's floating point; the
// limit holds as the stream decodes.
bool DecodeAtMixRate(OggVorbis_File& vf, int channels, ogg_int64_t total,
                     std::vector<int16_t>& out) {
  // With room for the last read's whole buffer too: growing past the stream's
  // length at its end would copy every sample into twice the room.
  constexpr size_t kReadSamples = 8192;
  if (total > 0) out.reserve(size_t(total) * 2 + kReadSamples);
  std::vector<int16_t> mono;
  for (;;) {
    int bitstream = 0;
    size_t frames = 0;
    long got;
    if (channels == 2) {
      // Room for a whole read at the end of the samples so far.
      const size_t old = out.size();
      out.resize(old + kReadSamples);
      got = ov_read(&vf, reinterpret_cast<char*>(out.data() + old), int(kReadSamples * 2), 0, 2, 1,
                    &bitstream);
      frames = got > 0 ? size_t(got) / 4 : 0;
      out.resize(old + frames * 2);
    } else {
      mono.resize(4096);
      got = ov_read(&vf, reinterpret_cast<char*>(mono.data()), 4096 * 2, 0, 2, 1, &bitstream);
      frames = got > 0 ? size_t(got) / 2 : 0;
      for (size_t i = 0; i < frames; ++i) {
        out.push_back(mono[i]);
        out.push_back(mono[i]);
      }
    }
    if (got == 0) return true;
    if (got < 0) return false;  // a hole or bad data
    if (out.size() / 2 > kMaxSoundFrames) return false;
  }
}

bool DecodeResampled(OggVorbis_File& vf, int channels, long rate, ogg_int64_t total,
                     std::vector<int16_t>& out) {
  Resampler resampler(channels, rate);
  if (total > 0) resampler.Expect(uint64_t(total));
  std::vector<char> buffer(16384);
  std::vector<float> samples;
  for (;;) {
    int bitstream = 0;
    const long got = ov_read(&vf, buffer.data(), int(buffer.size()), 0, 2, 1, &bitstream);
    if (got == 0) break;
    if (got < 0) return false;  // a hole or bad data
    samples.clear();
    for (long i = 0; i + 1 < got; i += 2) {
      int16_t s;
      std::memcpy(&s, buffer.data() + i, 2);
      samples.push_back(s);
    }
    if (!resampler.Push(samples.data(), samples.size() / size_t(channels))) return false;
  }
  out = resampler.Finish();
  return true;
}

}  // namespace

SoundRef DecodeOgg(const std::vector<uint8_t>& bytes) {
  MemorySource source{};
  OggVorbis_File vf;
  OggFormat format;
  ogg_int64_t total = -1;
  if (!OpenPlayable(bytes, source, vf, format, total)) return nullptr;
  std::vector<int16_t> mixed;
  bool ok = false;
  try {
    ok = format.rate == kMixRate ? DecodeAtMixRate(vf, format.channels, total, mixed)
                                 : DecodeResampled(vf, format.channels, format.rate, total, mixed);
  } catch (const std::bad_alloc&) {
    ok = false;  // more than memory holds
  }
  ov_clear(&vf);
  if (!ok || mixed.empty()) return nullptr;
  auto sound = std::make_shared<Sound>();
  sound->samples = std::move(mixed);
  return sound;
}

bool CheckOgg(const std::vector<uint8_t>& bytes, OggFormat& format) {
  MemorySource source{};
  OggVorbis_File vf;
  ogg_int64_t total = -1;
  if (!OpenPlayable(bytes, source, vf, format, total)) return false;
  // A stream that holds no samples at all plays nothing.
  const bool ok = total != 0;
  ov_clear(&vf);
  return ok;
}

}  // namespace platform::internal
