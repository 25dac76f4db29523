// The shared MT19937 generator: one state for the whole program.
#include "core/random.h"

namespace {

constexpr int kN = 624;
constexpr int kM = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7FFFFFFFu;

uint32_t state[kN];
int position = kN + 1;  // kN + 1: never seeded

void Regenerate() {
  for (int i = 0; i < kN; ++i) {
    uint32_t y = (state[i] & kUpper) | (state[(i + 1) % kN] & kLower);
    uint32_t next = state[(i + kM) % kN] ^ (y >> 1);
    if (y & 1u) next ^= kMatrix;
    state[i] = next;
  }
  position = 0;
}

}  // namespace

void SeedRand(uint32_t seed) {
  state[0] = seed;
  for (int i = 1; i < kN; ++i) {
    state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + static_cast<uint32_t>(i);
  }
  position = kN;
}

uint32_t Rand32() {
  if (position > kN) SeedRand(5489u);
  if (position >= kN) Regenerate();
  uint32_t y = state[position++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

uint32_t RandMax(uint32_t n) {
  uint32_t r = Rand32();
  return n == 0 ? 0 : r % n;
}

int32_t RandRange(int32_t lo, int32_t hi) {
  uint32_t r = Rand32();
  uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u;
  // A span of 0 is the full 32-bit range (or hi just below lo): every
  // output is then a valid offset, and hi < lo gives lo.
  uint32_t offset = 0;
  if (hi < lo) {
    offset = 0;
  } else if (span == 0) {
    offset = r;
  } else {
    offset = r % span;
  }
  return static_cast<int32_t>(static_cast<uint32_t>(lo) + offset);
}
