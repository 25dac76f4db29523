// The in-game screens as a table of (screen, phase, input) and what comes
// next, the two fades, and the counts of the level and completion bonuses.
#include <gtest/gtest.h>

#include <functional>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "game/end_sequence.h"
#include "game/game_flow.h"
#include "game/screen_machine.h"
#include "levels/level_set.h"
#include "loop_fixture.h"

namespace looptest {
namespace {

// The tests set the screen, its fades and its wait directly, so a case can begin at the very phase
// it is about, without playing a level to get there.
class ScreenMachineTest : public LoopTest {
 protected:
  // A normal game whose level was just completed, the cover and the bonus
  // text fully shown and the wait over.
  void BonusShown(int levelIndex, int time, int map, int life) {
    InitGame(levelIndex, GS_GAME);
    gameScreen = SCR_LEVEL_BONUS;
    fadeLevel = fadeRequest = 1.0f;
    textFade = textFadeRequest = 1.0f;
    screenDelay = 0;
    tempVars[0] = time;
    tempVars[1] = map;
    tempVars[2] = life;
    // The fourth value is the total still to be counted, and the tests take 0 here as the end of
    // the count. It has to be the sum of the three lines.
    tempVars[3] = time + map + life;
  }
};

// Each row points at one fade's value and its request, so the same loop serves both. A step is
// 0.005, which a float cannot hold exactly: after 200 steps the sum is not quite at the target,
// and step 201 lands on it exactly.
TEST_F(ScreenMachineTest, BothFadesTake201Ticks) {
  struct Case {
    float* value;
    float* request;
    float from, to;
  };
  const Case cases[] = {
      {&fadeLevel, &fadeRequest, 0.0f, 1.0f},
      {&fadeLevel, &fadeRequest, 1.0f, 0.0f},
      {&textFade, &textFadeRequest, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    gameScreen = SCR_MAP;  // a screen that leaves the text fade alone
    // The fade not under test rests at 0 with a request of 0, so it stays where it is.
    fadeLevel = fadeRequest = textFade = textFadeRequest = 0.0f;
    *c.value = c.from;
    *c.request = c.to;
    for (int i = 0; i < 200; ++i) {
      UpdateCoverFade();
      UpdateTextFade();
    }
    EXPECT_NE(*c.value, c.to) << "200 steps stop just short";
    UpdateCoverFade();
    UpdateTextFade();
    EXPECT_EQ(*c.value, c.to);
  }
}

TEST_F(ScreenMachineTest, TextFadeInFlushesWhatWasPressedMeanwhile) {
  InitGame(0, GS_GAME);
  ASSERT_EQ(gameScreen, SCR_GET_READY);
  for (int i = 0; i < 201; ++i) {
    // Pressed halfway through the fade. It must still be unread when the text is complete, and be
    // thrown away there, or it would close a screen the player has only just seen.
    if (i == 100) in.Hit(kEnter);
    UpdateTextFade();
    UpdateGameScreens();
  }
  EXPECT_EQ(textFade, 1.0f);
  EXPECT_FALSE(in.Pending());
  EXPECT_EQ(textFadeRequest, 1.0f) << "the early Enter started nothing";
  in.Hit(kEnter);
  UpdateTextFade();
  UpdateGameScreens();
  // The second Enter, after the flush, asks for both the cover and the text to fade out together.
  EXPECT_EQ(fadeRequest, 0.0f);
  EXPECT_EQ(textFadeRequest, 0.0f);
  // Only the get-ready screen fades its text out, and that ends it.
  for (int i = 0; i < 200; ++i) UpdateTextFade();
  EXPECT_EQ(gameScreen, SCR_GET_READY);
  UpdateTextFade();
  EXPECT_EQ(gameScreen, SCR_NONE);
  EXPECT_EQ(fromPreviousScr, -1);
}

// One transition per row: the screen and its phase, the input of the tick,
// the ticks run, and the screen and state that follow.
TEST_F(ScreenMachineTest, ScreensMoveOnByTheirTimersAndInput) {
  struct Case {
    const char* what;
    // A function, because most rows start a game first, and that would overwrite screen and fade
    // values set before it.
    std::function<void()> setup;
    int key;  // hit before the first tick; 0 none
    // A wait of 2000 runs down in 2000 ticks and the tick after it moves on, hence 2001. A cover
    // from 0 takes 201 ticks. Fire on the game-over screen takes two: one to cut the wait, one to
    // leave.
    int ticks;
    int screen, state, from;
  };
  const Case cases[] = {
      {"get ready, text still fading in: fire is not read",
       [] { InitGame(0, GS_GAME); }, kEnter, 1, SCR_GET_READY, GS_GAME, -1},
      {"life lost: nothing until the cover is complete",
       [] { InitGame(0, GS_GAME); gameScreen = SCR_LIFE_LOST; fadeRequest = 1; fadeLevel = 0.5f; },
       0, 1, SCR_LIFE_LOST, GS_GAME, -1},
      {"life lost with lives left: another try",
       [] { InitGame(0, GS_GAME); gameScreen = SCR_LIFE_LOST; fadeRequest = fadeLevel = 1;
            player->lives = 2; },
       0, 1, SCR_GET_READY, GS_GAME, SCR_LIFE_LOST},
      {"life lost with none left: game over",
       [] { InitGame(0, GS_GAME); gameScreen = SCR_LIFE_LOST; fadeRequest = fadeLevel = 1;
            player->lives = 0; },
       0, 1, SCR_GAME_OVER, GS_GAME, SCR_LIFE_LOST},
      {"game over waits 2000 ticks",
       [] { InitGame(0, GS_GAME); gameScreen = SCR_GAME_OVER; screenDelay = 2000; },
       0, 2000, SCR_GAME_OVER, GS_GAME, -1},
      {"game over, then the title",
       [] { InitGame(0, GS_GAME); gameScreen = SCR_GAME_OVER; screenDelay = 2000; },
       0, 2001, SCR_NONE, 11, SCR_GAME_OVER},
      {"game over: fire at any time ends the wait",
       [] { InitGame(0, GS_GAME); gameScreen = SCR_GAME_OVER; screenDelay = 2000; textFade = 0; },
       kSpace, 2, SCR_NONE, 11, SCR_GAME_OVER},
      {"before the watched demo: the cover first",
       [] { gameState = 12; mainMenus = 0; gameScreen = SCR_DEMO_START; fadeRequest = 1; },
       0, 200, SCR_DEMO_START, 12, -1},
      {"before the watched demo: covered, the demo starts",
       [] { gameState = 12; mainMenus = 0; gameScreen = SCR_DEMO_START; fadeRequest = 1; },
       0, 201, SCR_NONE, GS_DEMO, -1},
      {"end sequence: fire gives the completion bonus",
       [] { InitGame(0, GS_GAME); level->active = 0; gameScreen = SCR_END_SEQUENCE;
            TEndSequence::Init(); },
       kEnter, 1, SCR_COMPLETION_BONUS, GS_GAME, SCR_END_SEQUENCE},
      {"completion bonus: fire before the table is shown does nothing",
       [] { InitGame(0, GS_GAME); gameScreen = SCR_COMPLETION_BONUS; screenDelay = 2000;
            textFade = 0; textFadeRequest = 1; tempVars[2] = 0; },
       kEnter, 1, SCR_COMPLETION_BONUS, GS_GAME, -1},
      {"completion bonus counted: fire gives the final picture",
       [] { InitGame(0, GS_GAME); gameScreen = SCR_COMPLETION_BONUS; screenDelay = 0;
            textFade = textFadeRequest = 1; tempVars[2] = 0; },
       kEnter, 1, SCR_FINAL, GS_GAME, SCR_COMPLETION_BONUS},
      {"final picture: 2000 ticks, then the title",
       [] { InitGame(0, GS_GAME); gameScreen = SCR_FINAL; screenDelay = 2000; },
       0, 2001, SCR_NONE, 11, SCR_FINAL},
      {"the map view ends itself once its cover is gone",
       [] { InitGame(0, GS_GAME); gameScreen = SCR_MAP; fadeRequest = fadeLevel = 0; },
       0, 1, SCR_NONE, GS_GAME, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared before the setup runs, so a row starts from no fades and no previous screen unless
    // its setup says otherwise.
    fadeLevel = fadeRequest = textFade = textFadeRequest = 0.0f;
    fromPreviousScr = -1;
    c.setup();
    // Key hits that were not read stay waiting, so one left by an earlier row would count as this
    // row's input.
    in.keyHits.clear();
    if (c.key != 0) in.Hit(c.key);
    ScreenTicks(c.ticks);
    EXPECT_EQ(gameScreen, c.screen);
    EXPECT_EQ(gameState, c.state);
    EXPECT_EQ(fromPreviousScr, c.from);
    if (c.state == 11) {
      EXPECT_EQ(mainMenus, 1);
      EXPECT_EQ(fadeRequest, 0.0f);
      EXPECT_EQ(player->auto_, 1) << "the demo runs behind the title";
    }
  }
}

// The count moves 100 points a tick, one line after the other: 3700 takes 37 ticks, 4500 another
// 45, which ends at tick 82, and 9000 another 90, which makes 172. The score grows by the sum,
// 17200.
TEST_F(ScreenMachineTest, LevelBonusCountsTimeThenMapThenLife) {
  BonusShown(0, 3700, 4500, 9000);
  const int score = player->score;
  int ticks = 0;
  // The limit of 1000 ends the loop should the count ever stand still, so the test fails instead
  // of hanging.
  while (tempVars[3] != 0 && ticks < 1000) {
    ScreenTicks(1);
    ++ticks;
    if (ticks == 37) {
      EXPECT_EQ(tempVars[0], 0);
      EXPECT_EQ(tempVars[1], 4500);
    }
    if (ticks == 82) {
      EXPECT_EQ(tempVars[1], 0);
      EXPECT_EQ(tempVars[2], 9000);
    }
  }
  EXPECT_EQ(ticks, 172);
  EXPECT_EQ(tempVars[2], 0) << "the life line is counted down too";
  EXPECT_EQ(player->score, score + 17200);
  EXPECT_EQ(gameScreen, SCR_LEVEL_BONUS);

  // Fire starts the next level, its get-ready text over the fading tally.
  in.Hit(kEnter);
  ScreenTicks(1);
  EXPECT_EQ(gameScreen, SCR_GET_READY);
  EXPECT_EQ(fromPreviousScr, SCR_LEVEL_BONUS);
  EXPECT_EQ(player->currentLevel, 1);
  // The new level begins with a full life bonus, whatever was left of the last one.
  EXPECT_EQ(player->lifeBonus, 10000);
  EXPECT_EQ(textFade, 0.0f);
  EXPECT_EQ(fadeLevel, 1.0f) << "the cover stays";
}

TEST_F(ScreenMachineTest, LevelBonusWaitsThenTakesFireOnlyOnceTheTextIsShown) {
  BonusShown(0, 100, 0, 0);
  screenDelay = 800;
  textFade = 0.0f;
  for (int i = 0; i < 200; ++i) {
    in.Hit(kEnter);
    ScreenTicks(1);  // fire while fading in: the wait goes on
  }
  // Each of the 200 ticks took one off the wait of 800, and none of the hits cut it short.
  EXPECT_EQ(screenDelay, 600);
  ScreenTicks(1);  // the text is shown (and the flush came with it)
  in.Hit(kEnter);
  ScreenTicks(1);
  EXPECT_EQ(screenDelay, 0);
  // The tick that reads fire only ends the wait; the 100 points are counted by the next one.
  EXPECT_EQ(tempVars[3], 100);
  in.Hit(kEnter);  // during the count: nothing
  ScreenTicks(1);
  EXPECT_EQ(tempVars[3], 0);
  EXPECT_FALSE(in.Pending()) << "the end of the count flushes";
  // With the hit flushed at the end of the count, the tally stays up until fire is pressed again.
  ScreenTicks(5);
  EXPECT_EQ(gameScreen, SCR_LEVEL_BONUS);
}

TEST_F(ScreenMachineTest, TheLastLevelsBonusLeadsIntoTheEndSequence) {
  // Index 2 is the last level of this set. With all three lines at 0 there is nothing to count, so
  // fire is taken on the first tick.
  BonusShown(2, 0, 0, 0);
  in.Hit(kSpace);
  ScreenTicks(1);
  EXPECT_EQ(gameScreen, SCR_END_SEQUENCE);
  EXPECT_EQ(fromPreviousScr, SCR_LEVEL_BONUS);
  EXPECT_EQ(player->currentLevel, 3);
  EXPECT_EQ(level->active, 0);
  EXPECT_EQ(deathMessage, 0);
  ASSERT_TRUE(TEndSequence::es);
  EXPECT_EQ(TEndSequence::es->index, 0);
  ASSERT_TRUE(TFallingGem::gemList);
  EXPECT_EQ(TFallingGem::gemList->size(), 175u);
}

TEST_F(ScreenMachineTest, CompletionBonusOfAGameBegunAtTheThirdOfTenLevels) {
  InitGame(0, GS_GAME);
  level->active = 0;
  gameScreen = SCR_END_SEQUENCE;
  TEndSequence::Init();
  // Levels count from 0, so 2 is the third one, and a current level of 10 is one past the last of
  // ten.
  player->startLevel = 2;
  player->currentLevel = 10;
  player->lives = 2;
  player->score = 50000;
  in.Hit(kEnter);
  ScreenTicks(1);
  ASSERT_EQ(gameScreen, SCR_COMPLETION_BONUS);
  // 10 less 2 gives 8 levels played. With 2 lives left the bonus is 8 times 2 times 1000, or
  // 16000. It is counted 1000 a tick, so 16 ticks bring the score from 50000 to 66000.
  EXPECT_EQ(tempVars[0], 8);
  EXPECT_EQ(tempVars[1], 2);
  EXPECT_EQ(tempVars[2], 16000);
  EXPECT_EQ(screenDelay, 2000);
  screenDelay = 0;
  int ticks = 0;
  while (tempVars[2] != 0 && ticks < 100) {
    ScreenTicks(1);
    ++ticks;
  }
  EXPECT_EQ(ticks, 16);
  EXPECT_EQ(player->score, 66000);
  // The score check comes with the fire that leaves the table.
  std::fill(levelSet->hiScores.begin(), levelSet->hiScores.end(), 60000);
  in.Hit(kEnter);
  ScreenTicks(1);
  EXPECT_EQ(gameScreen, SCR_FINAL);
  // 66000 beats a table filled with 60000, so the score takes first place.
  EXPECT_EQ(scorePosition, 1);
}

TEST_F(ScreenMachineTest, GameOverEntersTheScoreAsItStarts) {
  std::fill(levelSet->hiScores.begin(), levelSet->hiScores.end(), 1000);
  InitGame(0, GS_GAME);
  player->score = 2500;
  player->lives = 0;
  gameScreen = SCR_LIFE_LOST;
  fadeLevel = fadeRequest = 1.0f;
  // One tick has to do it all: with the cover complete and no lives left, the screen changes, the
  // score goes into the table and the wait of 2000 is set. The entry does not wait for the player
  // to leave the screen.
  ScreenTicks(1);
  EXPECT_EQ(gameScreen, SCR_GAME_OVER);
  EXPECT_EQ(scorePosition, 1);
  EXPECT_EQ(levelSet->hiScores[0], 2500);
  EXPECT_EQ(deathMessage, 3);
  EXPECT_EQ(screenDelay, 2000);
  EXPECT_EQ(level->active, 0);
}

TEST_F(ScreenMachineTest, TutorialLessonsFollowOneAnotherByThemselves) {
  InitGame(0, GS_TUTORIAL);
  gameScreen = SCR_LEVEL_BONUS;
  fadeLevel = fadeRequest = 1.0f;
  textFade = textFadeRequest = 1.0f;
  screenDelay = 400;
  // No key is hit. The wait of 400 is used up by these ticks and the next one starts the following
  // lesson.
  ScreenTicks(400);
  EXPECT_EQ(gameScreen, SCR_LEVEL_BONUS);
  ScreenTicks(1);
  EXPECT_EQ(gameScreen, SCR_GET_READY);
  EXPECT_EQ(player->currentLevel, 1);
  EXPECT_EQ(gameState, GS_TUTORIAL);

  // After the last lesson: the title.
  player->currentLevel = 2;
  gameScreen = SCR_LEVEL_BONUS;
  screenDelay = 800;
  // The get-ready screen began with its text faded out, so it is put back to fully shown; fire is
  // not taken from the bonus screen before that.
  textFade = textFadeRequest = 1.0f;
  ScreenTicks(10);
  in.Hit(kEnter);  // fire once the text is shown cuts the wait
  // The first tick reads fire and ends the wait, the second leaves the screen. Without the hit,
  // most of the 800 ticks would still be to go.
  ScreenTicks(2);
  EXPECT_EQ(gameState, 11);
  EXPECT_EQ(gameScreen, SCR_NONE);
  EXPECT_EQ(mainMenus, 1);
}

}  // namespace
}  // namespace looptest
