// The display and audio settings dialogues: what each zone and key does to
// the settings, Cancel restoring them, and Apply reopening the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "media/display_modes.h"
#include "media/media_loader.h"
#include "media/music.h"
#include "media/sound_loader.h"
#include "platform/audio.h"
#include "platform/mixer.h"
#include "platform/display.h"
#include "ui/audio_dialogue.h"
#include "ui/dialogue.h"
#include "ui/display_dialogue.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"
#include "ui/ui_fixture.h"

namespace {

using uitest::kEnter;
using uitest::kEscape;

// Puts the display settings into a known state for each test and gives the earlier values back
// afterwards, the audio settings included. The dialogues work on these globals directly, so a
// value left changed would reach the tests that run later in the same process.
class SettingsTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The copies are put back by position in TearDown, so the order here and the indices there
    // must change together.
    saved_ = {HUDalpha, fxVolume, musicVolume};
    savedFlags_ = {showDust, fullscreen, vSync, customCursors, musicCache, musicSeq, autoResize};
    savedModes_ = gfxModes;
    savedCount_ = gfxCntModes;
    savedCur_ = gfxCurMode;
    // Each mode is width, height, depth and refresh rate; a rate of 0 is left out of the label, as
    // in 1280x800x32.
    gfxModes = {{1024, 768, 32, 60}, {1280, 800, 32, 0}, {1920, 1200, 32, 75}};
    gfxCntModes = 3;
    gfxCurMode = 0;
    HUDalpha = 0.7f;
    showDust = vSync = customCursors = 1;
    fullscreen = autoResize = 0;
    // Starts away from 0, the value ExpectClosed looks for, which the base fixture has just set.
    menuActive = 1;
  }
  void TearDown() override {
    HUDalpha = saved_[0];
    fxVolume = saved_[1];
    musicVolume = saved_[2];
    showDust = savedFlags_[0];
    fullscreen = savedFlags_[1];
    vSync = savedFlags_[2];
    customCursors = savedFlags_[3];
    musicCache = savedFlags_[4];
    musicSeq = savedFlags_[5];
    autoResize = savedFlags_[6];
    gfxModes = savedModes_;
    gfxCntModes = savedCount_;
    gfxCurMode = savedCur_;
    UiTest::TearDown();
  }
  int Value(const std::string& id) const { return dialogue->Find(id)->value; }
  std::string Label(const std::string& id) const { return dialogue->Find(id)->label; }
  // Closing must bring back the preferences menu and leave no key hit waiting, so that the key
  // that closed the dialogue cannot act on the menu as well. The ASSERT ends only this helper,
  // before a null menu is read; the calling test goes on.
  void ExpectClosed() {
    EXPECT_FALSE(dialogue);
    EXPECT_EQ(menuActive, 0);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->menu, MENU_PREFERENCES);
    EXPECT_TRUE(in.keyHits.empty());
  }

  std::vector<float> saved_;
  std::vector<int> savedFlags_;
  std::vector<std::array<int, 4>> savedModes_;
  int savedCount_ = 0, savedCur_ = 0;
};

// ---- Display ----

// Zone centres at 1024 x 768 (the dialogue at (256, 248)).
constexpr int kResL = 484, kResR = 732, kRowRes = 284, kRowHud = 316;
// The rows lie 32 pixels apart, from 284 down to 444, and the boxes share the x of the right-hand
// arrows, 732.
constexpr int kBoxX = 732, kRowDust = 348, kRowFull = 380, kRowSync = 412, kRowCursor = 444;
constexpr int kApplyX = 450, kCancelX = 560, kButtonsY = 484;

TEST_F(SettingsTest, DisplayLayout) {
  CreateDisplayDialogue();
  EXPECT_EQ(dialogue->x, 256);
  EXPECT_EQ(dialogue->y, 248);
  std::vector<std::string> labels;
  for (const auto& l : dialogue->labelList) labels.push_back(l->text);
  EXPECT_EQ(labels, (std::vector<std::string>{"Display setting:", "HUD transparency:",
                                              "Show dust cloud:", "Fullscreen:", "Wait for V-Sync:",
                                              "Custom mouse pointer (fullscreen only):"}));
  EXPECT_EQ(Label("RES"), "1024x768x32 - 60hz");
  EXPECT_EQ(Value("HUD"), 70);
  EXPECT_EQ(Label("OK"), "Apply");
  EXPECT_EQ(Label("X"), "Cancel");
  EXPECT_EQ(DisplayModeText(1280, 800, 32, 0), "1280x800x32");
}

