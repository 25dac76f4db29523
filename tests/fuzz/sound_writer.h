// A decoded sound written as the WAV file it would make (16-bit stereo at
// the mixer's rate), and the sound targets' checks with their second read.
#pragma once
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "platform/mixer.h"

namespace bvfuzz {

inline std::vector<uint8_t> MixFormatWav(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> b;
  b.reserve(44 + samples.size() * 2);
  auto put16 = [&](uint32_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
  auto put32 = [&](uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
  };
  const uint32_t bytes = uint32_t(samples.size() * 2);
  tag("RIFF");
  put32(36 + bytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(2);
  put32(platform::kMixRate);
  put32(platform::kMixRate * 4);
  put16(4);
  put16(16);
  tag("data");
  put32(bytes);
  for (int16_t s : samples) put16(uint16_t(s));
  return b;
}

// A sound that decoded: whole stereo frames within the cap, and the same
// samples again when read back from the WAV file they make.
inline void CheckDecodedSound(const platform::SoundRef& sound) {
  BV_FUZZ_CHECK(!sound->samples.empty() && sound->samples.size() % 2 == 0);
  BV_FUZZ_CHECK(sound->Frames() <= platform::internal::kMaxSoundFrames);
  // The second read is left out for long sounds: its copies would cost the
  // fuzzer more memory than the reader itself may take.
  constexpr size_t kRoundTripFrames = 4 << 20;
  if (sound->Frames() > kRoundTripFrames) return;
  const platform::SoundRef again = platform::internal::DecodeWav(MixFormatWav(sound->samples));
  BV_FUZZ_CHECK(again && again->samples == sound->samples);
}

}  // namespace bvfuzz
