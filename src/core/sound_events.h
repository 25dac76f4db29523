// Sound effects by name, for code that may not touch the mixer: the cave and
// the creatures play an effect through PlayFx, which hands it to the sink
// installed by whoever owns the sounds (the game's media layer, or a headless
// tool that only lists them). With no sink installed nothing plays.
#pragma once

// The twenty effects, in the order of media/sound_loader.h.
enum class Sfx : int {
  Blockade, Bonus, Boulder, Clock, Gem, Door, Death, Exit, Explosion, Key,
  Life, Map, Monster, Pulsator, Pushing, Tasks, TimeOut, TeleportOut, TeleportIn, Egg,
};
constexpr int kSfxCount = 20;

// "fxBlockade" ... "fxEgg".
const char* SfxName(Sfx fx);

class SoundSink {
 public:
  virtual ~SoundSink() = default;
  // volume 0 to 1; x the source's cave pixel x (negative: centred), refX the
  // listener's; unique not 0 stops running copies of the effect first.
  virtual void Play(Sfx fx, float volume, float x, float refX, int unique) = 0;
};

// Installs the sink (null: nothing plays). The caller keeps it alive.
void SetSoundSink(SoundSink* sink);

void PlayFx(Sfx fx, float volume, float x, float refX, int unique = 0);