// With three modes the right arrow takes 2 to 0 and the left arrow takes 0 to 2; with a single
// mode both arrows come back to 0.
TEST_F(SettingsTest, DisplayModeSelectorWraps) {
  struct Case {
    int count, start, x, want;
    const char* text;
  } cases[] = {
      {3, 0, kResR, 1, "1280x800x32"},       {3, 2, kResR, 0, "1024x768x32 - 60hz"},
      {3, 0, kResL, 2, "1920x1200x32 - 75hz"}, {1, 0, kResL, 0, "1024x768x32 - 60hz"},
      {1, 0, kResR, 0, "1024x768x32 - 60hz"},
  };
  for (const Case& c : cases) {
    gfxCntModes = c.count;
    gfxCurMode = c.start;
    CreateDisplayDialogue();
    Click(c.x, kRowRes, CheckDisplayDialogue);
    EXPECT_EQ(gfxCurMode, c.want) << c.start << " " << c.x;
    EXPECT_EQ(Value("RES"), c.want);
    EXPECT_EQ(Label("RES"), c.text);
  }
}

// Without a stored mode the selector shows the screen in use and the
// arrows change nothing.
TEST_F(SettingsTest, DisplayWithoutStoredModes) {
  gfxCntModes = 0;
  gfxCurMode = -1;
  // The label is then built from the screen values: 1024 by 768 from the base fixture, 32 and 60
  // from here.
  scrDepth = 32;
  scrHertz = 60;
  CreateDisplayDialogue();
  EXPECT_EQ(Label("RES"), "1024x768x32 - 60hz");
  Click(kResR, kRowRes, CheckDisplayDialogue);
  Click(kResL, kRowRes, CheckDisplayDialogue);
  EXPECT_EQ(gfxCurMode, -1);
  Key(kEnter, CheckDisplayDialogue);
  ExpectClosed();
}

// The track runs from x 508 to 708, 200 pixels for the range 0 to 1, so a click at 558 gives 50 /
// 200 = 0.25 and shows 25. The arrows at 484 and 732 stop at the ends: 0.05 goes to 0 and 0.95 to
// 1.
TEST_F(SettingsTest, HudSlider) {
  struct Case {
    float start;
    int x;
    float want;
    int shown;
  } cases[] = {
      {0.05f, 484, 0.0f, 0},  {0.95f, 732, 1.0f, 100}, {0.5f, 508, 0.0f, 0},
      {0.5f, 708, 1.0f, 100}, {0.5f, 558, 0.25f, 25},
  };
  for (const Case& c : cases) {
    HUDalpha = c.start;
    CreateDisplayDialogue();
    Click(c.x, kRowHud, CheckDisplayDialogue);
    EXPECT_FLOAT_EQ(HUDalpha, c.want) << c.x;
    EXPECT_EQ(Value("HUD"), c.shown) << c.x;
  }
  // A press on the track follows the pointer tick by tick.
  CreateDisplayDialogue();
  // Press leaves the button held, unlike Click, so the two checker runs are one drag: 608 stands
  // for 0.5 and 658 for 0.75.
  Press(608, kRowHud);
  CheckDisplayDialogue();
  Press(658, kRowHud);
  CheckDisplayDialogue();
  EXPECT_FLOAT_EQ(HUDalpha, 0.75f);
  EXPECT_FALSE(in.mouseHeld.empty()) << "the track does not wait for the release";
}

