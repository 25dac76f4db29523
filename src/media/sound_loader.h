// Loading the sound effects and the tunes.
#pragma once
#include <string>

#include "core/sound_events.h"
#include "platform/audio.h"

namespace platform {
class JobQueue;
}

// The sound effects by id (kSoundEffects of core/sound_events.h), loaded
// once at start-up.
extern platform::SoundRef fxSounds[kSfxCount];

constexpr int kTunes = 7;  // 0 to 5 in-game, 6 the menu tune
// Tune names (no folder, no extension); a tune's file is pathMusic + name +
// ".ogg".
extern std::string musicFile[kTunes];
// The pre-loaded tunes, or null; without pre-loading the music player keeps
// the tune it streams here.
extern platform::SoundRef music[kTunes];
extern int musicLoaded;  // 1 when the tunes were pre-loaded at start-up

// Loads the effects, names the tunes and, with musicCache on, pre-loads
// them; showBar advances the loading bar. False, with the tunes left
// unnamed, when a sound effect cannot be loaded.
bool LoadAudio(int showBar);

// Queues the decoding of the effects and, with musicCache on, the tunes on
// worker jobs, which LoadAudio then takes in its own order instead of
// decoding them itself.
void PrefetchSounds(platform::JobQueue& jobs);
// Forgets the sounds queued and not yet taken.
void DropPrefetchedSounds();
