/*
 * Keeps a list of running effects, each pairing a sound with its own channel. Play cues the
 * channel, sets its volume and pan and only then resumes it, so nothing is heard with the wrong
 * settings. Update drops what has ended and pans the rest again.
 */
#include "media/sound_fx.h"

#include "core/game_state.h"
#include "core/settings.h"

std::unique_ptr<platform::ObjectList<TFX>> TFX::fxList;

namespace {

// Pan of a source against the listener: the offset in half screen widths,
// -1 to 1.
float Pan(float x, float referenceX) {
  const int half = scrWidth / 2;
  if (half <= 0) return 0.0f;
  // With scrWidth 640 half is 320: a source 160 pixels to the right gives 0.5, one 400 to the left
  // gives -1.25, held at -1.
  const float pan = (x - referenceX) / static_cast<float>(half);
  return pan < -1.0f ? -1.0f : pan > 1.0f ? 1.0f : pan;
}

}  // namespace

void TFX::Play(const platform::SoundRef& sound, float volume, float x, float referenceX,
               int unique) {
  if (!fxList) fxList = std::make_unique<platform::ObjectList<TFX>>();
  if (!(fxVolume > 0.0f) || mainMenus != 0) return;
  if (unique != 0) {
    // Removes the visited effect during the walk, so ObjectList::ForEach has to allow that.
    fxList->ForEach([&](const std::shared_ptr<TFX>& fx) {
      if (fx->sound == sound) {
        platform::StopChannel(fx->channel);
        fxList->Remove(fx);
      }
    });
  }
  auto fx = std::make_shared<TFX>();
  fxList->Add(fx);
  fx->sound = sound;
  fx->channel = platform::CueSound(sound);
  platform::SetChannelVolume(fx->channel, fxVolume * volume);
  if (x < 0.0f) {
    platform::SetChannelPan(fx->channel, 0.0f);
    // A negative position tells Update to leave the pan alone.
    fx->position = -1.0f;
  } else {
    platform::SetChannelPan(fx->channel, Pan(x, referenceX));
    fx->position = x;
  }
  platform::ResumeChannel(fx->channel);
}

void TFX::Update(float referenceX) {
  if (!fxList) return;
  fxList->ForEach([&](const std::shared_ptr<TFX>& fx) {
    if (!platform::ChannelPlaying(fx->channel)) {
      platform::StopChannel(fx->channel);
      fxList->Remove(fx);
    } else if (fx->position >= 0.0f) {
      platform::SetChannelPan(fx->channel, Pan(fx->position, referenceX));
    }
  });
}
