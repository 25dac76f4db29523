// Any level set the reader takes is played: every level is prepared as the
// first level of a normal game and run for a while, the hero walking. The
// input is a level-set file with a plain body (scrambled here as the writer
// does, so that the fuzzer reaches the level records); bytes after its last
// level record, which the reader ignores, are the hero's decisions as
// demo-recording records, else he walks a fixed round.
#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "levels/level_set.h"
#include "platform/files.h"
#include "sim/replay.h"

namespace {

constexpr size_t kCountAt = 77;          // the level count in the plain header
constexpr long long kTicksPerSet = 4000;  // shared among the set's levels
constexpr long long kLeastTicks = 64;     // two steps of the hero at the least
const char kRound[] = "R3 D3 L3 U3 N5 R6 D6 L6 U6";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Bank file(size);
  if (size) std::memcpy(file.Data(), data, size);
  Encode(file, file.PeekByte(kCountAt), file.Size());
  const auto set = TLevelSet::FromBytes(file, "Fuzz");
  if (!set) return 0;
  const std::string path = bvfuzz::Scratch() + "Fuzz.BVXL";
  bvfuzz::WriteFile(path, file.Data(), file.Size());

  ReplayOptions o;
  o.set = path;
  // The records end where the writer's image of the set ends.
  const size_t recordsEnd = set->ToBytes().Size();
  if (recordsEnd < size) {
    o.movesBytes.assign(reinterpret_cast<const char*>(data) + recordsEnd, size - recordsEnd);
  } else {
    o.movesText = kRound;
    o.haveMovesText = true;
  }
  o.ticks = std::max(kLeastTicks, kTicksPerSet / set->numLevels);
  for (int n = 1; n <= set->numLevels; ++n) {
    o.level = n;
    o.seed = uint32_t(n);
    ReplayResult result;
    std::string error;
    BV_FUZZ_CHECK(RunReplay(o, result, error));
  }
  return 0;
}
