// A decoded sound written as the WAV file it would make (16-bit stereo at
// the mixer's rate), for the sound targets' second read.
#pragma once
#include <cstdint>
#include <vector>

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

}  // namespace bvfuzz
