// Level-set files as stored (scrambled body): whatever is read is written
// and read again unchanged.
#include <cstring>

#include "fuzz_support.h"
#include "levels/level_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Bank file(size);
  if (size) std::memcpy(file.Data(), data, size);
  auto set = TLevelSet::FromBytes(file, "Fuzz");
  if (!set) return 0;
  const platform::Bank once = set->ToBytes();
  auto again = TLevelSet::FromBytes(once, "Fuzz");
  BV_FUZZ_CHECK(again != nullptr);
  BV_FUZZ_CHECK(again->ToBytes().Bytes() == once.Bytes());
  return 0;
}
