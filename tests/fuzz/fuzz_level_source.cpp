// Level-set sources (the text the level compiler and the replay tool read):
// a set that is read, with and without the supplied levels' content rules,
// is written as a level-set file and read again unchanged. Without the
// content rules a link may lie outside its level (the simulation's tests
// build such caves on purpose); the set reader refuses that file, and the
// compiler, which keeps the rules, never writes one.
#include <string>

#include "fuzz_support.h"
#include "levels/level_set.h"
#include "levels/level_source.h"

namespace {

bool LinksInside(const TLevelSet& set) {
  for (const auto& lv : set.levels) {
    auto inside = [&](const int row[4]) {
      return row[0] < lv->width && row[1] < lv->height && row[2] < lv->width && row[3] < lv->height;
    };
    for (int r = 0; r < lv->numTrans; ++r)
      if (!inside(lv->trans[r])) return false;
    for (int r = 0; r < lv->numPads; ++r)
      if (!inside(lv->pads[r])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (bool contentChecks : {false, true}) {
    const LevelSource source = ParseLevelSource(text, "fuzz.lvl", contentChecks);
    BV_FUZZ_CHECK(bool(source.set) == source.errors.empty());
    if (!source.set) continue;
    if (!LinksInside(*source.set)) {
      BV_FUZZ_CHECK(!contentChecks);
      continue;
    }
    const platform::Bank once = source.set->ToBytes();
    const auto back = TLevelSet::FromBytes(once, "fuzz");
    BV_FUZZ_CHECK(back != nullptr);
    BV_FUZZ_CHECK(back->ToBytes().Bytes() == once.Bytes());
  }
  return 0;
}
