// The six task counters shown over the cave.
#pragma once
#include <array>
#include <memory>

class TCounters {
 public:
  static constexpr int kCounters = 6;
  int x = 0, y = 0;    // position
  int tx = 0, ty = 0;  // target position
  int value = 0;

  static std::array<std::shared_ptr<TCounters>, kCounters> counters;
  static int hidden;  // 1 while the counters are hidden

  // Creates the six counters at the bottom centre of the screen, hidden.
  static void Init();
};
