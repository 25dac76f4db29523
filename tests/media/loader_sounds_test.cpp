// Sound loading: the twenty effects with or without an audio device, the
// tune names, and pre-loading tunes that are there, missing or broken.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/sound_events.h"
#include "media/loading_screen.h"
#include "media/sound_fx.h"
#include "media/sound_loader.h"
#include "media/sound_services.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/mixer.h"
#include "core/debug_log.h"
#include "core/paths.h"
#include "core/settings.h"
#include "support/temp_dir.h"

namespace {


// Listed in slot order, since the tests compare musicFile[i] with kNames[i]. Slots 4 and 5,
// jumpfun and sidfever, are the two tunes that the pre-load test spoils, so reordering this table
// means changing the indexes there too.
const char* const kNames[kTunes] = {"caves",   "coffeebreak", "ghostinthemachine", "gm_hero",
                                    "jumpfun", "sidfever",    "stargazer"};

TEST(LoaderSounds, EffectsLoadWithoutAnAudioDevice) {
  // An earlier test in the same process may have left a device open.
  platform::CloseAudio();
  pathGameData = BV_DATA_DIR;
  musicCache = 0;
  // Set to 1 beforehand so that the check for 0 below shows that LoadAudio itself clears it.
  musicLoaded = 1;
  LoadAudio(0);
  EXPECT_FALSE(platform::AudioAvailable());
  for (const platform::SoundRef& fx : fxSounds) EXPECT_TRUE(fx);
  EXPECT_NE(fxSounds[int(Sfx::TeleportOut)], fxSounds[int(Sfx::TeleportIn)]);
  for (int i = 0; i < kTunes; ++i) {
    // With the music cache off the names are still filled in, while no tune is held in memory.
    EXPECT_EQ(musicFile[i], kNames[i]);
    EXPECT_FALSE(music[i]);
  }
  EXPECT_EQ(musicLoaded, 0);
  EXPECT_EQ(loadingProgress, 0.0f);  // no bar without showBar
}

// What the cave names is what sounds: each effect the simulation plays
// reaches the mixer as the samples of its own file.
TEST(LoaderSounds, EachEffectPlaysTheSoundOfItsFile) {
  // The array has kSfxCount entries whatever is listed, so an effect without a row here would
  // leave a pair with a null name.
  const std::pair<Sfx, const char*> kFiles[kSfxCount] = {
      {Sfx::Blockade, "Blockade"},      {Sfx::Bonus, "Bonus"},
      {Sfx::Boulder, "Boulder"},        {Sfx::Clock, "Clock"},
      {Sfx::Gem, "Diamond"},            {Sfx::Door, "Door Closing"},
      {Sfx::Death, "Dying"},            {Sfx::Exit, "Exit"},
      {Sfx::Explosion, "Explosion"},    {Sfx::Key, "Key"},
      {Sfx::Life, "Life"},              {Sfx::Map, "Map"},
      {Sfx::Monster, "Monster"},        {Sfx::Pulsator, "Pulsator"},
      {Sfx::Pushing, "Pushing"},        {Sfx::Tasks, "Tasks"},
      {Sfx::TimeOut, "TimeOut"},        {Sfx::TeleportOut, "Transporter"},
      {Sfx::TeleportIn, "Transporter1"}, {Sfx::Egg, "Egg Crack"},
  };
  ASSERT_TRUE(platform::InitAudio());
  pathGameData = BV_DATA_DIR;
  musicCache = 0;
  ASSERT_TRUE(LoadAudio(0));
  // These settings are globals that outlive the test, so their values are put back at the end.
  const float savedVolume = fxVolume;
  const int savedMenus = mainMenus;
  fxVolume = 1.0f;
  mainMenus = 0;
  InstallSoundServices();
  for (const auto& [fx, name] : kFiles) {
    SCOPED_TRACE(name);
    const platform::SoundRef file =
        platform::LoadSound(pathGameData + "Sfx/" + name + ".wav", false);
    ASSERT_TRUE(file);
    // Starting each effect from an empty list means that whatever is found after PlayFx came from
    // this call, which the count of one relies on.
    TFX::fxList.reset();
    PlayFx(fx, 1.0f, -1, -1);
    ASSERT_TRUE(TFX::fxList);
    std::vector<platform::SoundRef> played;
    TFX::fxList->ForEach([&](const std::shared_ptr<TFX>& e) {
      played.push_back(e->sound);
      platform::StopChannel(e->channel);
    });
    ASSERT_EQ(played.size(), 1u);
    // The file was loaded a second time as a separate sound, so the contents are compared and not
    // the pointers.
    EXPECT_EQ(played[0]->samples, file->samples);
  }
  TFX::fxList.reset();
  SoundServices::Set(nullptr);
  fxVolume = savedVolume;
  mainMenus = savedMenus;
}

TEST(LoaderSounds, PreloadedTunesPresentMissingAndBroken) {
  bvtest::TempDir dir;
  const std::string data = std::string(BV_DATA_DIR);
  const std::string tunes = dir / "Music";
  ASSERT_TRUE(platform::CreateDir(tunes));
  for (const char* name : {"caves", "coffeebreak", "ghostinthemachine", "gm_hero", "stargazer"}) {
    ASSERT_TRUE(platform::CopyFile(data + "Music/" + name + ".ogg", tunes + "/" + name + ".ogg"));
  }
  // The path exists but is a directory, and the log must say "not found!". The next file exists
  // with unusable contents and must give "failed to load!" instead.
  ASSERT_TRUE(platform::CreateDir(tunes + "/jumpfun.ogg"));  // a folder is no tune
  ASSERT_TRUE(bvtest::WriteFileBytes(tunes + "/sidfever.ogg", "OggS but not really"));

  // The effects come from the real data folder, the tunes from the temporary one, and the log is
  // read back from there too.
  pathGameData = data;
  pathMusic = tunes + "/";
  pathCommonData = dir.Path() + "/";
  musicCache = 1;
  // Decoded by the loader itself, then ahead on workers: the same outcome,
  // log and samples.
  std::vector<std::vector<int16_t>> samples[2];
  for (bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "decoded ahead" : "decoded by the loader");
    platform::JobQueue jobs(2);
    // Queued before LoadAudio runs, so that the load can pick up what the workers decode.
    if (ahead) PrefetchSounds(jobs);
    SetGameRunning();
    LoadAudio(0);
    // The log is closed before it is read back below.
    CloseLogFile();
    jobs.Stop();

    EXPECT_EQ(musicLoaded, 1);
    for (int i = 0; i < kTunes; ++i) {
      EXPECT_EQ(musicFile[i], kNames[i]);
      EXPECT_EQ(music[i] != nullptr, i != 4 && i != 5) << kNames[i];
      // A tune that did not load adds an empty entry, so both passes keep the same positions:
      // tunes first, then effects.
      samples[ahead].push_back(music[i] ? music[i]->samples : std::vector<int16_t>{});
    }
    for (const platform::SoundRef& fx : fxSounds) {
      ASSERT_TRUE(fx);
      samples[ahead].push_back(fx->samples);
    }
    const std::string log = bvtest::ReadFileBytes(dir / "DebugLog");
    for (const char* line :
         {"  Loading sound effects...\r\n    Success\r\n  Loading music...\r\n",
          "    \"caves\" loaded successfully\r\n", "    \"jumpfun\" not found!\r\n",
          "    \"sidfever\" failed to load!\r\n", "    \"stargazer\" loaded successfully\r\n"}) {
      EXPECT_NE(log.find(line), std::string::npos) << line << "\nin:\n" << log;
    }
  }
  // A mismatch in EXPECT_TRUE reports just false, where EXPECT_EQ would print sample values.
  EXPECT_TRUE(samples[0] == samples[1]);
}

}  // namespace
