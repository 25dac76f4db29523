// Starting, quitting, pausing and the Hall of Fame pages, and the demo
// behind the menus starting again.
#include <gtest/gtest.h>

#include <algorithm>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "game/decorations.h"
#include "game/game_flow.h"
#include "game/main_loop.h"
#include "game/screen_machine.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "media/media_loader.h"
#include "platform/files.h"
#include "media/panels.h"
#include "media/sound_loader.h"
#include "sim/simulation.h"
#include "ui/menu.h"
#include "loop_fixture.h"
#include "support/temp_dir.h"

namespace looptest {
namespace {

class GameFlowTest : public LoopTest {};

// A normal game has three lives and the other modes one, and only the watched demo is driven by
// its recording. The play-test skips the opening screen and requests no fades.
TEST_F(GameFlowTest, InitGameStartsEachModeOnItsFirstScreen) {
  struct Case {
    int mode, levelNumber;
    int screen;
    float cover, text;  // the requests
    int lives, driven;
  };
  const Case cases[] = {
      {GS_GAME, 2, SCR_GET_READY, 0.0f, 1.0f, 3, 0},
      {GS_DEMO, 0, SCR_DEMO_START, 1.0f, 0.0f, 1, 1},
      {GS_TUTORIAL, 0, SCR_GET_READY, 0.0f, 1.0f, 1, 0},
      {GS_PLAY_TEST, 1, SCR_NONE, 0.0f, 0.0f, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The tutorial row before the play-test leaves a text request of 1 and a screen behind;
    // without this they could pass for the play-test's own.
    fadeRequest = textFadeRequest = 0.0f;
    gameScreen = SCR_NONE;
    tempVars[9] = 40;
    in.Hit(kEnter);
    now += 1234;
    InitGame(c.levelNumber, c.mode);
    EXPECT_EQ(gameState, c.mode);
    EXPECT_EQ(mainMenus, 0);
    EXPECT_EQ(gameScreen, c.screen);
    EXPECT_EQ(fadeRequest, c.cover);
    EXPECT_EQ(textFadeRequest, c.text);
    EXPECT_EQ(player->lives, c.lives);
    EXPECT_EQ(player->auto_, c.driven);
    EXPECT_EQ(player->currentLevel, c.levelNumber);
    EXPECT_EQ(player->startLevel, c.levelNumber);
    EXPECT_EQ(player->score, 0);
    EXPECT_EQ(level->active, 1);
    EXPECT_EQ(level->lastLevel, c.levelNumber);
    EXPECT_EQ(level->newLife, 100000);
    EXPECT_EQ(tempVars[9], 0) << "a new game carries no extra time";
    EXPECT_EQ(gameTime, systemTime) << "the logic clock restarted";
    // The mask keeps the low 31 bits, so the clock cannot turn negative in a signed int:
    // 0x80000005 becomes 5.
    EXPECT_EQ(systemTime, now & 0x7FFFFFFF);
    if (c.mode == GS_GAME) {
      EXPECT_EQ(player->lifeBonus, 10000);
      EXPECT_EQ(player->mapBonus, 5000);
    }
  }
}

// Loading a tune from its file takes a moment: a game that starts one, or
// a quit back to the menu tune, first shows a frame that says so.
TEST_F(GameFlowTest, StreamedMusicShowsALoadingFrameFirst) {
  struct Case {
    int loaded, inSequence, mode;
    bool quit, frame;
  };
  // A frame is due when the music is not loaded and a normal game or the tutorial starts, or a
  // game is quit. The demo and the play-test start without one, and the second column makes no
  // difference.
  const Case cases[] = {
      {0, 0, GS_GAME, false, true},      {0, 1, GS_TUTORIAL, false, true},
      {1, 0, GS_GAME, false, false},     {1, 1, GS_GAME, false, false},
      {0, 0, GS_DEMO, false, false},     {0, 0, GS_PLAY_TEST, false, false},
      {0, 0, GS_GAME, true, true},       {1, 0, GS_GAME, true, false},
  };
  const std::string loadingLayer = "layer " + std::to_string(kLayerLoadingMessage);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loaded) + std::to_string(c.inSequence) + " mode " +
                 std::to_string(c.mode) + (c.quit ? " quit" : " start"));
    musicLoaded = c.loaded;
    musicSeq = c.inSequence;
    // The start may show a loading frame of its own, so it is made before the recorder is cleared
    // and only the quit is counted.
    if (c.quit) InitGame(0, c.mode);
    rec.Clear();
    if (c.quit) {
      QuitGame();
    } else {
      InitGame(0, c.mode);
    }
    EXPECT_EQ(rec.Has(loadingLayer), c.frame);
    // Exactly one present: the message must reach the screen, not just be drawn, and must not be
    // shown twice.
    EXPECT_EQ(rec.Only("present").size(), c.frame ? 1u : 0u);
  }
}

