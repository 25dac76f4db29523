// The music player as a state machine on the platform's mixer (the dummy
// audio device): tunes are in-memory sounds, or files in a temporary folder
// for the on-demand mode. A pre-loaded tune "ends" when its channel stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "media/music.h"
#include "media/sound_loader.h"
#include "platform/audio.h"
#include "platform/mixer.h"
#include "core/paths.h"
#include "core/settings.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A short sound that keeps playing until its channel is stopped.
platform::SoundRef Tune() {
  // Each call makes a separate Sound, so two tunes can be told apart by pointer even though their
  // samples are the same silence.
  auto s = std::make_shared<platform::Sound>();
  s->samples.assign(2000, 0);
  s->loop = true;
  return s;
}

// The player keeps its state in globals and static members, so the fixture saves the globals,
// fills each slot with its own sound and restores them afterwards. Tests can therefore empty or
// replace slots freely.
class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::InitAudio());
    for (int i = 0; i < kTunes; ++i) {
      savedMusic_[i] = music[i];
      savedFile_[i] = musicFile[i];
      music[i] = Tune();
      musicFile[i] = "tune" + std::to_string(i);
    }
    savedLoaded_ = musicLoaded;
    savedVolume_ = musicVolume;
    savedPath_ = pathMusic;
    // With this flag at 1 the player takes the sounds already in the slots; the on-demand test
    // sets it to 0.
    musicLoaded = 1;
    musicVolume = 0.8f;
    Reset();
  }
  void TearDown() override {
    // The player is stopped first, while the test's sounds are still in their slots, and the saved
    // ones go back after that.
    Reset();
    for (int i = 0; i < kTunes; ++i) {
      music[i] = savedMusic_[i];
      musicFile[i] = savedFile_[i];
    }
    musicLoaded = savedLoaded_;
    musicVolume = savedVolume_;
    pathMusic = savedPath_;
  }
  static void Reset() {
    // Kill(0) must do the stopping, because channel is not among the fields cleared below. The
    // fields are then set directly, so a fade or loop flag from an earlier test cannot carry over.
    TMusic::Kill(0);
    TMusic::tune = -1;
    TMusic::paused = 0;
    TMusic::vol = 0;
    TMusic::Loop = 0;
    TMusic::fader = 0;
    TMusic::fadeSpeed = 0;
  }
  // The tune the current channel plays, -1 for none.
  static int Sounding() {
    // The tune is found by comparing sound pointers, not by reading TMusic::tune, which gives the
    // tests a second view of the state. A stopped channel still counts while TMusic::channel holds
    // it. The result -2 means a channel whose sound is in no slot.
    if (!TMusic::channel) return -1;
    for (int i = 0; i < kTunes; ++i)
      if (music[i] && TMusic::channel->sound == music[i]) return i;
    return -2;
  }
  // Stops the channel without telling TMusic, whose fields stay as they were. The next Check is
  // what finds the tune ended.
  static void EndTune() { platform::StopChannel(TMusic::channel); }

  platform::SoundRef savedMusic_[kTunes];
  std::string savedFile_[kTunes];
  int savedLoaded_ = 0;
  float savedVolume_ = 0;
  std::string savedPath_;
};

TEST_F(MusicTest, ATuneStartsAtTheMusicVolumeAndTheSameTuneIsIgnored) {
  TMusic::Play(6, 1);
  ASSERT_EQ(Sounding(), 6);
  // This extra reference lets the test look at the old channel after TMusic::channel has moved on.
  const platform::ChannelRef first = TMusic::channel;
  EXPECT_EQ(TMusic::tune, 6);
  EXPECT_FLOAT_EQ(first->volume, 0.8f);
  EXPECT_FLOAT_EQ(first->pan, 0.0f);
  EXPECT_FALSE(first->paused);
  EXPECT_EQ(TMusic::paused, 0);

  TMusic::Play(6, 0);
  EXPECT_EQ(TMusic::channel, first) << "the current tune goes on";
  EXPECT_EQ(TMusic::Loop, 1) << "and keeps its loop flag";

  TMusic::Play(2, 1);
  EXPECT_EQ(Sounding(), 2);
  EXPECT_TRUE(first->done) << "the old channel is stopped";

  // Kill sets tune to -1, so the Play(2) below no longer counts as a repeat of the current tune
  // and gets a new channel.
  TMusic::Kill(0);
  EXPECT_EQ(TMusic::channel, nullptr);
  EXPECT_EQ(TMusic::tune, -1);
  TMusic::Play(2, 1);
  EXPECT_EQ(Sounding(), 2) << "after a stop the same tune starts again";
  EXPECT_NE(TMusic::channel, first);

  for (int bad : {-1, 7, 100}) {
    TMusic::Play(bad, 1);
    EXPECT_EQ(Sounding(), 2) << "tune " << bad << " does not exist";
  }
}

