// Ogg Vorbis files: a sound that decodes is written as a 16-bit stereo WAV
// file at the mixer's rate and decodes again to the same samples.
#include "platform/mixer.h"
#include "sound_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const platform::SoundRef sound = platform::internal::DecodeOgg(bytes);
  if (sound) bvfuzz::CheckDecodedSound(sound);
  return 0;
}
