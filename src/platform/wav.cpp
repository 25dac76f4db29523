// RIFF WAVE decoding: PCM (8, 16, 24, 32 bit) and 32/64-bit float, mono or
// stereo, at 1,000 to 400,000 Hz, converted to the mixer's format.
#include <algorithm>
#include <cstring>

#include "platform/mixer.h"

namespace platform::internal {

namespace {

// Turns the bytes of a RIFF WAVE file into a Sound, or null for input it does not take. The chunks
// are walked first to collect the format and the place of the samples, and the fields are checked
// together afterwards, since the format may follow the data. The samples then pass in runs, as
// floats scaled to the 16-bit range, through the Resampler, whose output becomes the sound.
// Integers are assembled byte by byte, so neither alignment nor the host's byte order matters to
// them.
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

SoundRef DecodeWav(const std::vector<uint8_t>& bytes) {
  const size_t size = bytes.size();
  const uint8_t* b = bytes.data();
  if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
    return nullptr;
  // The RIFF size leaves out its own 8-byte head. The sum is 64-bit, so a size near 4 GiB cannot
  // wrap; bytes after this end are ignored.
  const uint64_t end = uint64_t(Le32(b + 4)) + 8;
  if (end > size) return nullptr;  // cut short

  bool haveFormat = false, haveData = false;
  uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0;
  uint64_t dataOffset = 0, dataSize = 0;
  uint64_t off = 12;
  while (off + 8 <= end) {
    const uint8_t* chunk = b + off;
    const uint64_t chunkSize = Le32(chunk + 4);
    const uint64_t body = off + 8;
    if (body + chunkSize > end) return nullptr;  // a chunk runs past the file
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16) return nullptr;
      const uint8_t* f = b + body;
      format = Le16(f);
      channels = Le16(f + 2);
      rate = Le32(f + 4);
      blockAlign = Le16(f + 12);
      bits = Le16(f + 14);
      if (format == kFormatExtensible) {
        if (chunkSize < 40) return nullptr;
        format = Le16(f + 24);  // first two bytes of the sub-format GUID
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
      // The first data chunk counts, whereas a later fmt chunk replaces an earlier one.
      dataOffset = body;
      dataSize = chunkSize;
      haveData = true;
    }
    // Chunks start at even offsets: a body of 5 bytes at 44 is followed by a pad byte, so the next
    // chunk is at 50.
    off = body + chunkSize + (chunkSize & 1);
  }
  if (!haveFormat || !haveData) return nullptr;
  if (channels != 1 && channels != 2) return nullptr;
  if (rate < kMinSoundRate || rate > kMaxSoundRate) return nullptr;
  const bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool flt = format == kFormatFloat && (bits == 32 || bits == 64);
  if (!pcm && !flt) return nullptr;
  const unsigned bytesPerSample = bits / 8;
  // This also rules out a zero blockAlign before the division below.
  if (blockAlign != channels * bytesPerSample) return nullptr;
  // An incomplete last frame is dropped: 10 bytes at 4 per frame give 2 frames.
  const uint64_t frames = dataSize / blockAlign;
  if (frames == 0) return nullptr;
  // Longer than the mixer keeps: refused before anything is converted.
  if (!FitsMixLimit(frames, long(rate))) return nullptr;

  // Float samples are clamped to full scale first: a huge or NaN value must
  // not reach a conversion to integer.
  auto fullScale = [](double d) { return d == d ? std::clamp(d, -1.0, 1.0) : 0.0; };
  Resampler resampler(channels, long(rate));
  resampler.Expect(frames);
  std::vector<float> samples;
  const uint8_t* p = b + dataOffset;
  for (uint64_t done = 0; done < frames;) {
    const uint64_t run = std::min<uint64_t>(frames - done, 4096);
    samples.resize(size_t(run) * channels);
    for (size_t i = 0; i < samples.size(); ++i, p += bytesPerSample) {
      float v;
      if (flt && bits == 32) {
        float f;
        std::memcpy(&f, p, 4);
        v = float(fullScale(f) * 32768.0);
      } else if (flt) {
        double d;
        std::memcpy(&d, p, 8);
        v = float(fullScale(d) * 32768.0);
      } else if (bits == 8) {
        // 8-bit samples are unsigned around 128: 0 becomes -32768 and 255 becomes 32512.
        v = (int(p[0]) - 128) * 256.0f;
      } else if (bits == 16) {
        v = int16_t(Le16(p));
      } else if (bits == 24) {
        // The three bytes fill the top of the word so that their highest bit becomes the sign: 00
        // 00 80 gives -32768.
        int32_t s = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24);
        v = float(s / 65536.0);
      } else {
        v = float(int32_t(Le32(p)) / 65536.0);
      }
      samples[i] = v;
    }
    if (!resampler.Push(samples.data(), size_t(run))) return nullptr;
    done += run;
  }
  auto sound = std::make_shared<Sound>();
  sound->samples = resampler.Finish();
  if (sound->samples.empty()) return nullptr;
  return sound;
}

}  // namespace platform::internal
