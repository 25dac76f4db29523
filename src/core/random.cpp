// The shared MT19937 generator: one state for the whole program.
#include "core/random.h"

#include <algorithm>

namespace {

constexpr int kN = 624;
constexpr int kM = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7FFFFFFFu;

// The state is made as it is needed, in the order the standard generator
// makes it all at once: a seed fills it from its first word on, and each
// pass of the generator renews word i from words i, i + 1 and i + kM. A
// caller that reseeds after a few draws (the level-set scrambler does so
// every few bytes) then pays for those words alone; the outputs are the
// standard ones.
uint32_t state[kN];
int position = kN + 1;  // kN + 1: never seeded
int seeded = kN;        // words of the state made from the seed so far
int renewed = 0;        // words of the state renewed in this pass

// The words from the seed up to word `upTo`.
void SeedUpTo(int upTo) {
  for (; seeded <= upTo; ++seeded)
    state[seeded] = 1812433253u * (state[seeded - 1] ^ (state[seeded - 1] >> 30)) +
                    static_cast<uint32_t>(seeded);
}

// Renews word i of the state; the words before it are renewed already.
void Renew(int i) {
  const int next = i + 1 < kN ? i + 1 : 0, far = i + kM < kN ? i + kM : i + kM - kN;
  if (seeded < kN) SeedUpTo(std::max(next, far));
  uint32_t y = (state[i] & kUpper) | (state[next] & kLower);
  uint32_t word = state[far] ^ (y >> 1);
  if (y & 1u) word ^= kMatrix;
  state[i] = word;
}

}  // namespace

void SeedRand(uint32_t seed) {
  state[0] = seed;
  seeded = 1;
  position = kN;
}

uint32_t Rand32() {
  if (position > kN) SeedRand(5489u);
  if (position >= kN) {
    position = 0;
    renewed = 0;
  }
  while (renewed <= position) Renew(renewed++);
  if (renewed == kN) seeded = kN;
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
