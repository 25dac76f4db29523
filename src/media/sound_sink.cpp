/*
 * Looks up the sound for a requested effect id and hands it to TFX::Play; ids outside the table
 * and empty entries play nothing.
 */
#include "media/sound_sink.h"

#include "core/sound_events.h"
#include "media/sound_fx.h"
#include "media/sound_loader.h"

namespace {

class GameSoundSink : public SoundSink {
 public:
  void Play(Sfx fx, float volume, float x, float refX, int unique) override {
    const int i = static_cast<int>(fx);
    if (i < 0 || i >= kSfxCount || !fxSounds[i]) return;
    TFX::Play(fxSounds[i], volume, x, refX, unique);
  }
};

GameSoundSink sink;

}  // namespace

void InstallSoundSink() { SetSoundSink(&sink); }
