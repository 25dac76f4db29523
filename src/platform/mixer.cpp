// The software mixer: sums every unpaused channel into the output buffer.
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::internal {

namespace {

// The longest sound we keep in memory: 15 minutes.
constexpr uint64_t kMaxFrames = uint64_t(kMixRate) * 60 * 15;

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

}  // namespace

void ChannelGains(float volume, float pan, float& left, float& right) {
  volume = Sanitise(volume, 0.0f, 1.0f);
  pan = Sanitise(pan, -1.0f, 1.0f);
  left = volume * std::min(1.0f, 1.0f - pan);
  right = volume * std::min(1.0f, 1.0f + pan);
}

std::vector<int16_t> ConvertToMixFormat(const std::vector<float>& samples, int channels,
                                        int rate) {
  std::vector<int16_t> out;
  if ((channels != 1 && channels != 2) || rate <= 0) return out;
  const size_t inFrames = samples.size() / channels;
  if (inFrames == 0) return out;
  const uint64_t outFrames =
      rate == kMixRate ? inFrames
                       : std::max<uint64_t>(1, uint64_t(inFrames) * kMixRate / uint64_t(rate));
  if (outFrames > kMaxFrames) return out;
  out.resize(outFrames * 2);
  auto at = [&](size_t frame, int side) {
    return samples[frame * channels + (channels == 2 ? side : 0)];
  };
  for (size_t i = 0; i < outFrames; ++i) {
    for (int side = 0; side < 2; ++side) {
      double value;
      if (rate == kMixRate) {
        value = at(i, side);
      } else {
        const double pos = double(i) * rate / kMixRate;
        const size_t index = std::min(size_t(pos), inFrames - 1);
        const size_t next = std::min(index + 1, inFrames - 1);
        const double frac = pos - double(index);
        value = at(index, side) * (1.0 - frac) + at(next, side) * frac;
      }
      out[i * 2 + side] = ToSample(value);
    }
  }
  return out;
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
    const int16_t* src = c.ahead.data() + c.aheadUsed * 2;
    float* dst = accum_.data() + i * 2;
    for (size_t k = 0; k < run; ++k) {
      dst[k * 2] += src[k * 2] * gainL;
      dst[k * 2 + 1] += src[k * 2 + 1] * gainR;
    }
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
      const int16_t* src = s.samples.data() + c.position * 2;
      float* dst = accum_.data() + i * 2;
      for (size_t k = 0; k < run; ++k) {
        dst[k * 2] += src[k * 2] * gainL;
        dst[k * 2 + 1] += src[k * 2 + 1] * gainR;
      }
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
