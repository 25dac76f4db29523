// Storing the edit level with a new version, the play-test's game and its
// result on return, and the edit screen's boxes around them.
#include <gtest/gtest.h>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/random.h"
#include "editor/edit_screen.h"
#include "editor/editor_fixture.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "editor/painting.h"
#include "editor/play_test.h"
#include "editor/set_menu.h"
#include "game/game_flow.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"

namespace {

using namespace edsets;

class PlayTestTest : public EditorTest {
 protected:
  // Opens the edit screen on level `index` of the set, or on a new level.
  void OpenLevel(int index) {
    if (index < 0) {
      Click("NEWL");
    } else {
      // Clicks until the wanted level is selected. The limit on steps lets an unreachable level
      // fail at the check below instead of looping for ever.
      for (int steps = 0; Editor::currentEditLevel != index && steps < kSetMaxLevels; ++steps)
        Click("EDITR");
      ASSERT_EQ(Editor::currentEditLevel, index) << "the arrow steps through the levels";
      HitKey('E');
      Tick();
    }
    ASSERT_EQ(Editor::editorState, Editor::kEditScreen);
  }
};

TEST_F(PlayTestTest, StoringANewLevelAppendsItWithAFreshVersion) {
  // With 99 levels in the set, the new one must land at index 99 and bring the count to 100.
  auto set = MakeSet("Store", 99);
  levelSet = set;
  CompleteAll();
  Enter(set);
  OpenLevel(-1);
  ASSERT_EQ(Editor::newLevel, 1);
  TLevel& e = *Editor::editLevel;
  e.map[0][0] = 104;
  e.map[1][0] = 1;
  e.map[2][0] = 32;
  e.map[40][40] = 2;  // outside the size stored below: not copied
  // The size decides what is stored: 3 by 1 covers the three cells set in row 0 and leaves out the
  // one at 40, 40.
  e.width = 3;
  e.height = 1;
  e.timeLimit = 123;
  Editor::StoreLevel();
  EXPECT_EQ(Editor::currentEditLevel, 99);
  EXPECT_EQ(set->numLevels, 100);
  ASSERT_EQ(set->levels.size(), 100u);
  EXPECT_EQ(Editor::newLevel, 0);
  EXPECT_EQ(Editor::editLevels, 100);
  EXPECT_EQ(Editor::saved, 1);
  // There are two marks: storing settles the edit level's own, but the set now differs from its
  // saved state and is marked as changed.
  EXPECT_EQ(set->saved, 0);
  const TLevel& stored = *set->levels[99];
  // The set gets its own copy, so later painting cannot alter the stored level.
  EXPECT_NE(&stored, &e);
  EXPECT_GE(stored.version, 2049);
  EXPECT_LE(stored.version, 32000);
  // The same version must appear in the edit level, the stored level and the list of versions.
  EXPECT_EQ(e.version, stored.version);
  EXPECT_EQ(Editor::levelVersions[99], stored.version);
  EXPECT_EQ(stored.timeLimit, 123);
  EXPECT_EQ(stored.map[2][0], 32);
  EXPECT_EQ(stored.map[40][40], 0);
  EXPECT_TRUE(Editor::Editable(99));
}

TEST_F(PlayTestTest, StoringTheSameLevelAgainNeverKeepsItsVersion) {
  auto set = MakeSet("Again", 1);
  levelSet = set;
  CompleteAll();
  Enter(set);
  OpenLevel(0);
  for (uint32_t seed : {1u, 7u, 12345u}) {
    // Looks ahead at the number this seed produces, then seeds again so that storing meets the
    // same sequence. Giving the level that very number forces the collision that storing has to
    // avoid.
    SeedRand(seed);
    const int next = RandRange(Editor::kVersionLow, Editor::kVersionHigh);
    SeedRand(seed);
    Editor::editLevel->version = next;  // the draw would repeat it
    Editor::StoreLevel();
    EXPECT_NE(set->levels[0]->version, next);
    EXPECT_EQ(Editor::editLevel->version, set->levels[0]->version);
  }
  // Marked as saved by hand; the store that follows has no edit before it and must still clear the
  // mark.
  set->saved = 1;
  Editor::StoreLevel();
  EXPECT_EQ(set->saved, 0) << "every store changes the set";
}

TEST_F(PlayTestTest, TheResultSaysHowTheTestEnded) {
  // Reaching the exit is judged before the clock: the second row has no time left and still counts
  // as completed. Away from the exit, a time of 0 means it ran out, and any time left means an
  // abort or a death.
  const struct {
    bool atExit;
    int time, total;
    const char* text;
  } cases[] = {
      {true, 258, 42, "Level completed in a total of 42 seconds with 258 remaining."},
      {true, 0, 300, "Level completed in a total of 300 seconds with 0 remaining."},
      {false, 0, 300, "Ran out of time during the test."},
      {false, 17, 5, "Level test was aborted or you died during the test."},
  };
  for (const auto& c : cases) {
    level->exitX = 6;
    level->exitY = 2;
    // Moves the player one column off the exit when the test was not completed.
    player->mapX = c.atExit ? 6 : 5;
    player->mapY = 2;
    level->time = c.time;
    level->totalTime = c.total;
    Editor::test = 1;
    Editor::TestDone();
    EXPECT_EQ(BoxId(), "PL");
    EXPECT_EQ(BoxText(), c.text);
    // Ten pixels a character plus 48, but at least 256. The 32 characters of "Ran out of time
    // during the test." give 368.
    EXPECT_EQ(dialogueBox->box->width, std::max(10 * int(std::string(c.text).size()) + 48, 256));
    // The edit screen stays in this state for as long as the result box is open.
    EXPECT_EQ(Editor::menuActive, Editor::kPlayTesting);
    EXPECT_EQ(Editor::test, 0);
  }
}

TEST_F(PlayTestTest, APlayTestRunsAsAGameAndReportsOnTheScreenItCameFrom) {
  auto set = MakeSet("Test", 2);
  levelSet = set;
  CompleteAll();
  Enter(set);
  Click("EDITR");
  Click("EDITR");
  ASSERT_EQ(Editor::currentEditLevel, 1);
  // Both passes use the level at index 1, selected above. The menu pass goes first and ends on the
  // level-set menu, from which the second opens the edit screen.
  for (const bool fromEditScreen : {false, true}) {
    SCOPED_TRACE(fromEditScreen ? "edit screen" : "level-set menu");
    if (fromEditScreen) {
      OpenLevel(1);
      HitKey('T');
      Tick();
    } else {
      HitKey('T');
      Tick();
    }
    EXPECT_EQ(gameState, GS_PLAY_TEST);
    EXPECT_EQ(mainMenus, 0);
    EXPECT_EQ(Editor::test, 1);
    // The edit screen is already waiting for the result while the game runs; the level-set menu
    // stays live.
    EXPECT_EQ(Editor::menuActive, fromEditScreen ? Editor::kPlayTesting : Editor::kLive);
    EXPECT_EQ(level->active, 1);
    // Goes back to the editor's game state at once, but the result box appears in the next Tick,
    // which also clears the test mark.
    QuitGame();  // however the game ended
    EXPECT_EQ(gameState, 14);
    EXPECT_EQ(mainMenus, 1);
    Tick();
    EXPECT_EQ(BoxId(), "PL");
    EXPECT_EQ(Editor::test, 0);
    EXPECT_EQ(Editor::editorState, fromEditScreen ? Editor::kEditScreen : Editor::kSetMenu);
    Confirm();
    EXPECT_EQ(BoxId(), "");
    EXPECT_EQ(Editor::menuActive, Editor::kLive);
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->active, 1);
  }
}

