// The shared generator against the standard MT19937 and its guard rails.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "core/random.h"

TEST(Random, MatchesTheStandardGeneratorForSeveralSeeds) {
  SeedRand(5489u);
  EXPECT_EQ(Rand32(), 3499211612u);
  // More than one state regeneration, for several seeds.
  for (uint32_t seed : {0u, 1u, 5489u, 19650218u, 0x80000000u, 4294967295u}) {
    std::mt19937 reference(seed);
    SeedRand(seed);
    for (int i = 0; i < 2000; ++i) {
      ASSERT_EQ(Rand32(), reference()) << "seed " << seed << " output " << i;
    }
  }
  // The 10000th output for the default seed is the published check value.
  SeedRand(5489u);
  uint32_t last = 0;
  for (int i = 0; i < 10000; ++i) last = Rand32();
  EXPECT_EQ(last, 4123659995u);
}

// Reseeding after any number of draws, a pass of the state left part made
// or just done, starts the standard sequence again.
TEST(Random, ReseedingAfterAnyNumberOfDrawsMatchesTheStandardGenerator) {
  uint32_t seed = 42u;
  for (int draws : {0, 1, 5, 226, 227, 228, 396, 397, 398, 623, 624, 625, 1300}) {
    SeedRand(seed);
    std::mt19937 reference(seed);
    for (int i = 0; i < draws; ++i) ASSERT_EQ(Rand32(), reference()) << draws << " draws, output " << i;
    seed = Rand32();  // draws + 1 made from it
    reference();
  }
  SeedRand(seed);
  std::mt19937 reference(seed);
  for (int i = 0; i < 1500; ++i) ASSERT_EQ(Rand32(), reference()) << "output " << i;
}

TEST(Random, NegativeSeedIsItsBitPattern) {
  SeedRand(static_cast<uint32_t>(int32_t{-1}));
  uint32_t a = Rand32(), b = Rand32();
  SeedRand(4294967295u);
  EXPECT_EQ(Rand32(), a);
  EXPECT_EQ(Rand32(), b);
}

TEST(Random, ReseedingRepeatsTheSequence) {
  SeedRand(77u);
  uint32_t first = Rand32();
  for (int i = 0; i < 1000; ++i) Rand32();
  SeedRand(77u);
  EXPECT_EQ(Rand32(), first);
}

TEST(Random, EveryReductionTakesExactlyOneOutput) {
  struct Case {
    const char* what;
    int64_t (*draw)();
    int64_t (*expected)(uint32_t output);
  };
  const Case cases[] = {
      {"RandMax(10)", [] { return int64_t{RandMax(10)}; },
       [](uint32_t r) { return int64_t{r % 10u}; }},
      {"RandMax(1)", [] { return int64_t{RandMax(1)}; }, [](uint32_t) { return int64_t{0}; }},
      {"RandRange(5,5)", [] { return int64_t{RandRange(5, 5)}; },
       [](uint32_t) { return int64_t{5}; }},
      {"RandRange(-3,3)", [] { return int64_t{RandRange(-3, 3)}; },
       [](uint32_t r) { return int64_t{-3 + static_cast<int64_t>(r % 7u)}; }},
      {"RandRange(full)", [] { return int64_t{RandRange(INT32_MIN, INT32_MAX)}; },
       [](uint32_t r) { return int64_t{static_cast<int32_t>(r + 0x80000000u)}; }},
      // Spans that would divide by zero: they must not fault.
      {"RandMax(0)", [] { return int64_t{RandMax(0)}; }, nullptr},
      {"RandRange(4,3)", [] { return int64_t{RandRange(4, 3)}; }, nullptr},
      {"RandRange(9,-9)", [] { return int64_t{RandRange(9, -9)}; }, nullptr},
  };
  for (const Case& c : cases) {
    std::mt19937 reference(1234u);
    SeedRand(1234u);
    for (int i = 0; i < 50; ++i) {
      uint32_t output = reference();
      int64_t got = c.draw();
      if (c.expected) {
        ASSERT_EQ(got, c.expected(output)) << c.what << " draw " << i;
      }
    }
    EXPECT_EQ(Rand32(), reference()) << c.what << " consumed a wrong number of outputs";
  }
}
