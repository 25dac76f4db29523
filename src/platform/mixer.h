// The platform's software mixer: decoded sounds, the channels that play
// them and the mixing step that the audio callback runs. Not for game code;
// the audio operations of audio.h are built on it, and tests drive a mixer
// of their own through Mix().
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace platform {

constexpr int kMixRate = 44100;  // output frames per second, 16-bit stereo

// A decoded sound: interleaved 16-bit stereo samples at kMixRate.
class Sound {
 public:
  std::vector<int16_t> samples;  // left, right, left, right ...
  bool loop = false;
  size_t Frames() const { return samples.size() / 2; }
};

// One playing instance of a sound. Its fields are shared with the audio
// thread: change them only through the operations of audio.h, which hold
// the device lock.
class Channel {
 public:
  SoundRef sound;
  size_t position = 0;  // next frame to mix
  float volume = 1.0f;  // 0 to 1
  float pan = 0.0f;     // -1 left to 1 right
  bool paused = true;
  bool done = false;    // stopped, or a non-looping sound reached its end
  bool inert = false;   // made without an audio device: never plays
};

namespace internal {

// Decoders, from a file's bytes; null when the bytes are not a sound of that
// kind or are cut short. Any rate and 8-, 16-, 24- or 32-bit PCM or 32-bit
// float mono or stereo WAV are converted to kMixRate stereo.
SoundRef DecodeWav(const std::vector<uint8_t>& bytes);
SoundRef DecodeOgg(const std::vector<uint8_t>& bytes);
// Rates a sound file may have; any other is refused.
constexpr long kMinSoundRate = 1000;
constexpr long kMaxSoundRate = 400000;
// The longest sound kept in memory: 15 minutes at kMixRate.
constexpr uint64_t kMaxSoundFrames = uint64_t(kMixRate) * 60 * 15;

// Whether `frames` frames at `rate` stay within kMaxSoundFrames at kMixRate.
bool FitsMixLimit(uint64_t frames, long rate);

// Resamples interleaved samples (1 or 2 channels) to kMixRate stereo by
// linear interpolation as they are decoded, keeping only the few input
// frames it still needs, so a sound costs its output and no more. Push()
// fails, and the sound is refused, once the input would come to more than
// kMaxSoundFrames at kMixRate.
class Resampler {
 public:
  Resampler(int channels, long rate);
  bool Valid() const { return valid_; }
  // Room for the output of `frames` input frames (clamped to the limit).
  void Expect(uint64_t frames);
  bool Push(const float* samples, size_t frames);
  // The whole output; empty when nothing was pushed or the limit was passed.
  std::vector<int16_t> Finish();

 private:
  void Emit(uint64_t upTo, bool atEnd);
  int channels_;
  long rate_;
  bool valid_;
  uint64_t inFrames_ = 0;    // pushed so far
  uint64_t base_ = 0;        // input frame held at window_[0]
  uint64_t nextOut_ = 0;     // next output frame
  std::vector<float> window_;
  std::vector<int16_t> out_;
};

// Resamples interleaved samples (1 or 2 channels, any rate) to kMixRate
// stereo by linear interpolation; empty past kMaxSoundFrames.
std::vector<int16_t> ConvertToMixFormat(const std::vector<float>& samples, int channels,
                                        int rate);

// Pan law ("balance"): the centre plays both sides at full volume; panning
// towards one side lowers the other side linearly to silence at -1 or 1.
// So left = volume * min(1, 1 - pan), right = volume * min(1, 1 + pan).
void ChannelGains(float volume, float pan, float& left, float& right);

// A set of channels mixed together. The device's mixer runs on the audio
// callback thread under the device lock; a test can own a mixer of its own
// and call Mix() directly.
class Mixer {
 public:
  // A new channel on this mixer, paused at the start of the sound.
  ChannelRef Cue(const SoundRef& sound);
  // Writes `frames` stereo frames (2 × frames samples) of the mix of every
  // unpaused channel into `out`, advancing them; silence when none plays.
  void Mix(int16_t* out, int frames);
  // Drops finished channels from the list (not on the audio thread).
  void Prune();
  void Clear();
  size_t ChannelCount() const { return channels_.size(); }

 private:
  std::vector<ChannelRef> channels_;
  std::vector<float> accum_;
};

}  // namespace internal
}  // namespace platform