TEST_F(PlayTestTest, LeavingTheEditScreenWithUnstoredChangesAsksFirst) {
  auto set = MakeSet("Leave", 1);
  levelSet = set;
  CompleteAll();
  Enter(set);
  OpenLevel(0);
  Editor::editLevel->map[5][5] = 2;
  // The map was written directly, without the painting code that would mark the change, so the
  // mark is set by hand.
  Editor::saved = 0;
  HitKey(kEscape);
  Tick();
  ASSERT_EQ(BoxId(), "QL");
  EXPECT_EQ(Editor::menuActive, Editor::kLeavingEditScreen);
  Decline();  // "Cancel" keeps the changes on the edit screen
  EXPECT_EQ(Editor::editorState, Editor::kEditScreen);
  EXPECT_EQ(Editor::menuActive, Editor::kLive);
  EXPECT_EQ(Editor::saved, 0);
  EXPECT_EQ(dialogue->active, 1);
  // Cancelling closed the question, so leaving has to be asked for again.
  HitKey(kEscape);
  Tick();
  Confirm();  // "Exit" drops them
  EXPECT_EQ(Editor::editorState, Editor::kSetMenu);
  EXPECT_EQ(Editor::menuActive, Editor::kLive);
  // Nothing was stored. The mark is back at 1 because no unstored changes remain once they are
  // dropped, and the set's own copy below still has an empty cell.
  EXPECT_EQ(Editor::saved, 1);
  EXPECT_EQ(set->levels[0]->map[5][5], 0);
  EXPECT_TRUE(dialogue->Find("NEWS"));
}

}  // namespace
