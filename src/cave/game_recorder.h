// The move recorder: run-length lists of the hero's decisions for
// auto-play and the demo.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class TGameRecorder {
 public:
  static constexpr int kEntries = 6000;
  std::vector<int> bufferCount = std::vector<int>(kEntries, 0);
  std::vector<uint8_t> buffer = std::vector<uint8_t>(kEntries, 0);
  int index = 0;
  int count = 0;
  int lastIndex = 0;

  // A new recorder; load not 0 reads the demo recording into it.
  static std::shared_ptr<TGameRecorder> Init(int load);
};

extern std::shared_ptr<TGameRecorder> bufferDemo;
extern std::shared_ptr<TGameRecorder> bufferGame;
