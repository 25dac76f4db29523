// The millisecond clock and the sleep.
#include "platform/clock.h"

#include <SDL.h>

namespace platform {

int32_t Millisecs() {
  // SDL's 64-bit count, cut to 32 bits: wraps like the original clock.
  return static_cast<int32_t>(static_cast<uint32_t>(SDL_GetTicks64()));
}

void Delay(int milliseconds) {
  if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

}  // namespace platform
