// Level-set sources (the text the level compiler and the replay tool read):
// a set that is read, with and without the supplied levels' content rules,
// is written as a level-set file and read again unchanged.
#include <string>

#include "fuzz_support.h"
#include "levels/level_set.h"
#include "levels/level_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (bool contentChecks : {false, true}) {
    const LevelSource source = ParseLevelSource(text, "fuzz.lvl", contentChecks);
    BV_FUZZ_CHECK(bool(source.set) == source.errors.empty());
    if (!source.set) continue;
    const platform::Bank once = source.set->ToBytes();
    const auto back = TLevelSet::FromBytes(once, "fuzz");
    BV_FUZZ_CHECK(back != nullptr);
    BV_FUZZ_CHECK(back->ToBytes().Bytes() == once.Bytes());
  }
  return 0;
}
