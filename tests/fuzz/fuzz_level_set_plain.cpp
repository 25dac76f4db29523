// Level-set files with a plain body: the input is scrambled as the writer
// does before it is read, so the fuzzer reaches the level records instead
// of spending itself on the scrambler.
#include <cstring>

#include "fuzz_support.h"
#include "levels/level_set.h"

namespace {
constexpr size_t kCountAt = 77;  // the level count in the plain header
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Bank file(size);
  if (size) std::memcpy(file.Data(), data, size);
  Encode(file, file.PeekByte(kCountAt), file.Size());
  auto set = TLevelSet::FromBytes(file, "Fuzz");
  if (!set) return 0;
  const platform::Bank once = set->ToBytes();
  auto again = TLevelSet::FromBytes(once, "Fuzz");
  BV_FUZZ_CHECK(again != nullptr);
  BV_FUZZ_CHECK(again->ToBytes().Bytes() == once.Bytes());
  return 0;
}
