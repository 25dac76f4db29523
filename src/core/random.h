// The shared MT19937 random-number generator. The level-set and profile
// scramblers depend on its exact output sequence.
#pragma once
#include <cstdint>

void SeedRand(uint32_t seed);
uint32_t Rand32();
uint32_t RandMax(uint32_t n);                // Rand32() mod n (0 when n is 0)
int32_t RandRange(int32_t lo, int32_t hi);   // lo + Rand32() mod (hi - lo + 1); lo when hi < lo
