// The front end's decorations: backdrops, status lines, the title's prompt
// and greeting, the Hall of Fame table, the credits, the transparency
// preview, and what goes over a dialogue.
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/settings.h"
#include "frame_recorder.h"
#include "game/decorations.h"
#include "game/front_end.h"
#include "game/game_flow.h"
#include "game/main_loop.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "media/media_loader.h"
#include "ui/controls_dialogue.h"
#include "ui/menu.h"

namespace frametest {
namespace {

// Checks what the front end draws by comparing the recorded drawing calls, as text, with expected
// lines. The fixture puts a known level set and profile into the globals that the drawing code
// reads. A test then sets the game state and related globals, hands a drawing function to Drawn,
// and compares the returned calls or searches `rec`. Glyphs are 10 pixels wide, so text widths can
// be worked out by hand. The state is global, so SetUp gives it starting values and TearDown
// releases the shared objects.
class DecorationsTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    mainMenus = 1;
    for (int i = 0; i < kSmallGlyphs; ++i) fontWidthSmall[i] = 10;
    set = std::make_shared<TLevelSet>();
    set->filename = "My Set";
    set->title = "My Levels";
    set->creator = "Jo";
    // Place 1 has 100000 points and each later place 1000 less, so place 12 is N12 with 89,000.
    // Only place 1 is given a level range, 1 to 12.
    for (int i = 0; i < kHiScoreEntries; ++i) {
      set->hiNames[i] = "N" + std::to_string(i + 1);
      set->hiScores[i] = 100000 - 1000 * i;
    }
    set->hiFirst[0] = 1;
    set->hiLast[0] = 12;
    levelSet = set;
    profile = std::make_shared<TProfile>();
    profile->name = "Jo";
    welcomeTime = 0;
    scorePosition = 0;
    menuActive = 0;
    waitController = -1;
  }
  void TearDown() override {
    levelSet.reset();
    profile.reset();
    FrameTest::TearDown();
  }
  // Returns a copy, while `rec` keeps the same calls until the next Clear; a test may therefore
  // ignore the result and query `rec`.
  std::vector<std::string> Drawn(void (*step)()) {
    Clear();
    step();
    return rec.calls;
  }
  // The Hall of Fame as the front end prepares it.
  void Table(int height, int widest) {
    // The height has to be set before the preparation, since it decides the rows on a page: 10 at
    // 768, 20 at 1050. The width is set after it, so that the test's value is the one in force
    // when drawing.
    scrHeight = height;
    PrepareHighScoreTable();
    scoresWidth = widest;
    gameState = GS_HALL_OF_FAME;
  }
  std::shared_ptr<TLevelSet> set;
};

using Lines = std::vector<std::string>;

TEST_F(DecorationsTest, BackdropsByState) {
  const Lines logos = {"image logo 0 212,16", "image ktr 0 888,692"};
  struct Case {
    int state;
    Lines drawn;
  } cases[] = {
      {GS_TITLE, logos},
      {GS_MAIN_MENU, logos},
      {GS_CREDITS, logos},
      {GS_TUTORIAL_START, {}},
      {GS_EDITOR,
       {"color 128,128,128", "tile backs 3 512,384", "color 255,255,255", "border 0,0,1024,768 0 0"}},
      {GS_LEVEL_SELECT,
       {"text main 'Profile: Jo' 16,728 -1,-1", "text main 'Level set: My Levels' 1008,704 1,-1",
        "text main 'By: Jo' 1008,728 1,-1"}},
  };
  for (const Case& c : cases) {
    gameState = c.state;
    EXPECT_EQ(Drawn(DrawFrontEndBackdrop), c.drawn) << c.state;
  }
  gameState = GS_LEVEL_SELECT;
  // Dropped only after the loop, whose level select case needs both objects. Without a set, the
  // two lines on the right become one at the lower position.
  levelSet.reset();
  profile.reset();
  EXPECT_EQ(Drawn(DrawFrontEndBackdrop),
            (Lines{"text main 'No profile loaded' 16,728 -1,-1",
                   "text main 'No levels loaded' 1008,728 1,-1"}));
}

