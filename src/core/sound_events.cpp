#include "core/sound_events.h"

namespace {
SoundSink* sink = nullptr;
}  // namespace

const char* SfxName(Sfx fx) {
  const int i = static_cast<int>(fx);
  return i >= 0 && i < kSfxCount ? kSoundEffects[i].name : "fx?";
}

void SetSoundSink(SoundSink* s) { sink = s; }

void PlayFx(Sfx fx, float volume, float x, float refX, int unique) {
  if (sink) sink->Play(fx, volume, x, refX, unique);
}
