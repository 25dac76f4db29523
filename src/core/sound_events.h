// Sound effects by name, for code that may not touch the mixer: the cave and
// the creatures play an effect through PlayFx, which hands it to the sound
// services installed by whoever owns the sounds (the game's media layer, or
// a headless tool that only lists them). With none installed nothing plays.
#pragma once
#include "core/seam.h"


// The twenty effects, in load order.
enum class Sfx : int {
  Blockade, Bonus, Boulder, Clock, Gem, Door, Death, Exit, Explosion, Key,
  Life, Map, Monster, Pulsator, Pushing, Tasks, TimeOut, TeleportOut, TeleportIn, Egg,
};
constexpr int kSfxCount = 20;

struct SoundEffect {
  Sfx id;
  const char* name;  // the name of its sound handle
  const char* file;  // below the game data folder
};

// The one list of the effects: their names, the files the loader reads and
// the handles the game plays all come from it, row by row in id order.
inline constexpr SoundEffect kSoundEffects[kSfxCount] = {
    {Sfx::Blockade, "fxBlockade", "Sfx/Blockade.wav"},
    {Sfx::Bonus, "fxBonus", "Sfx/Bonus.wav"},
    {Sfx::Boulder, "fxBoulder", "Sfx/Boulder.wav"},
    {Sfx::Clock, "fxClock", "Sfx/Clock.wav"},
    {Sfx::Gem, "fxGem", "Sfx/Diamond.wav"},
    {Sfx::Door, "fxDoor", "Sfx/Door Closing.wav"},
    {Sfx::Death, "fxDeath", "Sfx/Dying.wav"},
    {Sfx::Exit, "fxExit", "Sfx/Exit.wav"},
    {Sfx::Explosion, "fxExplosion", "Sfx/Explosion.wav"},
    {Sfx::Key, "fxKey", "Sfx/Key.wav"},
    {Sfx::Life, "fxLife", "Sfx/Life.wav"},
    {Sfx::Map, "fxMap", "Sfx/Map.wav"},
    {Sfx::Monster, "fxMonster", "Sfx/Monster.wav"},
    {Sfx::Pulsator, "fxPulsator", "Sfx/Pulsator.wav"},
    {Sfx::Pushing, "fxPushing", "Sfx/Pushing.wav"},
    {Sfx::Tasks, "fxTasks", "Sfx/Tasks.wav"},
    {Sfx::TimeOut, "fxTimeOut", "Sfx/TimeOut.wav"},
    {Sfx::TeleportOut, "fxTeleportOut", "Sfx/Transporter.wav"},
    {Sfx::TeleportIn, "fxTeleportIn", "Sfx/Transporter1.wav"},
    {Sfx::Egg, "fxEgg", "Sfx/Egg Crack.wav"},
};

constexpr bool SoundEffectsInIdOrder() {
  for (int i = 0; i < kSfxCount; ++i)
    if (static_cast<int>(kSoundEffects[i].id) != i) return false;
  return true;
}
static_assert(SoundEffectsInIdOrder(), "kSoundEffects must list the effects in id order");

// "fxBlockade" ... "fxEgg".
const char* SfxName(Sfx fx);

class SoundServices : public Seam<SoundServices> {
 public:
  virtual ~SoundServices() = default;
  // volume 0 to 1; x the source's cave pixel x (negative: centred), refX the
  // listener's; unique not 0 stops running copies of the effect first. The
  // default plays nothing.
  virtual void Play(Sfx fx, float volume, float x, float refX, int unique) {}
};

void PlayFx(Sfx fx, float volume, float x, float refX, int unique = 0);