TEST_F(DecorationsTest, StatusLinesByState) {
  // `active` goes into menuActive, which picks the page within the preferences; for page 0 nothing
  // is drawn. Page 1 also shows a sample counter, with the plate, icon and text laid out as in the
  // counter row.
  struct Case {
    int state, active;
    bool withSet, withProfile;
    Lines drawn;
  } cases[] = {
      {GS_PROFILES, 0, true, true, {"text main 'Current profile: Jo' 16,728 -1,-1"}},
      {GS_PROFILES, 0, true, false, {"text main 'No profile loaded' 16,728 -1,-1"}},
      {GS_LOAD_SET, 0, true, true,
       {"text main 'Current: My Set' 16,728 -1,-1", "text main 'Load Level Set' 16,704 -1,-1"}},
      {GS_LOAD_SET, 0, false, true,
       {"text main 'No levels loaded' 16,728 -1,-1", "text main 'Load Level Set' 16,704 -1,-1"}},
      {GS_PREFERENCES, 0, true, true, {}},
      {GS_PREFERENCES, 2, true, true, {"text main 'Audio Settings' 16,728 -1,-1"}},
      {GS_PREFERENCES, 3, true, true, {"text main 'Control Settings' 16,728 -1,-1"}},
      {GS_PREFERENCES, 4, true, true, {"text main 'Controller Mappings' 16,728 -1,-1"}},
      {GS_PREFERENCES, 1, true, true,
       {"text main 'Display Settings' 16,728 -1,-1", "alpha 0.7", "color 255,64,64",
        "image icons 6 512,688", "alpha 1", "color 255,255,255", "image icons 0 512,688",
        "text main 'HUD' 512,724 0,-1"}},
      {GS_MAIN_MENU, 0, true, true, {}},
      {GS_START_MENU, 0, true, true, {}},
      {GS_EXTRAS, 0, true, true, {}},
  };
  for (const Case& c : cases) {
    gameState = c.state;
    menuActive = c.active;
    levelSet = c.withSet ? set : nullptr;
    if (!c.withProfile) profile.reset();
    EXPECT_EQ(Drawn(DrawFrontEndDecoration), c.drawn) << c.state << "/" << c.active;
    // A case without a profile has cleared the global, so a new one is made for the next case. The
    // level set needs no such step, because `set` still holds it.
    profile = std::make_shared<TProfile>();
    profile->name = "Jo";
  }
}

TEST_F(DecorationsTest, TitlePromptBlinksAndTheGreetingFadesOut) {
  gameState = GS_TITLE;
  welcomeText = "WELCOME JO";
  const std::string prompt = "text main 'Click mouse for menu' 16,728 -1,-1";
  // The prompt is drawn at 999, gone at 1000 and back at 4000. At time 10 it would show, but the
  // fade level of 0.5 keeps it away. The greeting cases use 1500, when the prompt is off: with 200
  // left no alpha is set, with 100 the large text is drawn at 0.5.
  struct Case {
    int time;
    float fade;
    int welcome;
    Lines drawn;
  } cases[] = {
      {999, 0, 0, {prompt}},
      {1000, 0, 0, {}},
      {3000, 0, 0, {}},
      {4000, 0, 0, {prompt}},
      {10, 0.5f, 0, {}},
      {1500, 0, 200,
       {"text large 'WELCOME JO' 512,320 0,0", "color 255,255,0",
        "text main 'If you are not Jo, then please remember to' 512,432 0,0",
        "text main 'use the Profile Manager before starting a game' 512,458 0,0",
        "color 255,255,255"}},
      {1500, 0, 100,
       {"alpha 0.5", "text large 'WELCOME JO' 512,320 0,0", "color 255,255,0",
        "text main 'If you are not Jo, then please remember to' 512,432 0,0",
        "text main 'use the Profile Manager before starting a game' 512,458 0,0", "alpha 1",
        "color 255,255,255"}},
  };
  for (const Case& c : cases) {
    gameTime = c.time;
    fadeLevel = c.fade;
    welcomeTime = c.welcome;
    EXPECT_EQ(Drawn(DrawFrontEndDecoration), c.drawn) << c.time << " " << c.welcome;
  }
}

