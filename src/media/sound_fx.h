// The sound-effects player: each effect plays on a channel of its own,
// panned by where its source lies left or right of the listener (the hero)
// and panned again every logic tick while it lasts.
#pragma once
#include <memory>

#include "platform/audio.h"
#include "platform/object_list.h"

class TFX {
 public:
  platform::ChannelRef channel;
  platform::SoundRef sound;
  float position = 0.0f;  // the source's pixel x, -1 for an effect in the middle

  // Every effect that may still sound, in the order they started; created
  // by the first Play.
  static std::unique_ptr<platform::ObjectList<TFX>> fxList;

  // Starts a sound at fxVolume x volume, unless fxVolume is 0 or the front
  // end is shown. x is the source's pixel x (negative: in the middle),
  // referenceX the listener's; unique stops running effects of the sound
  // first.
  static void Play(const platform::SoundRef& sound, float volume, float x, float referenceX,
                   int unique);
  // Forgets the effects that have ended and pans the others against the
  // listener's x.
  static void Update(float referenceX);
};