TEST_F(SettingsTest, DisplayCancelRestores) {
  // The slider holds whole percent, cut and not rounded: 0.456 shows as 45, and Cancel gives back
  // 0.45.
  HUDalpha = 0.456f;
  for (int way : {0, 1}) {
    CreateDisplayDialogue();
    EXPECT_EQ(Value("HUD"), 45);
    Click(kResR, kRowRes, CheckDisplayDialogue);
    Click(kResR, kRowHud, CheckDisplayDialogue);
    Click(kBoxX, kRowDust, CheckDisplayDialogue);
    Click(kBoxX, kRowFull, CheckDisplayDialogue);
    Click(kBoxX, kRowSync, CheckDisplayDialogue);
    Click(kBoxX, kRowCursor, CheckDisplayDialogue);
    EXPECT_EQ(gfxCurMode, 1);
    EXPECT_EQ(showDust, 0);
    EXPECT_EQ(vSync, 0);
    EXPECT_EQ(customCursors, 0);
    EXPECT_EQ(fullscreen, 0) << "full screen waits for Apply";
    // The ticked choice is kept in tempVars[3] until Apply, so the box shows 1 while fullscreen is
    // still 0.
    EXPECT_EQ(tempVars[3], 1);
    EXPECT_EQ(Value("SCR"), 1);
    if (way == 0) Click(kCancelX, kButtonsY, CheckDisplayDialogue);
    else Key(kEscape, CheckDisplayDialogue);
    ExpectClosed();
    EXPECT_EQ(gfxCurMode, 0);
    EXPECT_FLOAT_EQ(HUDalpha, 0.45f);
    EXPECT_EQ(showDust, 1);
    EXPECT_EQ(vSync, 1);
    EXPECT_EQ(customCursors, 1);
    EXPECT_EQ(fullscreen, 0);
    // Cancel has left 0.45, so the second way needs the uneven value again to test the cut.
    HUDalpha = 0.456f;
  }
}

// Apply reopens the screen only when the mode or the full-screen choice
// changed; the images are loaded again then.
class DisplayApplyTest : public SettingsTest {
 protected:
  // Opens a screen through the platform layer and points pathGameData at the data from which Apply
  // can load the images again. The scr values match mode 0 of gfxModes, so the choice and the
  // screen agree at the start.
  void SetUp() override {
    SettingsTest::SetUp();
    savedData_ = pathGameData;
    pathGameData = BV_DATA_DIR;
    ReadDesktop(platform::DesktopMode());
    fullscreen = autoResize = 0;
    ASSERT_TRUE(platform::OpenScreen(1024, 768, 0, 0));
    scrWidth = 1024;
    scrHeight = 768;
    scrDepth = 32;
    scrHertz = 60;
    // A reload puts another image into imgGUIButtons, so Reopened only has to compare it with this
    // marker.
    marker_ = platform::CreateImage(24, 24, 1);
    imgGUIButtons = marker_;
  }
  void TearDown() override {
    platform::CloseScreen();
    pathGameData = savedData_;
    SettingsTest::TearDown();
  }
  bool Reopened() const { return imgGUIButtons != marker_; }

  std::string savedData_;
  platform::ImageRef marker_;
};

// Way 0 applies at once, way 1 moves the mode right and left again, and way 2 ticks and unticks
// full screen: what counts is the state at Apply, not whether a zone was used.
TEST_F(DisplayApplyTest, NothingChangedNoRestart) {
  for (int way : {0, 1, 2}) {
    CreateDisplayDialogue();
    if (way == 1) {  // there and back again
      Click(kResR, kRowRes, CheckDisplayDialogue);
      Click(kResL, kRowRes, CheckDisplayDialogue);
    }
    if (way == 2) {
      Click(kBoxX, kRowFull, CheckDisplayDialogue);
      Click(kBoxX, kRowFull, CheckDisplayDialogue);
    }
    HitKey(kEscape);  // Enter wins
    Key(kEnter, CheckDisplayDialogue);
    ExpectClosed();
    EXPECT_FALSE(Reopened()) << way;
  }
}

// The system refuses 1280 x 800 here (a window of a mode it does not list
// falls back to 1024 x 768): the choice follows the mode in use.
TEST_F(DisplayApplyTest, ARefusedModeLeavesTheChoiceOnTheModeInUse) {
  CreateDisplayDialogue();
  Click(kResR, kRowRes, CheckDisplayDialogue);
  ASSERT_EQ(gfxCurMode, 1);
  Click(kApplyX, kButtonsY, CheckDisplayDialogue);
  ExpectClosed();
  EXPECT_TRUE(Reopened());
  EXPECT_TRUE(platform::ScreenIsOpen());
  EXPECT_EQ(scrWidth, 1024);
  EXPECT_EQ(scrHeight, 768);
  EXPECT_EQ(gfxCurMode, 0);
  CreateDisplayDialogue();
  EXPECT_EQ(Label("RES"), "1024x768x32 - 60hz");
}