TEST_F(DecorationsTest, HallOfFamePanelFollowsTheWidestName) {
  // The panel is 306 pixels wider than the widest name and centred: 100 gives 406 at (1024 - 406)
  // / 2 = 309. For 800 the sum of 1106 is held to 976, which leaves 670 for the name column. The
  // height is 80 plus 24 a row, so 560 for twenty rows and 320 for ten.
  struct Case {
    int height, widest;
    const char* panel;
    const char* clip;   // the name column of the first row
    const char* range;  // the first row's level range
  } cases[] = {
      {1050, 800, "border 24,245,976,560 1 1", "viewport 210,301,670,24",
       "text main '1 - 12' 976,301 1,-1"},
      {1050, 100, "border 309,245,406,560 1 1", "viewport 495,301,100,24",
       "text main '1 - 12' 691,301 1,-1"},
      {768, 100, "border 309,224,406,320 1 1", "viewport 495,280,100,24",
       "text main '1 - 12' 691,280 1,-1"},
  };
  for (const Case& c : cases) {
    Table(c.height, c.widest);
    const Lines drawn = Drawn(DrawFrontEndDecoration);
    auto has = [&](const std::string& line) {
      return std::find(drawn.begin(), drawn.end(), line) != drawn.end();
    };
    EXPECT_TRUE(has(c.panel)) << c.panel;
    EXPECT_TRUE(has(c.clip)) << c.clip;
    EXPECT_TRUE(has(c.range)) << c.range;
    // The name column is drawn under a narrow viewport; the full one has to be set again or later
    // drawing would be cut off.
    EXPECT_TRUE(has("viewport 0,0,1024," + std::to_string(c.height)));
  }
}

TEST_F(DecorationsTest, HallOfFameRowsPagesAndTheNewEntry) {
  // Set before Table, because the preparation opens the page with this place: 12 falls on the
  // second page of ten, index 1.
  scorePosition = 12;
  Table(768, 100);
  ASSERT_EQ(scoresPage, 1);
  Drawn(DrawFrontEndDecoration);
  EXPECT_TRUE(rec.Has("text main 'My Levels' 512,248 0,-1"));
  EXPECT_TRUE(rec.Has("text main 'Hall of Fame (page 2 of 2, click to continue)' 16,728 -1,-1"));
  // Ten rows, places 11 to 20; the second is the new entry, in blue.
  for (int place = 11; place <= 20; ++place) {
    // Rows are 24 pixels apart from 280 on, so place 12 stands at 304 and place 20 at 496.
    EXPECT_TRUE(rec.Has("text main '" + std::to_string(place) + "' 357," +
                        std::to_string(280 + 24 * (place - 11)) + " 1,-1"))
        << place;
  }
  EXPECT_FALSE(rec.Has("text main '10' 357,280 1,-1"));
  const int row2 = rec.Find("text main '12' 357,304 1,-1");
  // Must be above 0, not merely found, because the next check reads the call before it.
  ASSERT_GT(row2, 0);
  EXPECT_EQ(rec.calls[row2 - 1], "color 0,0,255");
  EXPECT_TRUE(rec.Has("text main '89,000' 479,304 1,-1"));
  EXPECT_TRUE(rec.Has("text main 'N12' 495,304 -1,-1"));
  const int after = rec.Find("text main 'N12' 495,304 -1,-1");
  // Two calls on from the name, as one other call comes between it and the change of colour.
  EXPECT_EQ(rec.calls[after + 2], "color 255,255,0") << "the rows after it in yellow again";
  EXPECT_TRUE(rec.Only("text main '1 - 12'").empty()) << "row 1 is on the first page";
  EXPECT_TRUE(rec.Only("text main '0 -").empty()) << "never-played entries have no range";

  // Without a new entry no row is blue. The taller screen holds all twenty places, the last at 301
  // + 19 * 24 = 757, and the footer then leaves out the page numbers. It sits 40 pixels above the
  // bottom edge, here at 1010.
  scorePosition = 0;
  Table(1050, 100);
  Drawn(DrawFrontEndDecoration);
  EXPECT_TRUE(rec.Has("text main 'Hall of Fame' 16,1010 -1,-1"));
  EXPECT_TRUE(rec.Has("text main '20' 357,757 1,-1")) << "twenty rows on one page";
  EXPECT_FALSE(rec.Has("color 0,0,255"));
}

