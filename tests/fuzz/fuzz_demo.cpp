// Demo recordings ("Trainers/Demo.dat"): the records read are written with
// the recorder's writer, giving the input's whole records back, and read
// again to the same recording.
#include <string>

#include "cave/game_recorder.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto recorder = TGameRecorder::FromBytes(bytes);
  BV_FUZZ_CHECK(recorder != nullptr);
  const size_t records = std::min(size / 5, size_t(TGameRecorder::kEntries));
  const std::string written = recorder->ToBytes(int(records) - 1);
  BV_FUZZ_CHECK(written == bytes.substr(0, records * 5));
  const auto again = TGameRecorder::FromBytes(written);
  BV_FUZZ_CHECK(again->buffer == recorder->buffer && again->bufferCount == recorder->bufferCount);
  return 0;
}
