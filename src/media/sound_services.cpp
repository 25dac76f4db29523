/*
 * Turns an effect id into its loaded sound and starts it through TFX::Play; an id out of range or
 * without a sound is ignored.
 */
#include "media/sound_services.h"

#include "core/sound_events.h"
#include "media/sound_fx.h"
#include "media/sound_loader.h"

namespace {

class GameSounds : public SoundServices {
 public:
  void Play(Sfx fx, float volume, float x, float refX, int unique) override {
    const int i = static_cast<int>(fx);
    if (i < 0 || i >= kSfxCount || !fxSounds[i]) return;
    TFX::Play(fxSounds[i], volume, x, refX, unique);
  }
};

GameSounds sounds;

}  // namespace

void InstallSoundServices() { SoundServices::Set(&sounds); }
