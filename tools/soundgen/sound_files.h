// Writing the generated sounds: 16-bit PCM WAV files for the effects and
// Ogg Vorbis files for the tunes.
#pragma once
#include <string>
#include <vector>

namespace soundfiles {

// Mono samples in -1 .. 1 as a 16-bit, 44,100 Hz PCM WAV file.
bool WriteWav(const std::string& path, const std::vector<float>& samples);

// Stereo samples (left and right of equal length) as an Ogg Vorbis file at
// 44,100 Hz with the given VBR quality. The stream serial number is fixed,
// so the same samples always give the same bytes.
bool WriteOgg(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right, float quality);

}  // namespace soundfiles
