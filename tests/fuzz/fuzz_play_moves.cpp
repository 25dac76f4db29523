// Moves played on the supplied levels: the input picks a level and gives
// the hero's decisions, and the recording the run makes of the decisions it
// took must replay to the very same state (counters, hero, both map layers,
// every sound), as auto-play and the demo rely on.
//
// Input: bytes 0 and 1 the level (little-endian, counted over the levels of
// the tutorial, the default set and the demo in that order, modulo their
// number), byte 2 the random seed, then demo-recording records (a byte of
// direction bits and a 32-bit little-endian repeat count each).
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "levels/level_set.h"
#include "platform/files.h"
#include "sim/replay.h"
#include "solutions.h"

namespace {

// Game time a run may take: enough to cross a level, few enough for many runs.
constexpr long long kTicks = 2000;

struct SuppliedLevel {
  std::string set;  // the compiled set's path
  int number;       // from 1
};

const std::vector<SuppliedLevel>& SuppliedLevels() {
  static const std::vector<SuppliedLevel> levels = [] {
    std::vector<SuppliedLevel> all;
    for (const ShippedSet& shipped : kShippedSets) {
      const std::string path = std::string(BV_DATA_DIR) + shipped.file;
      const auto bank = platform::LoadBank(path, kSetMaxFileBytes);
      const auto set = bank ? TLevelSet::FromBytes(*bank, "Supplied") : nullptr;
      BV_FUZZ_CHECK(set != nullptr);
      for (int n = 1; n <= set->numLevels; ++n) all.push_back({path, n});
    }
    return all;
  }();
  return levels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const std::vector<SuppliedLevel>& levels = SuppliedLevels();
  const SuppliedLevel& level = levels[(size_t(data[0]) | size_t(data[1]) << 8) % levels.size()];

  ReplayOptions played;
  played.set = level.set;
  played.level = level.number;
  played.seed = data[2];
  played.movesBytes.assign(reinterpret_cast<const char*>(data) + 3, size - 3);
  played.ticks = kTicks;
  played.recordFile = bvfuzz::Scratch() + "taken.dat";
  ReplayResult first;
  std::string error;
  BV_FUZZ_CHECK(RunReplay(played, first, error));

  ReplayOptions replayed = played;
  replayed.movesBytes.clear();
  replayed.movesFile = played.recordFile;
  replayed.recordFile.clear();
  ReplayResult second;
  BV_FUZZ_CHECK(RunReplay(replayed, second, error));
  BV_FUZZ_CHECK(ReplayJson(second) == ReplayJson(first));
  return 0;
}
