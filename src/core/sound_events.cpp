#include "core/sound_events.h"

namespace {
SoundSink* sink = nullptr;
const char* const kNames[kSfxCount] = {
    "fxBlockade", "fxBonus",   "fxBoulder",   "fxClock",      "fxGem",
    "fxDoor",     "fxDeath",   "fxExit",      "fxExplosion",  "fxKey",
    "fxLife",     "fxMap",     "fxMonster",   "fxPulsator",   "fxPushing",
    "fxTasks",    "fxTimeOut", "fxTeleportOut", "fxTeleportIn", "fxEgg",
};
}  // namespace

const char* SfxName(Sfx fx) {
  const int i = static_cast<int>(fx);
  return i >= 0 && i < kSfxCount ? kNames[i] : "fx?";
}

void SetSoundSink(SoundSink* s) { sink = s; }

void PlayFx(Sfx fx, float volume, float x, float refX, int unique) {
  if (sink) sink->Play(fx, volume, x, refX, unique);
}
