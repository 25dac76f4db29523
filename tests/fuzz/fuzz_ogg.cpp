// Ogg Vorbis files: a sound that decodes is written as a 16-bit stereo WAV
// file at the mixer's rate and decodes again to the same samples.
#include "fuzz_support.h"
#include "platform/mixer.h"
#include "sound_writer.h"

namespace {
constexpr size_t kRoundTripFrames = 4 << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const platform::SoundRef sound = platform::internal::DecodeOgg(bytes);
  if (!sound) return 0;
  BV_FUZZ_CHECK(!sound->samples.empty() && sound->samples.size() % 2 == 0);
  BV_FUZZ_CHECK(sound->Frames() <= platform::internal::kMaxSoundFrames);
  // The second read is left out for long sounds: its copies would cost the
  // fuzzer more memory than the reader itself may take.
  if (sound->Frames() > kRoundTripFrames) return 0;
  const platform::SoundRef again = platform::internal::DecodeWav(bvfuzz::MixFormatWav(sound->samples));
  BV_FUZZ_CHECK(again && again->samples == sound->samples);
  return 0;
}
