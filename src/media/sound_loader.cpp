#include "media/sound_loader.h"

#include "media/loading_screen.h"
#include "platform/files.h"
#include "core/debug_log.h"
#include "core/paths.h"
#include "core/settings.h"

using platform::SoundRef;

SoundRef fxBlockade, fxBonus, fxBoulder, fxClock, fxGem, fxDoor, fxDeath, fxExit, fxExplosion,
    fxKey, fxLife, fxMap, fxMonster, fxPulsator, fxPushing, fxTasks, fxTimeOut, fxTeleportOut,
    fxTeleportIn, fxEgg;

std::string musicFile[kTunes];
SoundRef music[kTunes];
int musicLoaded = 0;

namespace {

struct Effect {
  const char* file;
  SoundRef* sound;
};

const Effect kEffects[] = {
    {"Sfx/Blockade.wav", &fxBlockade},        {"Sfx/Bonus.wav", &fxBonus},
    {"Sfx/Boulder.wav", &fxBoulder},          {"Sfx/Clock.wav", &fxClock},
    {"Sfx/Diamond.wav", &fxGem},              {"Sfx/Door Closing.wav", &fxDoor},
    {"Sfx/Dying.wav", &fxDeath},              {"Sfx/Exit.wav", &fxExit},
    {"Sfx/Explosion.wav", &fxExplosion},      {"Sfx/Key.wav", &fxKey},
    {"Sfx/Life.wav", &fxLife},                {"Sfx/Map.wav", &fxMap},
    {"Sfx/Monster.wav", &fxMonster},          {"Sfx/Pulsator.wav", &fxPulsator},
    {"Sfx/Pushing.wav", &fxPushing},          {"Sfx/Tasks.wav", &fxTasks},
    {"Sfx/TimeOut.wav", &fxTimeOut},          {"Sfx/Transporter.wav", &fxTeleportOut},
    {"Sfx/Transporter1.wav", &fxTeleportIn},  {"Sfx/Egg Crack.wav", &fxEgg},
};

const char* const kTuneNames[kTunes] = {"caves",   "coffeebreak", "ghostinthemachine", "gm_hero",
                                        "jumpfun", "sidfever",    "stargazer"};

}  // namespace

bool LoadAudio(int showBar) {
  // Sounds decode into memory whether or not an audio device is open.
  LogLine("  Loading sound effects...");
  bool complete = true;
  for (const Effect& e : kEffects) {
    *e.sound = platform::LoadSound(pathGameData + e.file, false);
    complete = complete && *e.sound != nullptr;
    UpdateLoadingBar(showBar, 0);
  }
  if (!complete) return false;
  LogLine("    Success");

  for (int i = 0; i < kTunes; ++i) {
    musicFile[i] = kTuneNames[i];
    music[i] = nullptr;
  }
  if (musicCache == 0) {
    LogLine("  Music cache not enabled");
    musicLoaded = 0;
    return true;
  }
  if (showBar != 0) LoadingScreen(loadingProgress, 1);
  LogLine("  Loading music...");
  for (int i = 0; i < kTunes; ++i) {
    const std::string path = pathMusic + musicFile[i] + ".ogg";
    std::string outcome;
    if (platform::FileType(platform::ResolveCase(path)) == platform::kFileFile) {
      music[i] = platform::LoadSound(path, false);
      outcome = music[i] ? " loaded successfully" : " failed to load!";
    } else {
      outcome = " not found!";
    }
    LogLine("    \"" + musicFile[i] + "\"" + outcome);
    UpdateLoadingBar(showBar, 1);
  }
  musicLoaded = 1;
  return true;
}