TEST_F(MusicTest, AFailedStartLeavesNoStaleTune) {
  // An empty slot makes the start fail. If tune stayed at 1 after that, the last Play(1) would be
  // ignored as a repeat and the music would stay silent.
  music[4] = nullptr;
  TMusic::Play(1, 1);
  ASSERT_EQ(Sounding(), 1);
  TMusic::Play(4, 1);
  EXPECT_EQ(TMusic::channel, nullptr) << "the tune before stops";
  EXPECT_EQ(TMusic::paused, 1);
  EXPECT_EQ(TMusic::tune, -1) << "no tune is current";
  TMusic::Play(1, 1);
  EXPECT_EQ(Sounding(), 1) << "the earlier tune can be asked for again";
}

TEST_F(MusicTest, TheEndOfAPreloadedTune) {
  struct Case {
    int tune, loop;
    std::set<int> missing;
    int next;  // -1: silence
  };
  // Tunes 0 to 5 form a ring: 3 leads to 4 and 5 wraps to 0. With 4 and 5 missing, the search from
  // 3 goes on round to 0, and with the other five missing it comes back to 3. Tune 6 is outside
  // the ring, so it is not picked even when it alone is left.
  const Case cases[] = {
      {3, 0, {}, 4},
      {5, 0, {}, 0},
      {6, 0, {}, 1},                  // after the menu tune comes 1
      {2, 1, {}, 2},                  // looping: again
      {3, 0, {4, 5}, 0},              // missing tunes are passed over
      {3, 0, {0, 1, 2, 4, 5}, 3},     // the only level tune left
      {6, 0, {0, 1, 2, 3, 4, 5}, -1}, // none left: silence
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tune " + std::to_string(c.tune) + " loop " + std::to_string(c.loop));
    // Every case starts from silence, since Play ignores a tune that is already current.
    Reset();
    for (int i = 0; i < kTunes; ++i) music[i] = c.missing.count(i) ? nullptr : Tune();
    TMusic::Play(c.tune, c.loop);
    ASSERT_EQ(Sounding(), c.tune);
    const platform::ChannelRef old = TMusic::channel;
    TMusic::Check();
    EXPECT_EQ(TMusic::channel, old) << "still playing: nothing happens";
    EndTune();
    TMusic::Check();
    EXPECT_EQ(Sounding(), c.next);
    if (c.next >= 0) {
      // When a tune follows itself, as in the cases 2 to 2 and 3 to 3, its number cannot show a
      // restart; a different channel does.
      EXPECT_NE(TMusic::channel, old) << "started afresh";
      EXPECT_EQ(TMusic::tune, c.next);
      EXPECT_EQ(TMusic::Loop, c.loop);
    }
  }

  // A held tune that ends is not replaced until it is let go.
  Reset();
  // The last case left slots 0 to 5 empty, so they are filled again to give tune 3 a successor.
  for (int i = 0; i < kTunes; ++i) music[i] = Tune();
  TMusic::Play(3, 0);
  TMusic::Pause();
  EndTune();
  TMusic::Check();
  EXPECT_EQ(TMusic::tune, 3);
  TMusic::Resume();
  TMusic::Check();
  EXPECT_EQ(Sounding(), 4);
}

TEST_F(MusicTest, AFadeLowersTheVolumeOverItsTicksThenStops) {
  TMusic::Play(6, 1);
  const platform::ChannelRef ch = TMusic::channel;
  TMusic::Kill(2);
  EXPECT_EQ(TMusic::tune, -1) << "any tune may start during the fade";
  // A step of 0.0025 per Check makes the whole fade 1 / 0.0025 = 400 ticks.
  EXPECT_FLOAT_EQ(TMusic::fadeSpeed, 0.0025f);
  TMusic::Check();
  EXPECT_NEAR(ch->volume, 0.9975f * 0.8f, 1e-5);
  TMusic::Pause();  // the fade goes on while held
  // These bring the count to 201 ticks: 1 - 201 x 0.0025 = 0.4975 of the volume.
  for (int i = 0; i < 200; ++i) TMusic::Check();
  EXPECT_NEAR(ch->volume, 0.4975f * 0.8f, 1e-4);
  TMusic::Volume(0.5f);
  EXPECT_FLOAT_EQ(ch->volume, 0.5f) << "full new volume until the next tick";
  // Tick 202 applies the fade to the new volume: 1 - 202 x 0.0025 = 0.495.
  TMusic::Check();
  EXPECT_NEAR(ch->volume, 0.495f * 0.5f, 1e-4);
  // Ticks so far: 1 + 200 + 1. The bound of 500 ends the loop if the fade never finishes, and the
  // tolerance of 2 below allows for rounding in the repeated steps.
  int ticks = 202;
  while (TMusic::channel && ticks < 500) {
    TMusic::Check();
    ++ticks;
  }
  EXPECT_NEAR(ticks, 400, 2);
  EXPECT_EQ(TMusic::channel, nullptr);
  EXPECT_TRUE(ch->done);

  // Nothing to do without a channel.
  TMusic::Check();
  // Without a channel the new volume is not taken over, so vol keeps the 0.5 set during the fade.
  TMusic::Volume(0.3f);
  TMusic::Pause();
  TMusic::Kill(1);
  EXPECT_FLOAT_EQ(TMusic::vol, 0.5f);
  EXPECT_EQ(TMusic::channel, nullptr);
}

