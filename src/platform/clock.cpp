// The millisecond clock and the sleep, on the system's monotonic clock.
#include "platform/clock.h"

#include <time.h>

#include <cerrno>
#include <cstdint>

namespace platform {
namespace {

int64_t MonotonicMillis() {
  struct timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

int32_t Millisecs() {
  // Counted from the first call; the 64-bit count cut to 32 bits wraps like
  // the original clock.
  static const int64_t start = MonotonicMillis();
  return static_cast<int32_t>(static_cast<uint32_t>(MonotonicMillis() - start));
}

void Delay(int milliseconds) {
  if (milliseconds <= 0) return;
  struct timespec left;
  left.tv_sec = milliseconds / 1000;
  left.tv_nsec = long(milliseconds % 1000) * 1000000L;
  // An interrupted sleep carries on with the time that is left.
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