TEST_F(DisplayApplyTest, OnlyTheFullScreenChoice) {
  CreateDisplayDialogue();
  Click(kBoxX, kRowFull, CheckDisplayDialogue);
  Click(kApplyX, kButtonsY, CheckDisplayDialogue);
  EXPECT_TRUE(Reopened());
  // Whether full screen is granted depends on the system the test runs on, so only agreement
  // between the setting and the screen is checked.
  EXPECT_EQ(fullscreen, platform::ScreenIsFullscreen() ? 1 : 0);
  EXPECT_TRUE(platform::ScreenIsOpen());
}

// ---- Audio ----

platform::SoundRef Tune() {
  auto s = std::make_shared<platform::Sound>();
  s->samples.assign(2000, 0);
  s->loop = true;
  return s;
}

// The tracks start at x 440 and are 312 pixels long: 440 + 156 is the middle, 0.5, and 440 + 78 is
// 0.25.
constexpr int kSfxL = 416, kSfxR = 776, kRowSfx = 300, kRowMus = 340;
constexpr int kCacheY = 380, kSeqY = 420, kAudioButtonsY = 467;

class AudioTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    ASSERT_TRUE(platform::InitAudio());
    savedTune_ = music[6];
    savedLoaded_ = musicLoaded;
    music[6] = Tune();
    musicLoaded = 1;
    fxVolume = 0.7f;
    musicVolume = 0.4f;
    musicCache = musicSeq = 0;
    // Whatever was playing is stopped and forgotten first, so that Play starts tune 6 afresh from
    // the slot filled above.
    TMusic::Kill(0);
    TMusic::tune = -1;
    TMusic::Play(6, 1);
    ASSERT_TRUE(TMusic::channel);
    menuActive = 2;
  }
  void TearDown() override {
    // The music is stopped before the slot gets its old sound back, so the test's tune is no
    // longer playing when it is replaced.
    TMusic::Kill(0);
    TMusic::tune = -1;
    music[6] = savedTune_;
    musicLoaded = savedLoaded_;
    SettingsTest::TearDown();
  }
  platform::SoundRef savedTune_;
  int savedLoaded_ = 0;
};

TEST_F(AudioTest, LayoutAndSteps) {
  CreateAudioDialogue();
  EXPECT_EQ(dialogue->x, 212);
  EXPECT_EQ(dialogue->y, 264);
  EXPECT_EQ(dialogue->labelList[2]->text, "Pre-load music (needs 512MB, active next restart):");
  EXPECT_EQ(dialogue->labelList[3]->text, "Play music sequentially (pre-loaded mode only):");
  EXPECT_EQ(dialogue->Find("OK")->y - dialogue->y, 191);
  struct Case {
    float fx, music;
    int x, y;
    float wantFx, wantMusic;
  } cases[] = {
      {0.05f, 0.4f, kSfxL, kRowSfx, 0.0f, 0.4f}, {0.95f, 0.4f, kSfxR, kRowSfx, 1.0f, 0.4f},
      {0.7f, 0.05f, kSfxL, kRowMus, 0.7f, 0.0f}, {0.7f, 0.0f, kSfxR, kRowMus, 0.7f, 0.1f},
      {0.7f, 0.4f, 440 + 78, kRowSfx, 0.25f, 0.4f},
  };
  // Each case moves one slider and expects the other volume unchanged. An arrow step is 0.1, as
  // from 0 to 0.1, and is held within 0 to 1.
  for (const Case& c : cases) {
    fxVolume = c.fx;
    musicVolume = c.music;
    CreateAudioDialogue();
    Click(c.x, c.y, CheckAudioDialogue);
    EXPECT_FLOAT_EQ(fxVolume, c.wantFx) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(musicVolume, c.wantMusic) << c.x << "," << c.y;
    EXPECT_EQ(Value("SFX"), int(c.wantFx * 100.0f));
    EXPECT_EQ(Value("MUS"), int(c.wantMusic * 100.0f));
  }
}

