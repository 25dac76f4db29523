/*
 * Fills the effect and tune tables, from decoding jobs queued earlier or by decoding on the spot.
 * PrefetchSounds adds one future per entry in table order, and LoadAudio finds each again by its
 * index alone, so both must walk the same tables in the same order.
 */
#include "media/sound_loader.h"

#include <future>
#include <vector>

#include "media/loading_screen.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "core/debug_log.h"
#include "core/paths.h"
#include "core/settings.h"

using platform::SoundRef;

SoundRef fxSounds[kSfxCount];

std::string musicFile[kTunes];
SoundRef music[kTunes];
int musicLoaded = 0;

namespace {

const char* const kTuneNames[kTunes] = {"caves",   "coffeebreak", "ghostinthemachine", "gm_hero",
                                        "jumpfun", "sidfever",    "stargazer"};

// The first load's effects and tunes as the workers decode them.
std::vector<std::future<SoundRef>> effectsAhead, tunesAhead;

// Waits if the worker is still decoding; beyond the end of the list, as when nothing was queued,
// it decodes here. get() uses the future up, so an index can be taken only once.
SoundRef Take(std::vector<std::future<SoundRef>>& ahead, size_t index,
              const std::string& path) {
  if (index < ahead.size()) return ahead[index].get();
  return platform::LoadSound(path, false);
}

}  // namespace

void PrefetchSounds(platform::JobQueue& jobs) {
  DropPrefetchedSounds();
  // The path is built on the calling thread and kept in the job, so the worker reads no global
  // string.
  for (const SoundEffect& e : kSoundEffects)
    effectsAhead.push_back(jobs.Add([path = pathGameData + e.file] { return platform::LoadSound(path, false); }));
  if (musicCache == 0) return;
  for (const char* name : kTuneNames)
    tunesAhead.push_back(jobs.Add([path = pathMusic + name + ".ogg"] { return platform::LoadSound(path, false); }));
}

void DropPrefetchedSounds() {
  effectsAhead.clear();
  tunesAhead.clear();
}

bool LoadAudio(int showBar) {
  // Sounds decode into memory whether or not an audio device is open.
  LogLine("  Loading sound effects...");
  bool complete = true;
  for (size_t i = 0; i < std::size(kSoundEffects); ++i) {
    SoundRef& sound = fxSounds[i];
    sound = Take(effectsAhead, i, pathGameData + kSoundEffects[i].file);
    // A failed effect does not stop the loop: the others still load, the bar still takes its
    // steps, and the failure is returned afterwards.
    complete = complete && sound != nullptr;
    UpdateLoadingBar(showBar, 0);
  }
  effectsAhead.clear();
  if (!complete) return false;
  LogLine("    Success");

  // Done before the cache test, because TMusic::Play builds a streamed tune's path from these
  // names.
  for (int i = 0; i < kTunes; ++i) {
    musicFile[i] = kTuneNames[i];
    music[i] = nullptr;
  }
  if (musicCache == 0) {
    LogLine("  Music cache not enabled");
    musicLoaded = 0;
    tunesAhead.clear();
    return true;
  }
  if (showBar != 0) LoadingScreen(loadingProgress, 1);
  LogLine("  Loading music...");
  for (int i = 0; i < kTunes; ++i) {
    const std::string path = pathMusic + musicFile[i] + ".ogg";
    std::string outcome;
    if (platform::FileType(platform::ResolveCase(path)) == platform::kFileFile) {
      music[i] = Take(tunesAhead, size_t(i), path);
      outcome = music[i] ? " loaded successfully" : " failed to load!";
    } else {
      outcome = " not found!";
    }
    LogLine("    \"" + musicFile[i] + "\"" + outcome);
    UpdateLoadingBar(showBar, 1);
  }
  tunesAhead.clear();
  // Set even when some tunes failed; their entries stay null, and TMusic::Check passes over them.
  musicLoaded = 1;
  return true;
}
