/*
 * Looks up effect names and passes play requests on to the current SoundServices.
 */
#include "core/sound_events.h"

const char* SfxName(Sfx fx) {
  const int i = static_cast<int>(fx);
  return i >= 0 && i < kSfxCount ? kSoundEffects[i].name : "fx?";
}

void PlayFx(Sfx fx, float volume, float x, float refX, int unique) {
  SoundServices::Get().Play(fx, volume, x, refX, unique);
}