TEST_F(MusicTest, APlayCancelsAFade) {
  TMusic::Play(2, 1);
  TMusic::Kill(2);
  // A hundred ticks take the fade a quarter of the way. The Check after the new Play would lower
  // the volume again if any of that fade were left.
  for (int i = 0; i < 100; ++i) TMusic::Check();
  TMusic::Play(6, 1);
  EXPECT_EQ(Sounding(), 6);
  EXPECT_FLOAT_EQ(TMusic::fader, 0.0f);
  TMusic::Check();
  EXPECT_FLOAT_EQ(TMusic::channel->volume, 0.8f);
}

TEST_F(MusicTest, VolumeZeroHoldsTheMusic) {
  musicVolume = 0.0f;
  TMusic::Play(6, 1);
  const platform::ChannelRef ch = TMusic::channel;
  ASSERT_TRUE(ch);
  EXPECT_TRUE(ch->paused);
  EXPECT_EQ(TMusic::paused, 1);
  // Resume has no effect at volume 0; the call to Volume with a value above 0 is what lets the
  // channel go.
  TMusic::Resume();
  EXPECT_TRUE(ch->paused) << "held by the volume, not by a pause";
  TMusic::Volume(0.6f);
  EXPECT_FALSE(ch->paused);
  EXPECT_EQ(TMusic::paused, 0);
  EXPECT_FLOAT_EQ(ch->volume, 0.6f);

  // Paused, then volume 0, then a volume above 0: it plays.
  TMusic::Pause();
  EXPECT_TRUE(ch->paused);
  TMusic::Volume(0.0f);
  EXPECT_TRUE(ch->paused);
  TMusic::Pause();
  TMusic::Resume();
  EXPECT_TRUE(ch->paused);
  TMusic::Volume(0.4f);
  EXPECT_FALSE(ch->paused);
  EXPECT_FLOAT_EQ(TMusic::vol, 0.4f);
}

// Tunes loaded from their files when they start.
TEST_F(MusicTest, OnDemandTunesLoadWhenTheyStart) {
  const fs::path source = fs::path(BV_DATA_DIR) / "Music";
  fs::path ogg;
  if (fs::is_directory(source))
    for (const auto& e : fs::directory_iterator(source))
      if (e.path().extension() == ".ogg") ogg = e.path();
  if (ogg.empty()) GTEST_SKIP() << "no tune in " << source;
  bvtest::TempDir dir("music");
  // Four copies of one file are enough, because tunes are told apart by slot and not by content.
  for (const char* name : {"a", "b", "c", "D"}) fs::copy_file(ogg, dir / (std::string(name) + ".ogg"));
  pathMusic = dir.Path() + "/";
  musicFile[0] = "a";
  musicFile[1] = "b";
  musicFile[2] = "c";
  musicFile[3] = "gone";
  musicFile[4] = "d";  // the file's name differs in letter case
  // With all slots empty, a sound found in one later must have been loaded by Play.
  for (auto& m : music) m = nullptr;
  musicLoaded = 0;

  TMusic::Play(0, 0);
  ASSERT_TRUE(music[0]);
  // The loaded sound loops although Play was given 0, so the loop argument does not decide this on
  // demand.
  EXPECT_TRUE(music[0]->loop);
  EXPECT_EQ(Sounding(), 0);
  TMusic::Play(1, 0);
  EXPECT_EQ(music[0], nullptr) << "the tune before is released";
  EXPECT_EQ(Sounding(), 1);
  // Kill leaves no current tune, so the next Play has none to release and slot 1 keeps its sound.
  TMusic::Kill(0);
  TMusic::Play(2, 1);
  EXPECT_TRUE(music[1]) << "a stopped tune is not released by the next";
  EXPECT_EQ(Sounding(), 2);

  // The failed start has already released tune 2, so the Play(2) that follows must load it from
  // its file again.
  TMusic::Play(3, 1);  // its file is missing
  EXPECT_EQ(TMusic::channel, nullptr);
  EXPECT_EQ(music[2], nullptr);
  EXPECT_EQ(TMusic::tune, -1);
  TMusic::Play(2, 1);
  EXPECT_EQ(Sounding(), 2) << "the tune before the failed one plays again";

  const platform::ChannelRef ch = TMusic::channel;
  EndTune();
  TMusic::Check();
  EXPECT_EQ(TMusic::channel, ch) << "on demand, tunes never follow on their own";

  TMusic::Play(4, 1);
  EXPECT_EQ(Sounding(), 4) << "found whatever the letter case of its file";
}

}  // namespace
