#include "media/music.h"

#include "media/sound_loader.h"
#include "platform/files.h"
#include "core/paths.h"
#include "core/settings.h"

platform::ChannelRef TMusic::channel;
float TMusic::vol = 0.0f;
int TMusic::paused = 0;
int TMusic::tune = -1;
int TMusic::Loop = 0;
float TMusic::fader = 0.0f;
float TMusic::fadeSpeed = 0.0f;

namespace {

constexpr float kTicksPerSecond = 200.0f;

}  // namespace

void TMusic::Play(int newTune, int loop) {
  if (newTune < 0 || newTune >= kTunes || newTune == tune) return;
  if (musicLoaded == 0) {
    if (tune >= 0) music[tune] = nullptr;
    const std::string path = pathMusic + musicFile[newTune] + ".ogg";
    // Looked up without regard to letter case, as the pre-loader does.
    if (platform::FileType(platform::ResolveCase(path)) != platform::kFileNone)
      music[newTune] = platform::StreamSound(path, true);
  }
  if (channel) {
    platform::StopChannel(channel);
    channel = nullptr;
  }
  if (!music[newTune]) {
    // Nothing plays now, so no tune is current: a later request for the
    // tune that played before starts it again.
    paused = 1;
    tune = -1;
    return;
  }
  tune = newTune;
  channel = platform::CueSound(music[newTune]);
  Loop = loop;
  vol = musicVolume;
  platform::SetChannelVolume(channel, vol);
  platform::SetChannelPan(channel, 0.0f);
  paused = vol <= 0.0f ? 1 : 0;
  if (paused) platform::PauseChannel(channel);
  else platform::ResumeChannel(channel);
  fader = 0.0f;
}

void TMusic::Check() {
  if (!channel) return;
  if (musicLoaded == 1 && paused == 0 && fader == 0.0f && !platform::ChannelPlaying(channel) &&
      tune >= 0) {
    if (Loop != 0) {
      const int again = tune;
      tune = -1;
      Play(again, 1);
    } else {
      // The level tunes follow one another; a tune that did not load is
      // passed over (after the menu tune comes tune 1).
      int next = (tune + 1) % kLevelTunes;
      for (int i = 0; i < kLevelTunes && !music[next]; ++i) next = (next + 1) % kLevelTunes;
      tune = -1;  // the only tune left may be the one that ended
      Play(next, 0);
    }
  }
  if (fader > 0.0f) {
    fader -= fadeSpeed;
    if (fader > 0.0f) platform::SetChannelVolume(channel, fader * vol);
    else Kill(0.0f);
  }
}

void TMusic::Volume(float volume) {
  if (!channel) return;
  platform::SetChannelVolume(channel, volume);
  if (vol == 0.0f && volume > 0.0f) {
    paused = 0;
    platform::ResumeChannel(channel);
  } else if (vol > 0.0f && volume == 0.0f) {
    paused = 1;
    platform::PauseChannel(channel);
  }
  vol = volume;
}

void TMusic::Kill(float seconds) {
  if (!channel) return;
  if (seconds <= 0.0f) {
    platform::StopChannel(channel);
    channel = nullptr;
    fader = 0.0f;
  } else {
    fader = 1.0f;
    fadeSpeed = 1.0f / (seconds * kTicksPerSecond);
  }
  tune = -1;
}

void TMusic::Pause() {
  if (!channel || !(vol > 0.0f)) return;
  platform::PauseChannel(channel);
  paused = 1;
}

void TMusic::Resume() {
  if (!channel || !(vol > 0.0f)) return;
  platform::ResumeChannel(channel);
  paused = 0;
}
