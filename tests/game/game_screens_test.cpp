// The game screens drawn into a recording painter: texts, places, colours
// and pictures per case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/player.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/settings.h"
#include "game/game_screens.h"
#include "game/lesson_texts.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "loop_fixture.h"

namespace looptest {
namespace {

// Each test sets the globals a drawing function reads, calls that function directly without
// running any ticks, and compares what the recorder took down. A text entry gives the font, the
// string, the position and an alignment pair: in the bonus tally the left column of labels has -1
// and the right column of numbers has 1, while centred lines have 0.
class GameScreensTest : public LoopTest {
 protected:
  // The base set-up runs first because it resets the shared globals. The lesson texts must be
  // filled before a test body starts, since the lesson cases build their expected strings from
  // tutorialText.
  void SetUp() override {
    LoopTest::SetUp();
    InitLessonTexts();
    gameTime = 0;  // prompts on
  }
  // Keeps drawing order but drops colours, pictures and wrapped text, which is recorded under
  // "wrap " instead. A whole-list comparison therefore also catches an extra or missing line.
  std::vector<std::string> Texts() const { return rec.Only("text "); }
};

// With extra time the two title lines rise by 80 pixels (344 to 264 and 424 to 344) and the new
// line goes in at 504. The prompt stays at 664 in both cases.
TEST_F(GameScreensTest, GetReadyMovesUpForTheExtraTimeLine) {
  struct Case {
    int extra;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {0,
       {"text large 'GET READY FOR' 512,344 0,0", "text large 'LEVEL 3' 512,424 0,0",
        "text main 'Press Space/Enter or button to start' 512,664 0,0"}},
      {12,
       {"text large 'GET READY FOR' 512,264 0,0", "text large 'LEVEL 3' 512,344 0,0",
        "text large '+12 SECS EXTRA TIME' 512,504 0,0",
        "text main 'Press Space/Enter or button to start' 512,664 0,0"}},
  };
  for (const Case& c : cases) {
    rec.Clear();
    gameState = 0;
    gameScreen = 0;
    // The level index counts from zero, so 2 is drawn as "LEVEL 3".
    player->currentLevel = 2;
    // The screen takes the extra seconds from this slot; zero leaves the line out altogether.
    tempVars[9] = c.extra;
    DrawIntroScreen();
    EXPECT_EQ(Texts(), c.texts);
    // The colour is looked up by the start of a recorded call, so the position can be left off
    // here and is checked only in the list above.
    EXPECT_EQ(rec.ColourAt("text large 'GET READY FOR'"), "255,255,0");
    EXPECT_EQ(rec.ColourAt("text large 'LEVEL 3'"), "255,255,255");
    if (c.extra != 0) {
      EXPECT_EQ(rec.ColourAt("text large '+12"), "255,180,0");
    }
  }
}

TEST_F(GameScreensTest, PromptsBlinkAndOnlyOnTheirOwnScreen) {
  struct Case {
    int screen, clock;
    bool shown;
  };
  // The clock values sit at the edges of the blink: still shown at 999, gone at 1000, still gone
  // at 3999 and back by 4100. The last case has a clock at which screen 0 would show the prompt,
  // so only the screen number can hide it.
  const Case cases[] = {{0, 999, true}, {0, 1000, false}, {0, 3999, false}, {0, 4100, true},
                        {1, 0, false}};  // cross-faded under the bonus
  for (const Case& c : cases) {
    rec.Clear();
    gameState = 0;
    gameScreen = c.screen;
    gameTime = c.clock;
    DrawIntroScreen();
    EXPECT_EQ(rec.Has("text main 'Press Space/Enter or button to start' 512,664 0,0"), c.shown)
        << c.screen << " at " << c.clock;
  }
}

TEST_F(GameScreensTest, LessonScreenWrapsItsTextToThreeQuartersOfTheWidth) {
  struct Case {
    int width, lesson;
    std::string wrap;  // "" for none
  };
  // The wrap width is three quarters of the screen width, rounded down and capped at 800. 1066
  // gives 799.5, so 799; 1067 gives 800.25, so 800; 1920 would give 1440 and is held at 800. The
  // centre is half the width in whole pixels, which makes it 533 for both 1066 and 1067.
  const Case cases[] = {
      {1024, 0, "wrap '" + tutorialText[0] + "' 512,320 768 1"},
      {1066, 36, "wrap '" + tutorialText[36] + "' 533,320 799 1"},
      {1067, 36, "wrap '" + tutorialText[36] + "' 533,320 800 1"},
      {1920, 4, "wrap '" + tutorialText[4] + "' 960,320 800 1"},
      // A lesson beyond the table of texts shows its title alone.
      {1024, 37, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    rec.Clear();
    scrWidth = c.width;
    gameState = 2;
    gameScreen = 0;
    player->currentLevel = c.lesson;
    DrawIntroScreen();
    const int cx = c.width / 2;
    // The 3 is the number of levels in the fixture's lesson set, not the size of the text table.
    // The lesson number is not limited by it, so index 37 is expected to read "LESSON 38 OF 3".
    EXPECT_TRUE(rec.Has("text large 'LESSON " + std::to_string(c.lesson + 1) + " OF 3' " +
                        std::to_string(cx) + ",256 0,0"));
    const std::vector<std::string> wraps = rec.Only("wrap ");
    if (c.wrap.empty()) {
      EXPECT_TRUE(wraps.empty());
    } else {
      // A fatal check, because the next line indexes the list.
      ASSERT_EQ(wraps.size(), 1u);
      EXPECT_EQ(wraps[0], c.wrap);
    }
  }
}

TEST_F(GameScreensTest, BonusTallyGroupsItsNumbersAndCountsTheLevelsLeft) {
  struct Case {
    int left, total;
    std::string toGo;
    bool prompt;
  };
  // Only a count of exactly 1 takes the singular "LEVEL"; 0 is plural. A total of 100 stands for a
  // count still running, and that alone holds the prompt back.
  const Case cases[] = {{0, 0, "0 LEVELS TO GO", true},
                        {1, 100, "1 LEVEL TO GO", false},
                        {7, 0, "7 LEVELS TO GO", true}};
  for (const Case& c : cases) {
    rec.Clear();
    gameState = 0;
    gameScreen = 1;
    // The three amounts cover grouping with one comma and with two. They don't add up to the total
    // in slot 3, which shows that the screen prints the slots as they are and does no sum of its
    // own.
    tempVars[0] = 12300;
    tempVars[1] = 4500;
    tempVars[2] = 1000000;
    tempVars[3] = c.total;
    // Unlike currentLevel, this slot holds the level number as it is displayed, so 4 is drawn as
    // "LEVEL 4".
    tempVars[5] = 4;
    tempVars[6] = c.left;
    DrawBonusScreen();
    const std::vector<std::string> expected = {
        "text large 'LEVEL 4 COMPLETE' 512,112 0,-1",
        "text large '" + c.toGo + "' 512,176 0,-1",
        "text large 'REWARD TIME:' 512,272 0,-1",
        "text large 'TIME:' 192,368 -1,-1",
        "text large '12,300' 832,368 1,-1",
        "text large 'MAP:' 192,432 -1,-1",
        "text large '4,500' 832,432 1,-1",
        "text large 'LIFE:' 192,496 -1,-1",
        "text large '1,000,000' 832,496 1,-1",
        "text large 'TOTAL: ' 192,592 -1,-1",
        "text large '" + std::to_string(c.total) + "' 832,592 1,-1",
    };
    // The prompt is taken off the end before the comparison, so one expected list serves both
    // kinds of case. This also requires the prompt to be the last text drawn; anywhere else it
    // would stay in the list and fail the match.
    std::vector<std::string> texts = Texts();
    const bool prompt =
        !texts.empty() && texts.back() == "text main 'Press Space/Enter or button to continue' 512,728 0,-1";
    if (prompt) texts.pop_back();
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(prompt, c.prompt) << "the prompt waits for the end of the count";
    EXPECT_EQ(rec.ColourAt("text large '" + c.toGo), "160,160,160");
    EXPECT_EQ(rec.ColourAt("text large 'MAP:'"), "224,224,0");
    EXPECT_EQ(rec.ColourAt("text large 'TOTAL: '"), "255,255,0");
  }

  // The tally slots still hold the last case's values. In the lesson state none of them may
  // appear, only the single line.
  rec.Clear();
  gameState = 2;
  DrawBonusScreen();
  EXPECT_EQ(Texts(), std::vector<std::string>{"text large 'LESSON COMPLETE' 512,384 0,0"});
}

TEST_F(GameScreensTest, DeathPictureByCause) {
  struct Case {
    int message, lives, place;
    std::string picture, tint;
    bool position;
  };
  // With lives left, the message picks the picture and its tint. With none left, the game-over
  // picture replaces it: message 1 gives imgOuch at two lives but imgGameOver at zero. The last
  // case adds a score place, which brings in the position text.
  const Case cases[] = {
      {0, 2, 0, "", "", false},
      {1, 2, 0, "image imgOuch 0 512,384", "255,255,50", false},
      {2, 2, 0, "image imgTimeOut 0 512,384", "200,250,150", false},
      {1, 0, 0, "image imgGameOver 0 512,384", "250,200,150", false},  // the last life
      {3, 0, 4, "image imgGameOver 0 512,384", "250,200,150", true},
  };
  for (const Case& c : cases) {
    rec.Clear();
    deathMessage = c.message;
    player->lives = c.lives;
    scorePosition = c.place;
    DrawDeathScreen();
    const std::vector<std::string> images = rec.Only("image ");
    if (c.picture.empty()) {
      // Message 0 must leave no trace at all, not even a colour change, so the whole recording is
      // checked and not just the pictures.
      EXPECT_TRUE(rec.calls.empty());
      continue;
    }
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0], c.picture);
    EXPECT_EQ(rec.ColourAt("image "), c.tint);
    // Only the presence of the text matters here; its wording is covered by the position message
    // test.
    EXPECT_EQ(!Texts().empty(), c.position);
    // The tint has to be set back to white at the end, or whatever is drawn next would be coloured
    // by it.
    EXPECT_EQ(rec.calls.back(), "color 255,255,255");
  }
}

TEST_F(GameScreensTest, PositionMessageNamesThePlace) {
  struct Case {
    int place;
    std::string text;
  };
  // First place has its own sentence and the others take an ordinal ending. 11 is there because
  // going by the last digit alone would give "11st". The name comes from the fixture's profile.
  const Case cases[] = {
      {0, ""},
      {1, "Well done Tester, you have the HIGHEST SCORE!"},
      {2, "Well done Tester, your score is in 2nd position!"},
      {3, "Well done Tester, your score is in 3rd position!"},
      {4, "Well done Tester, your score is in 4th position!"},
      {11, "Well done Tester, your score is in 11th position!"},
      {20, "Well done Tester, your score is in 20th position!"},
  };
  for (const Case& c : cases) {
    rec.Clear();
    scorePosition = c.place;
    ShowPosition();
    if (c.text.empty()) {
      EXPECT_TRUE(rec.calls.empty());
    } else {
      EXPECT_EQ(Texts(), std::vector<std::string>{"text main '" + c.text + "' 512,480 0,0"});
      EXPECT_EQ(rec.ColourAt("text "), "255,255,0");
    }
  }
}

TEST_F(GameScreensTest, ScreenFrameAndLoadingNote) {
  scrWidth = 1280;
  scrHeight = 800;
  DrawGameBorder();
  // The border tiles are 128 pixels square, so the far corners lie at 1280 - 128 = 1152 and 800 -
  // 128 = 672. The gaps between corners are 1024 and 544 pixels, or 8 and 4.25 tiles, which are
  // the two stretch factors. Positions are not scaled, and the final "scale 1,1" keeps the stretch
  // from reaching later drawing.
  EXPECT_EQ(rec.calls, (std::vector<std::string>{
                           "image imgGameBorder 0 0,0", "image imgGameBorder 2 1152,0",
                           "image imgGameBorder 6 0,672", "image imgGameBorder 8 1152,672",
                           "scale 8,1", "image imgGameBorder 1 128,0",
                           "image imgGameBorder 7 128,672", "scale 1,4.25",
                           "image imgGameBorder 5 1152,128", "image imgGameBorder 3 0,128",
                           "scale 1,1"}));

  for (int present : {0, 1}) {
    rec.Clear();
    DrawLoadingMessage(present);
    // The box is placed from the bottom right corner: 1280 - 144 = 1136 and 800 - 48 = 752. The
    // text goes at its middle, 1136 + 64 and 752 + 16.
    std::vector<std::string> expected = {"color 150,100,50", "border 1136,752,128,32 2 0",
                                         "color 255,255,255",
                                         "text main 'Loading...' 1200,768 0,0"};
    // With the argument set, the message makes a whole frame by itself: it clears first and
    // presents last. Without it, the message is only added to the frame being drawn.
    if (present != 0) {
      expected.insert(expected.begin(), "cls");
      expected.push_back("present -1");
    }
    EXPECT_EQ(rec.calls, expected);
  }
}

}  // namespace
}  // namespace looptest
