// The sound-effects player on the platform's mixer (the dummy audio device)
// with a 1024-pixel-wide screen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/game_state.h"
#include "media/sound_fx.h"
#include "platform/audio.h"
#include "platform/mixer.h"
#include "core/settings.h"

namespace {

// Plays looping effects through TFX::Play and TFX::Update and checks the pan, volume, pause and
// done state of the mixer channels they get. The fixture saves the global screen width, volume and
// menu flag, sets known values and drops the shared effect list, so each test starts without
// effects. Tests find the effect they just started as the last entry of that list, then move the
// listener or stop channels and compare what remains.
platform::SoundRef Effect() {
  auto s = std::make_shared<platform::Sound>();
  s->samples.assign(2000, 0);
  s->loop = true;  // sounds until stopped
  return s;
}

class FxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::InitAudio());
    savedWidth_ = scrWidth;
    savedVolume_ = fxVolume;
    savedMenus_ = mainMenus;
    scrWidth = 1024;
    fxVolume = 1.0f;
    mainMenus = 0;
    TFX::fxList.reset();
  }
  void TearDown() override {
    // The test sounds loop, so their channels are stopped here while the list still leads to them;
    // the reset below drops the list.
    for (const auto& fx : Effects()) platform::StopChannel(fx->channel);
    TFX::fxList.reset();
    scrWidth = savedWidth_;
    fxVolume = savedVolume_;
    mainMenus = savedMenus_;
  }
  static std::vector<std::shared_ptr<TFX>> Effects() {
    std::vector<std::shared_ptr<TFX>> all;
    // The list is null until the first Play, which then reads as no effects.
    if (TFX::fxList) TFX::fxList->ForEach([&](const std::shared_ptr<TFX>& fx) { all.push_back(fx); });
    return all;
  }
  static std::shared_ptr<TFX> Last() {
    auto all = Effects();
    return all.empty() ? nullptr : all.back();
  }

  // Both hold identical samples, so only the object itself tells one sound from the other in the
  // unique check.
  platform::SoundRef sound_ = Effect(), other_ = Effect();
  int savedWidth_ = 0, savedMenus_ = 0;
  float savedVolume_ = 0;
};

TEST_F(FxTest, PanByTheSourceAgainstTheListenerInHalfScreens) {
  struct Case {
    float x, ref, pan;
  };
  // Pan is (x - ref) / 512, held to -1..1: 956 against 700 gives 256 / 512 = 0.5, while 2000 gives
  // about 2.54 and stops at 1.
  const Case cases[] = {
      {700, 700, 0},      {956, 700, 0.5f}, {1212, 700, 1},   {2000, 700, 1},
      {100, 700, -1},     {572, 700, -0.25f},
      {0, 300, -300.0f / 512},  // x = 0 is a position like any other
  };
  for (const Case& c : cases) {
    TFX::Play(sound_, 1.0f, c.x, c.ref, 0);
    const auto fx = Last();
    ASSERT_TRUE(fx);
    EXPECT_FLOAT_EQ(fx->channel->pan, c.pan) << c.x << " against " << c.ref;
    EXPECT_FLOAT_EQ(fx->position, c.x);
    EXPECT_FALSE(fx->channel->paused) << "started";
  }
  scrWidth = 1025;  // half the width drops the remainder
  TFX::Play(sound_, 1.0f, 956, 700, 0);
  EXPECT_FLOAT_EQ(Last()->channel->pan, 0.5f);
}

TEST_F(FxTest, UpdatePansAgainAndForgetsEndedEffects) {
  TFX::Update(0);
  EXPECT_FALSE(TFX::fxList) << "nothing before the first Play";

  TFX::Play(sound_, 1.0f, 1000, 1000, 0);
  const auto placed = Last();
  // Position -1 marks an effect without a place, which stays centred wherever the listener is.
  TFX::Play(sound_, 1.0f, -1, 1000, 0);
  const auto middle = Last();
  EXPECT_FLOAT_EQ(middle->position, -1);
  EXPECT_FLOAT_EQ(middle->channel->pan, 0);
  TFX::Play(other_, 1.0f, 0, 0, 0);
  const auto ended = Last();

  platform::StopChannel(ended->channel);
  EXPECT_EQ(Effects().size(), 3u) << "an ended effect stays until the next Update";
  // The listener moves to 744, so the effect at 1000 pans to 256 / 512 = 0.5.
  TFX::Update(744);
  EXPECT_EQ(Effects(), (std::vector<std::shared_ptr<TFX>>{placed, middle}));
  EXPECT_FLOAT_EQ(placed->channel->pan, 0.5f);
  EXPECT_FLOAT_EQ(middle->channel->pan, 0) << "a middle effect is never panned";
  TFX::Update(3000);
  EXPECT_FLOAT_EQ(placed->channel->pan, -1);
  EXPECT_FLOAT_EQ(middle->channel->pan, 0);
}

TEST_F(FxTest, VolumeMenusAndUnique) {
  fxVolume = 0.5f;
  TFX::Play(sound_, 0.5f, -1, 0, 0);
  // The two volumes multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(Last()->channel->volume, 0.25f);

  fxVolume = 0.0f;
  TFX::Play(sound_, 1.0f, -1, 0, 0);
  EXPECT_EQ(Effects().size(), 1u) << "volume 0: nothing starts";
  fxVolume = 1.0f;
  mainMenus = 1;
  TFX::Play(sound_, 1.0f, -1, 0, 0);
  EXPECT_EQ(Effects().size(), 1u) << "front end: nothing starts";
  mainMenus = 0;

  TFX::fxList.reset();
  fxVolume = 0.0f;
  TFX::Play(sound_, 1.0f, -1, 0, 0);
  ASSERT_TRUE(TFX::fxList) << "the first call creates the list";
  EXPECT_TRUE(TFX::fxList->Empty());
  fxVolume = 1.0f;

  TFX::Play(sound_, 1.0f, -1, 0, 0);
  const auto a = Last();
  TFX::Play(sound_, 1.0f, -1, 0, 0);
  const auto b = Last();
  TFX::Play(other_, 1.0f, -1, 0, 0);
  const auto c = Last();
  EXPECT_EQ(Effects().size(), 3u) << "the same sound overlaps";
  // The last argument 1 stops every running effect of the same sound first, so a and b leave the
  // list while c, with another sound, stays ahead of d.
  TFX::Play(sound_, 1.0f, -1, 0, 1);
  const auto d = Last();
  EXPECT_EQ(Effects(), (std::vector<std::shared_ptr<TFX>>{c, d}));
  EXPECT_TRUE(a->channel->done);
  EXPECT_TRUE(b->channel->done);
  EXPECT_FALSE(c->channel->done);
}

}  // namespace
