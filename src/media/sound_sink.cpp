#include "media/sound_sink.h"

#include "core/sound_events.h"
#include "media/sound_fx.h"
#include "media/sound_loader.h"

namespace {

class GameSoundSink : public SoundSink {
 public:
  void Play(Sfx fx, float volume, float x, float refX, int unique) override {
    const platform::SoundRef* sounds[kSfxCount] = {
        &fxBlockade, &fxBonus,   &fxBoulder, &fxClock,       &fxGem,
        &fxDoor,     &fxDeath,   &fxExit,    &fxExplosion,   &fxKey,
        &fxLife,     &fxMap,     &fxMonster, &fxPulsator,    &fxPushing,
        &fxTasks,    &fxTimeOut, &fxTeleportOut, &fxTeleportIn, &fxEgg,
    };
    const int i = static_cast<int>(fx);
    if (i < 0 || i >= kSfxCount || !*sounds[i]) return;
    TFX::Play(*sounds[i], volume, x, refX, unique);
  }
};

GameSoundSink sink;

}  // namespace

void InstallSoundSink() { SetSoundSink(&sink); }
