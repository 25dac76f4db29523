// Loading the sound effects and the tunes.
#pragma once
#include <string>

#include "platform/audio.h"

constexpr int kTunes = 7;  // 0 to 5 in-game, 6 the menu tune
extern std::string musicFile[kTunes];
extern platform::SoundRef music[kTunes];
extern int musicLoaded;  // 1 when the tunes were pre-loaded at start-up

void LoadAudio(int showBar);
