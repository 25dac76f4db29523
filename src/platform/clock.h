// Time: a wrapping 32-bit millisecond clock and a sleep.
#pragma once
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 32 bits.
int32_t Millisecs();
// The milliseconds from one reading to a later one, also across the wrap
// (readings less than 2^31 ms apart).
constexpr int32_t MillisecsBetween(int32_t from, int32_t to) {
  return static_cast<int32_t>(static_cast<uint32_t>(to) - static_cast<uint32_t>(from));
}
void Delay(int milliseconds);

}  // namespace platform
