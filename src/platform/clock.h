// Time: a wrapping 32-bit millisecond clock and a sleep.
#pragma once
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 32 bits.
int32_t Millisecs();
void Delay(int milliseconds);

}  // namespace platform