// The music follows the slider at once: silent at the left end, where it
// pauses, and playing again when the slider moves back.
TEST_F(AudioTest, TheMusicFollowsTheSlider) {
  CreateAudioDialogue();
  Press(440, kRowMus);
  CheckAudioDialogue();
  EXPECT_EQ(musicVolume, 0.0f);
  EXPECT_EQ(TMusic::vol, 0.0f);
  EXPECT_EQ(TMusic::paused, 1);
  // The button is still held from the first press, so this is one drag from the silent end to the
  // middle, 156 of 312 pixels.
  Press(440 + 156, kRowMus);
  CheckAudioDialogue();
  EXPECT_FLOAT_EQ(musicVolume, 0.5f);
  EXPECT_FLOAT_EQ(TMusic::vol, 0.5f);
  EXPECT_EQ(TMusic::paused, 0);
  EXPECT_EQ(Value("MUS"), 50);
}

// Cancel gives back the volumes exactly as they were, also between whole
// thousandths, and the slider shows them as at the first opening.
TEST_F(AudioTest, CancelRestoresWhatWasThere) {
  // 0.4567 and 0.499 are not whole percents: restoring them from the shown 45 or 49 would give
  // 0.45 or 0.49, which the exact comparisons below would catch.
  for (float fx : {0.4567f, 0.499f, 0.0f, 1.0f}) {
    for (int way : {0, 1}) {
      SCOPED_TRACE(std::to_string(fx) + (way == 0 ? " by Cancel" : " by Escape"));
      fxVolume = fx;
      musicVolume = 0.8f;
      musicCache = musicSeq = 0;
      CreateAudioDialogue();
      Click(kSfxR, kRowSfx, CheckAudioDialogue);
      Press(440, kRowMus);
      CheckAudioDialogue();
      Click(776, kCacheY, CheckAudioDialogue);
      Click(776, kSeqY, CheckAudioDialogue);
      EXPECT_EQ(musicCache, 1);
      EXPECT_EQ(musicSeq, 1);
      if (way == 0) Click(560, kAudioButtonsY, CheckAudioDialogue);
      else Key(kEscape, CheckAudioDialogue);
      ExpectClosed();
      EXPECT_EQ(fxVolume, fx);
      EXPECT_EQ(musicVolume, 0.8f);
      EXPECT_EQ(TMusic::vol, 0.8f);
      EXPECT_EQ(musicCache, 0);
      EXPECT_EQ(musicSeq, 0);
      CreateAudioDialogue();
      EXPECT_EQ(Value("SFX"), int(fx * 100.0f));
      dialogue.reset();
    }
  }
}

TEST_F(AudioTest, ApplyKeepsTheSequenceOnlyWithPreloading) {
  struct Case {
    bool cache, seq;
    int wantCache, wantSeq;
  } cases[] = {{false, true, 0, 0}, {true, true, 1, 1}, {true, false, 1, 0}};
  for (const Case& c : cases) {
    musicCache = musicSeq = 0;
    CreateAudioDialogue();
    if (c.cache) Click(776, kCacheY, CheckAudioDialogue);
    if (c.seq) Click(776, kSeqY, CheckAudioDialogue);
    // Both keys wait in the same checker run. Escape would restore 0, so a musicCache of 1 in the
    // later two cases shows that Enter was taken.
    HitKey(kEscape);  // Enter wins
    Key(kEnter, CheckAudioDialogue);
    ExpectClosed();
    EXPECT_EQ(musicCache, c.wantCache);
    EXPECT_EQ(musicSeq, c.wantSeq);
  }
  // Unticking pre-loading with the sequence ticked clears both.
  musicCache = musicSeq = 1;
  CreateAudioDialogue();
  Click(776, kCacheY, CheckAudioDialogue);
  Click(450, kAudioButtonsY, CheckAudioDialogue);
  EXPECT_EQ(musicCache, 0);
  EXPECT_EQ(musicSeq, 0);
}

}  // namespace