// Starts from a normal game with a score, waiting input and a visible pointer, on level 1 with
// three lives, so that each reset checked below has something to undo.
TEST_F(GameFlowTest, InitMenuGameRestartsTheDemoBehindTheMenus) {
  InitGame(1, GS_GAME);
  player->score = 4200;
  in.Hit(kSpace);
  in.mouseHits[1] = 1;
  ShowPointer();
  gameState = 3;  // the callers set the state
  InitMenuGame();
  EXPECT_EQ(gameState, 3);
  EXPECT_EQ(player->auto_, 1) << "driven by the demo recording";
  EXPECT_EQ(player->lives, 1);
  EXPECT_EQ(player->score, 0);
  EXPECT_EQ(player->currentLevel, 0);
  EXPECT_EQ(level->active, 1);
  EXPECT_EQ(level->newLife, 100000);
  EXPECT_FALSE(in.Pending()) << "input flushed";
  EXPECT_EQ(showCursors, 0) << "leaving a game hides the pointer";
}

// Only a normal game may enter a score: the tutorial, the demo and the play-test quit with 5000
// over a table of 1000s and still get place 0. State 11 is the title and 14 the editor, behind
// which no demo is started.
TEST_F(GameFlowTest, QuitGameEndsEachModeAndLeavesNoScreenRunning) {
  struct Case {
    const char* what;
    int mode, screenBefore, score;
    int state, place, caveActive, demoRuns, pointer;
  };
  const Case cases[] = {
      {"a normal game enters its score", GS_GAME, SCR_NONE, 5000, 11, 1, 1, 1, 0},
      {"a normal game below the table", GS_GAME, SCR_NONE, 500, 11, 0, 1, 1, 0},
      {"the tutorial from its last lesson's screen", GS_TUTORIAL, SCR_LEVEL_BONUS, 5000, 11, 0,
       1, 1, 0},
      {"the watched demo", GS_DEMO, SCR_NONE, 5000, 11, 0, 1, 1, 0},
      {"a play-test goes back to the editor", GS_PLAY_TEST, SCR_NONE, 5000, 14, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled again for each row, because a score that was entered stays in the shared set and
    // would push the next row's down.
    std::fill(levelSet->hiScores.begin(), levelSet->hiScores.end(), 1000);
    scorePosition = 0;
    InitGame(0, c.mode);
    gameScreen = c.screenBefore;
    player->score = c.score;
    in.Hit(kEnter);
    QuitGame();
    EXPECT_EQ(gameState, c.state);
    EXPECT_EQ(gameScreen, SCR_NONE);
    EXPECT_EQ(mainMenus, 1);
    EXPECT_EQ(scorePosition, c.place);
    EXPECT_EQ(levelSet->hiScores[0], c.place == 1 ? c.score : 1000);
    EXPECT_EQ(level->active, c.caveActive);
    EXPECT_EQ(player->auto_, c.demoRuns);
    EXPECT_EQ(showCursors, c.pointer);
    EXPECT_FALSE(in.Pending());
    if (c.state == 11) {
      EXPECT_EQ(fadeRequest, 0.0f) << "the cover fades away over the title";
    }
  }
}

// The profile is written as each level is completed and as a score enters
// the table, so that a crash later in the evening keeps the progress; on a
// full disk the old files stay and the failure is kept to be told.
TEST_F(GameFlowTest, ProgressIsWrittenAsLevelsAreCompletedAndScoresEnter) {
  constexpr int kKeyRight = 39;
  levelSet->filename = "Test Set";
  levelSet->saved = 1;
  for (auto& l : levelSet->levels) l->version = 2100;
  const std::string profileFile = pathProfiles + "Tester.profile";
  const std::string setFile = pathLevels + "Test Set.BVXL";
  InitGame(0, GS_GAME);
  gameScreen = SCR_NONE;
  in.keysHeld.insert(kKeyRight);
  // Walks right until the level is completed. The limit of 2000 ticks turns a level that does not
  // finish into a failed assertion instead of an endless loop.
  for (int i = 0; i < 2000 && gameScreen != SCR_LEVEL_BONUS; ++i) Ticks(1);
  in.keysHeld.clear();
  ASSERT_EQ(gameScreen, SCR_LEVEL_BONUS) << "the first level is completed";
  const std::string completed = bvtest::ReadFileBytes(profileFile);
  // The progress section names the set and then the completed level, counted from 0, with a
  // carriage return and line feed after each line.
  EXPECT_NE(completed.find("[progress]\r\nTest Set\r\n0\r\n"), std::string::npos) << completed;
  EXPECT_TRUE(saveWarning.empty());

  // A score that enters writes the table and the profile.
  std::fill(levelSet->hiScores.begin(), levelSet->hiScores.end(), 1);
  player->score = 5000;
  // With the file gone, finding the same bytes again after the quit proves that QuitGame wrote the
  // profile afresh.
  ASSERT_TRUE(platform::DeleteFile(profileFile));
  QuitGame();
  EXPECT_EQ(scorePosition, 1);
  EXPECT_EQ(bvtest::ReadFileBytes(profileFile), completed);
  ASSERT_TRUE(TLevelSet::Load("Test Set"));
  EXPECT_EQ(TLevelSet::Load("Test Set")->hiScores[0], 5000);
  EXPECT_TRUE(saveWarning.empty());

  struct Case {
    const char* what;
    bool quit;  // else a level completed
    const char* told;
  };
  const Case cases[] = {
      {"a level completed", false, "Your progress could not be saved: the disk may be full."},
      {"a score entered", true, "The high scores could not be saved: the disk may be full."},
  };
  const std::string table = bvtest::ReadFileBytes(setFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    saveWarning.clear();
    // The game starts while the disk still works, so the failure falls on the save alone. The 6000
    // beats the stored 5000 and is sure to enter the table.
    InitGame(1, GS_GAME);
    platform::SimulateFullDisk(true);
    if (c.quit) {
      player->score = 6000;
      QuitGame();
    } else {
      GameServices::Get().ProfileAddLevel(1);
    }
    // Lifted before the checks, so that a failing one cannot leave the full disk to the tests that
    // follow.
    platform::SimulateFullDisk(false);
    EXPECT_EQ(saveWarning, c.told);
    // Byte for byte as before: a save that fails must not have touched or shortened the file it
    // was to replace.
    EXPECT_EQ(bvtest::ReadFileBytes(profileFile), completed);
    EXPECT_EQ(bvtest::ReadFileBytes(setFile), table);
  }
  saveWarning.clear();
}

// After the last lesson the next start's fades belong to the next game:
// none of them runs, and flushes nothing, while the menus are up.
TEST_F(GameFlowTest, NoTextFadeRunsInTheMenusAfterTheTutorial) {
  InitGame(2, GS_TUTORIAL);
  gameScreen = SCR_LEVEL_BONUS;
  QuitGame();
  gameState = 13;  // the level selection starts its fades
  textFade = 0.0f;
  textFadeRequest = 1.0f;
  // With no services set, the ticks run the loop's own logic alone, and a change of textFade could
  // come from nowhere else.
  LoopServices::Set(nullptr);
  for (int i = 0; i < 300; ++i) {
    if (i == 250) in.Hit(kEnter);
    LogicTick();
  }
  EXPECT_EQ(textFade, 0.0f);
}

TEST_F(GameFlowTest, PauseKeepsTheCavesEarlierActiveFlag) {
  // The flag has to be remembered, not simply set to 1 on resuming: a cave already stopped before
  // the pause must still be stopped after it.
  for (int active : {1, 0}) {
    InitGame(0, GS_GAME);
    level->active = active;  // 0: as on the game-over screen
    in.Hit(kEnter);
    PauseGame();
    EXPECT_EQ(gamePaused, 1);
    EXPECT_EQ(level->active, 0);
    EXPECT_FALSE(in.Pending());
    UnpauseGame();
    EXPECT_EQ(gamePaused, 0);
    EXPECT_EQ(level->active, active);
  }
}

TEST_F(GameFlowTest, HallOfFameOpensOnThePageOfTheNewEntry) {
  std::fill(std::begin(fontWidthSmall), std::end(fontWidthSmall), 10);
  levelSet->hiNames.fill("Al");
  levelSet->hiNames[7] = "Bartholomew";
  struct Case {
    int height, place;
    int pages, page;
  };
  // Below a height of 900 the twenty places are split over two pages, so 899 gives two and 900
  // one. Place 10 ends the first page and 11 begins the second, as (10 - 1) / 10 = 0 and (11 - 1)
  // / 10 = 1. Place 0, no new entry, opens the first page.
  const Case cases[] = {
      {768, 0, 2, 0}, {768, 10, 2, 0}, {768, 11, 2, 1}, {768, 20, 2, 1},
      {899, 12, 2, 1}, {900, 12, 1, 0}, {1050, 15, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.height) + " high, place " + std::to_string(c.place));
    scrHeight = c.height;
    scorePosition = c.place;
    gameState = 3;
    menu = std::make_shared<TMenu>();
    PrepareHighScoreTable();
    EXPECT_EQ(gameState, 7);
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(scoresPages, c.pages);
    EXPECT_EQ(scoresPage, c.page);
    // The widest name sets the width: the 11 letters of Bartholomew at 10 pixels each make 110,
    // against 20 for Al.
    EXPECT_EQ(scoresWidth, 110);
  }

  // Without a level set nothing changes.
  levelSet = nullptr;
  gameState = 3;
  auto open = std::make_shared<TMenu>();
  menu = open;
  // Returns before touching the state or the menu, so the caller is left in the menu it came from.
  PrepareHighScoreTable();
  EXPECT_EQ(gameState, 3);
  EXPECT_EQ(menu, open);
}

// The demo hero dying behind the menus starts the demo again instead of
// the life-lost screen over the open menu.
TEST_F(GameFlowTest, DemoDeathBehindTheMenusRestartsTheDemo) {
  gameState = 3;
  auto open = std::make_shared<TMenu>();
  menu = open;
  player->Kill(0);
  ASSERT_NE(player->dying, 0);
  // The death takes a number of ticks that the test does not fix. The limit ends the loop if the
  // hero stays dying, and the first check below then fails.
  for (int i = 0; i < 1000 && player->dying != 0; ++i) {
    PlayTick();
  }
  EXPECT_EQ(player->dying, 0);
  EXPECT_EQ(player->auto_, 1);
  EXPECT_EQ(gameScreen, SCR_NONE);
  EXPECT_EQ(fadeRequest, 0.0f);
  EXPECT_EQ(gameState, 3);
  EXPECT_EQ(mainMenus, 1);
  // The very same menu object, so the demo's restart has neither closed the menu nor opened a new
  // one in its place.
  EXPECT_EQ(menu, open);
}

}  // namespace
}  // namespace looptest
