// The software mixer: sums every unpaused channel into the output buffer.
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::internal {

namespace {

float Sanitise(float value, float low, float high) {
  if (!(value >= low)) return std::isnan(value) ? 0.0f : low;  // NaN and below
  return value > high ? high : value;
}

int16_t ToSample(double value) {
  long v = std::lrint(value);
  if (v < -32768) v = -32768;
  if (v > 32767) v = 32767;
  return static_cast<int16_t>(v);
}

// Adds `frames` stereo frames to the mix, each side at its gain.
void AddFrames(float* dst, const int16_t* src, size_t frames, float gainL, float gainR) {
  for (size_t k = 0; k < frames; ++k) {
    dst[k * 2] += src[k * 2] * gainL;
    dst[k * 2 + 1] += src[k * 2 + 1] * gainR;
  }
}

}  // namespace

void ChannelGains(float volume, float pan, float& left, float& right) {
  volume = Sanitise(volume, 0.0f, 1.0f);
  pan = Sanitise(pan, -1.0f, 1.0f);
  left = volume * std::min(1.0f, 1.0f - pan);
  right = volume * std::min(1.0f, 1.0f + pan);
}

bool FitsMixLimit(uint64_t frames, long rate) {
  if (rate <= 0) return false;
  if (rate == kMixRate) return frames <= kMaxSoundFrames;
  // frames * kMixRate / rate, without overflow for any 64-bit count.
  return frames / uint64_t(rate) * kMixRate + frames % uint64_t(rate) * kMixRate / uint64_t(rate) <=
         kMaxSoundFrames;
}

Resampler::Resampler(int channels, long rate)
    : channels_(channels), rate_(rate), valid_((channels == 1 || channels == 2) && rate > 0) {}

void Resampler::Expect(uint64_t frames) {
  if (!valid_) return;
  uint64_t outFrames = rate_ == kMixRate ? frames : frames / uint64_t(rate_) * kMixRate +
                                                        frames % uint64_t(rate_) * kMixRate / uint64_t(rate_);
  out_.reserve(size_t(std::min(outFrames, kMaxSoundFrames)) * 2);
}

bool Resampler::Push(const float* samples, size_t frames) {
  if (!valid_) return false;
  inFrames_ += frames;
  if (!FitsMixLimit(inFrames_, rate_)) {
    valid_ = false;
    window_.clear();
    out_.clear();
    out_.shrink_to_fit();
    return false;
  }
  window_.insert(window_.end(), samples, samples + frames * size_t(channels_));
  // An output frame can be made once the input frame after its position is
  // in; the number of output frames is only known at the end.
  const uint64_t sure = rate_ == kMixRate ? inFrames_ : inFrames_ * kMixRate / uint64_t(rate_);
  Emit(sure, false);
  return true;
}

void Resampler::Emit(uint64_t upTo, bool atEnd) {
  if (inFrames_ == 0) return;
  const uint64_t last = inFrames_ - 1;
  for (; nextOut_ < upTo; ++nextOut_) {
    double left, right;
    if (rate_ == kMixRate) {
      const float* f = &window_[size_t(nextOut_ - base_) * channels_];
      left = f[0];
      right = f[channels_ - 1];
    } else {
      const double pos = double(nextOut_) * double(rate_) / kMixRate;
      const uint64_t index = std::min<uint64_t>(uint64_t(pos), last);
      const uint64_t next = std::min(index + 1, last);
      if (!atEnd && index + 1 > last) break;  // wait for the next input frame
      const double frac = pos - double(index);
      const float* a = &window_[size_t(index - base_) * channels_];
      const float* b = &window_[size_t(next - base_) * channels_];
      left = a[0] * (1.0 - frac) + b[0] * frac;
      right = a[channels_ - 1] * (1.0 - frac) + b[channels_ - 1] * frac;
    }
    out_.push_back(ToSample(left));
    out_.push_back(ToSample(right));
  }
  // Drop the input frames that no later output frame reads.
  const uint64_t keep =
      rate_ == kMixRate ? nextOut_
                        : std::min<uint64_t>(uint64_t(double(nextOut_) * double(rate_) / kMixRate), last);
  if (keep > base_ && (keep - base_) * channels_ >= window_.size() / 2) {
    window_.erase(window_.begin(), window_.begin() + ptrdiff_t((keep - base_) * channels_));
    base_ = keep;
  }
}

std::vector<int16_t> Resampler::Finish() {
  if (!valid_ || inFrames_ == 0) return {};
  const uint64_t outFrames =
      rate_ == kMixRate ? inFrames_ : std::max<uint64_t>(1, inFrames_ * kMixRate / uint64_t(rate_));
  if (outFrames > kMaxSoundFrames) return {};
  Emit(outFrames, true);
  window_.clear();
  window_.shrink_to_fit();
  if (out_.capacity() > out_.size() + out_.size() / 4) out_.shrink_to_fit();
  valid_ = false;
  return std::move(out_);
}

std::vector<int16_t> ConvertToMixFormat(const std::vector<float>& samples, int channels,
                                        int rate) {
  if (channels != 1 && channels != 2) return {};
  Resampler resampler(channels, rate);
  const size_t frames = samples.size() / size_t(channels);
  resampler.Expect(frames);
  if (!resampler.Push(samples.data(), frames)) return {};
  return resampler.Finish();
}

ChannelRef Mixer::MakeChannel(const SoundRef& sound) {
  auto channel = std::make_shared<Channel>();
  channel->sound = sound;
  channel->paused = true;
  if (sound && sound->stream) {
    channel->stream = sound->stream->Open();
    if (channel->stream) {
      channel->ahead.resize(kStreamAheadFrames * 2);
      channel->aheadFrames = channel->stream->Decode(channel->ahead.data(), kStreamAheadFrames);
    }
    if (channel->aheadFrames == 0) channel->done = true;
  } else if (!sound || sound->Frames() == 0) {
    channel->done = true;
  }
  return channel;
}

void Mixer::Add(const ChannelRef& channel) {
  Prune();
  if (channel && !channel->done) channels_.push_back(channel);
}

ChannelRef Mixer::Cue(const SoundRef& sound) {
  ChannelRef channel = MakeChannel(sound);
  Add(channel);
  return channel;
}

void Mixer::Prune() {
  auto finished = [](const ChannelRef& c) {
    if (!c->done) return false;
    c->sound.reset();  // the sound's memory goes with its last channel
    c->stream.reset();
    return true;
  };
  channels_.erase(std::remove_if(channels_.begin(), channels_.end(), finished),
                  channels_.end());
}

void Mixer::Clear() {
  for (auto& c : channels_) {
    c->done = true;
    c->sound.reset();
    c->stream.reset();
  }
  channels_.clear();
}

void Mixer::MixStream(Channel& c, int frames) {
  const bool loop = c.sound->loop;
  float gainL, gainR;
  ChannelGains(c.volume, c.pan, gainL, gainR);
  size_t i = 0;
  while (i < size_t(frames) && !c.done) {
    if (c.aheadUsed == c.aheadFrames) {
      c.aheadUsed = 0;
      c.aheadFrames = c.stream->Decode(c.ahead.data(), kStreamAheadFrames);
      if (c.aheadFrames == 0) {
        // The end: a looping sound starts again, unless it gave nothing
        // since it last did (a file that can no longer be read).
        if (loop && c.position > 0 && c.stream->Rewind()) {
          c.position = 0;
          continue;
        }
        c.done = true;
        break;
      }
    }
    const size_t run = std::min(c.aheadFrames - c.aheadUsed, size_t(frames) - i);
    AddFrames(accum_.data() + i * 2, c.ahead.data() + c.aheadUsed * 2, run, gainL, gainR);
    i += run;
    c.aheadUsed += run;
    c.position += run;
  }
  // As with a sound decoded whole, a non-looping one that has given its
  // last frame has ended, also when that frame was the last of the buffer.
  if (!loop && !c.done && c.aheadUsed == c.aheadFrames) {
    c.aheadUsed = 0;
    c.aheadFrames = c.stream->Decode(c.ahead.data(), kStreamAheadFrames);
    if (c.aheadFrames == 0) c.done = true;
  }
}

void Mixer::Mix(int16_t* out, int frames) {
  if (frames <= 0) return;
  const size_t count = size_t(frames) * 2;
  accum_.assign(count, 0.0f);
  for (auto& ref : channels_) {
    Channel& c = *ref;
    if (c.done || c.paused || c.inert || !c.sound) continue;
    if (c.stream) {
      MixStream(c, frames);
      continue;
    }
    const Sound& s = *c.sound;
    const size_t length = s.Frames();
    float gainL, gainR;
    ChannelGains(c.volume, c.pan, gainL, gainR);
    size_t i = 0;
    while (i < size_t(frames) && !c.done) {
      if (c.position >= length) {
        if (s.loop && length > 0) c.position = 0;
        else { c.done = true; break; }
      }
      const size_t run = std::min(length - c.position, size_t(frames) - i);
      AddFrames(accum_.data() + i * 2, s.samples.data() + c.position * 2, run, gainL, gainR);
      i += run;
      c.position += run;
    }
    // A non-looping sound that reached its last frame has ended, even when
    // that frame was the last of this buffer.
    if (!s.loop && c.position >= length) c.done = true;
  }
  for (size_t j = 0; j < count; ++j) out[j] = ToSample(accum_[j]);
}

}  // namespace platform::internal