TEST_F(DecorationsTest, HallOfFameWithoutALevelSetWritesNothingBack) {
  scrHeight = 1050;
  levelSet.reset();
  gameState = GS_HALL_OF_FAME;
  // Set by hand, as this test does not go through Table. A name width of 0 leaves a panel of 306
  // pixels, so its left edge is (1024 - 306) / 2 = 359.
  scoresPages = 1;
  scoresPage = 0;
  scoresWidth = 0;
  const Lines drawn = Drawn(DrawFrontEndDecoration);
  EXPECT_EQ(drawn, (Lines{"color 255,128,128", "alpha 0.8", "border 359,245,306,560 1 1",
                          "alpha 1", "color 255,255,255",
                          "text main 'No level set loaded at present' 512,525 0,0",
                          "text main 'Hall of Fame (click to continue)' 16,1010 -1,-1"}));
  EXPECT_EQ(scoresPage, 0) << "drawing leaves the page alone";
}

TEST_F(DecorationsTest, CreditsPanel) {
  gameState = GS_CREDITS;
  const Lines drawn = Drawn(DrawFrontEndDecoration);
  // Stops the test on a shorter list, since the range copied next would run past its end.
  ASSERT_GE(drawn.size(), 5u);
  EXPECT_EQ(Lines(drawn.begin(), drawn.begin() + 5),
            (Lines{"color 255,128,128", "alpha 0.8", "border 352,284,320,200 1 1", "alpha 1",
                   "color 255,255,255"}));
  // Labels start 16 pixels inside the panel's left edge at 352, and the four rows are 40 pixels
  // apart.
  const struct {
    const char* label;
    int top;
  } rows[] = {{"Coding:", 300}, {"Graphics:", 340}, {"Music:", 380}, {"Testing:", 420}};
  for (const auto& r : rows) {
    EXPECT_TRUE(rec.Has(std::string("text main '") + r.label + "' 368," + std::to_string(r.top) + " -1,-1"))
        << r.label;
  }
  // One name a row, right-aligned; the second tester without a label.
  EXPECT_EQ(rec.Only("text main").size(), 4u + 5u + 1u);
  int names = 0;
  // Names end 16 pixels inside the right edge, at 352 + 320 - 16 = 656, and this x tells them from
  // the labels and the closing line.
  for (const std::string& c : rec.Only("text main")) names += c.find(" 656,") != std::string::npos;
  EXPECT_EQ(names, 5);
  // The testers are people of the team, not the tools of its tests.
  EXPECT_TRUE(rec.Has("text main 'Brimvale team' 656,420 1,-1"));
  EXPECT_TRUE(rec.Has("text main 'In-house' 656,444 1,-1"));
  EXPECT_EQ(rec.calls.back().find(" 16,728 -1,-1") != std::string::npos, true) << "the closing line";
}

TEST_F(DecorationsTest, OverTheDialogue) {
  gameState = GS_LEVEL_SELECT;
  EXPECT_EQ(Drawn(DrawOverDialogue), (Lines{"text large 'SELECT YOUR STARTING LEVEL' 512,16 0,-1"}));
  gameState = GS_PREFERENCES;
  EXPECT_TRUE(Drawn(DrawOverDialogue).empty()) << "no capture running";
  waitController = 1;
  // That is 230 pixels, and with 32 for the margins the box is 262 wide, starting at (1024 - 262)
  // / 2 = 381. Its height of 56 from 356 puts the middle at 384, where the text is centred.
  const int tw = 23 * 10;  // "Make your new selection" at 10 pixels a glyph
  EXPECT_EQ(Drawn(DrawOverDialogue),
            (Lines{"color 255,180,0", "alpha 1",
                   "border " + std::to_string((1024 - (tw + 32)) / 2) + ",356," +
                       std::to_string(tw + 32) + ",56 1 1",
                   "color 255,255,255", "alpha 1", "text main 'Make your new selection' 512,384 0,0"}));
  // waitController is still 1 here, so the empty result shows that the prompt depends on the game
  // state as well as on a running capture.
  gameState = GS_EDITOR;
  EXPECT_TRUE(Drawn(DrawOverDialogue).empty());
  waitController = -1;
}

}  // namespace
}  // namespace frametest
