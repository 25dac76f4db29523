// The level-set menu: the edit rule with developer and normal profiles,
// each command's guards and refusals, the order the keys are asked in, and
// stepping through the levels.
#include <gtest/gtest.h>

#include "editor/editor_fixture.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "editor/set_menu.h"
#include "levels/user_folders.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"

namespace {

using namespace edsets;

// Adds nothing to EditorTest but a suite name. HitKey only queues a key until the next Tick,
// whereas Click needs no Tick after it.
class SetMenuTest : public EditorTest {};

// The button's text shows the selection: "Edit level" when nothing is selected, otherwise the
// zero-based index plus one. A missing button gives a text that matches neither.
std::string EditLabel() {
  auto g = dialogue ? dialogue->Find("EDIT") : nullptr;
  return g ? g->label : "(no EDIT button)";
}

// Two results are checked apart. Editable says whether a level may be changed, and levelVersions
// holds the version the profile really completed, or 0. For a normal profile they go together; the
// developer flag opens the levels but must not invent completions.
TEST_F(SetMenuTest, EditRuleFollowsCompletedVersionsOrTheDeveloperFlag) {
  struct Case {
    const char* name;
    int dev;
    std::vector<int> played;  // per level, against versions 3000, 3001, 3002
    int editLevels;
    std::vector<int> editable;
    std::vector<int> marks;
  };
  // In the third case level 1 has version 3001 but was played as 2999, so it gets mark 0 and the
  // count falls from 3 to 2. In the last case the developer may edit three levels while only the
  // mark 3001 is set.
  const Case cases[] = {
      {"no progress", 0, {}, 0, {0, 0, 0}, {0, 0, 0}},
      {"all completed", 0, {3000, 3001, 3002}, 3, {1, 1, 1}, {3000, 3001, 3002}},
      {"one level changed since", 0, {3000, 2999, 3002}, 2, {1, 0, 1}, {3000, 0, 3002}},
      {"developer without progress", 1, {}, 3, {1, 1, 1}, {0, 0, 0}},
      {"developer with some progress", 1, {0, 3001, 0}, 3, {1, 1, 1}, {0, 3001, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    levelSet = MakeSet("Rule", 3);
    tester->dev = c.dev;
    // Drops the record of the case before. A case with no versions then runs with no set list at
    // all, not with an empty record.
    tester->setList.reset();
    if (!c.played.empty()) {
      auto record = std::make_shared<TProfileSet>();
      // The record is found by the set's name, so the two must agree.
      record->name = "Rule";
      for (size_t i = 0; i < c.played.size(); ++i) record->played[i] = c.played[i];
      tester->setList.emplace();
      tester->setList->push_back(record);
    }
    // Works out editLevels and the marks from levelSet and the profile. Both are stored results,
    // so it has to run again after either input changes.
    Editor::GetVersions();
    EXPECT_EQ(Editor::editLevels, c.editLevels);
    for (int i = 0; i < 3; ++i) {
      // Compared as true or false, since Editable may return a number other than 1.
      EXPECT_EQ(Editor::Editable(i) != 0, c.editable[size_t(i)] != 0) << "level " << i;
      EXPECT_EQ(Editor::levelVersions[i], c.marks[size_t(i)]) << "level " << i;
    }
  }
}

// A developer may edit the three levels, but only level 1 has a mark. If StoreVersions went by the
// right to edit, levels 0 and 2 would be recorded as completed without having been played.
TEST_F(SetMenuTest, StoreVersionsRecordsOnlyMarkedLevelsAndOnlyOnceSaved) {
  levelSet = MakeSet("Marks", 3);
  tester->dev = 1;
  // The profile shares this record, so what StoreVersions writes can be read through the same
  // pointer.
  auto record = std::make_shared<TProfileSet>();
  record->name = "Marks";
  record->played[1] = 3001;
  tester->setList.emplace();
  tester->setList->push_back(record);
  Editor::GetVersions();
  levelSet->levels[1]->version = 4444;  // stored anew in the editor
  // The mark has to move with the version. With the old mark 3001 the profile would keep a version
  // that no longer matches the level.
  Editor::levelVersions[1] = 4444;

  levelSet->saved = 0;  // unsaved: the profile takes nothing
  Editor::StoreVersions();
  EXPECT_EQ(record->played[1], 3001);

  levelSet->saved = 1;
  Editor::StoreVersions();
  // Still 0 although the developer may edit this level, because its mark is 0.
  EXPECT_EQ(record->played[0], 0);
  EXPECT_EQ(record->played[1], 4444);
  EXPECT_EQ(record->played[2], 0);
}

// One row of the table: the set and profile to start from, the command, and the box and menu state
// it must lead to.
struct Guard {
  const char* name;
  int levels;      // in the set
  bool saved;      // the set's saved flag
  bool editable;   // every level completed by the profile
  int key;         // 0: the "NEWL" button
  const char* id;
  const char* text;
  // The value of menuActive while the box is open. A refusal holds the menu in the command's state
  // too, until it is answered.
  int state;
};

// The rows also fix the order of the checks. Deleting from two levels not played through, with
// nothing selected, reports the missing permission and not the missing selection. Saving with no
// changes is refused as such, and an unsaved set without levels gets the message about levels.
// Resetting the scores needs neither levels nor a saved set.
TEST_F(SetMenuTest, CommandsAreRefusedOrAskedAsTheSetAllows) {
  const Guard guards[] = {
      {"edit, no levels", 0, true, true, 'E', "EL",
       "The current level set does not contain any levels to edit.  Please create a new level "
       "using the Create option.",
       Editor::kEditRefused},
      {"edit, not played through", 2, true, false, 'E', "EL",
       "You are not permitted to edit any levels in this level set.  You must first play through "
       "the set before trying to make any changes.",
       Editor::kEditRefused},
      {"test, nothing selected", 0, true, true, 'T', "ER",
       "You do not have a level selected at present.  Please select a level and then re-select "
       "this option.",
       Editor::kPlayTesting},
      {"test, not played through", 2, true, false, 'T', "ER",
       "You are not permitted to test any levels in this set.  You must first play through the "
       "set during a normal game before being allowed to test any levels.",
       Editor::kPlayTesting},
      {"delete level, no levels", 0, true, true, kDelete, "ER",
       "The current level set does not contain any levels to delete.", Editor::kDeletingLevel},
      {"delete level, nothing selected", 2, true, true, kDelete, "ER",
       "Please select the level you wish to delete and then re-select this option.",
       Editor::kDeletingLevel},
      {"delete level, not played through", 2, true, false, kDelete, "ER",
       "You are not permitted to delete any levels from this level set.  You must first play "
       "through the set before trying to make any changes.",
       Editor::kDeletingLevel},
      {"sort, one level", 1, true, true, 'O', "ER",
       "There are not enough levels in this set to sort.", Editor::kSortingLevels},
      {"sort, not played through", 2, true, false, 'O', "ER",
       "You are not permitted to make any changes to this level set.  You must first play "
       "through the set before trying to make any changes.",
       Editor::kSortingLevels},
      {"sort", 2, true, true, 'O', "SO",
       "Are you sure you wish to sort the levels into order of difficulty?",
       Editor::kSortingLevels},
      {"save, nothing changed", 1, true, true, 'S', "AS",
       "No changes have been made since the last save.  Saving aborted.", Editor::kSavingSet},
      {"save, no levels", 0, false, true, 'S', "NL",
       "There are no levels in this set.  There needs to be at least one level before a set can "
       "be saved.",
       Editor::kSavingSet},
      {"save", 1, false, true, 'S', "CS", "Are you sure you wish to save the current level set?",
       Editor::kSavingSet},
      {"new level, not played through", 2, true, false, 0, "CL",
       "You cannot create additional levels in a set until you have played through all of the "
       "levels.",
       Editor::kNewLevelRefused},
      {"new level, set full", 100, true, true, 0, "CL",
       "Maximum number of levels reached.  Unable to create a new level in this set.",
       Editor::kNewLevelRefused},
      {"export, unsaved", 1, false, true, 'X', ",ER",
       "You have unsaved changes in this level set.  You will need to save any changes before "
       "attempting to export the file.",
       Editor::kExportingSet},
      {"restore, not supplied", 1, true, true, 'R', "ER",
       "The current file is not a supplied levet set.  Only supplied level sets can be restored "
       "to their default design.",
       Editor::kRestoringSet},
      {"delete set", 1, true, true, kEnd, "DS",
       "Warning: You are about to permanently delete 'Guards'.  If you want to keep a backup, "
       "please use the Export option first.  Are you sure you wish to delete this file?",
       Editor::kDeletingSetFile},
      {"reset scores, unsaved and empty", 0, false, true, 'H', "SC",
       "Are you sure you want to reset the high score table for this level set?",
       Editor::kResettingScores},
  };
  for (const Guard& g : guards) {
    SCOPED_TRACE(g.name);
    Editor::editorActive = 0;
    // The rows that end in a question leave their box open, so it is removed here before the next
    // row starts.
    dialogueBox.reset();
    // Without this, progress from an earlier row would make the set "Guards" editable in a row
    // that expects a refusal.
    tester->setList.reset();
    auto set = MakeSet("Guards", g.levels);
    // Set before Enter and for each row, as the save and export commands depend on it.
    set->saved = g.saved ? 1 : 0;
    levelSet = set;
    // Has to come before Enter. For a set without levels it leaves nothing unplayed, so those rows
    // reach the check they are meant for.
    if (g.editable) CompleteAll();
    Enter(set);
    ASSERT_EQ(Editor::menuActive, Editor::kLive);
    if (g.key == 0) Click("NEWL");
    else {
      HitKey(g.key);
      Tick();
    }
    EXPECT_EQ(BoxId(), g.id);
    EXPECT_EQ(BoxText(), g.text);
    EXPECT_EQ(Editor::menuActive, g.state);
    // The box belongs to the menu, so the editor's main state must not change with it.
    EXPECT_EQ(Editor::editorState, Editor::kSetMenu);
    // Any answer to a refusal gives the menu back.
    if (std::string(g.id) != "SC" && std::string(g.id) != "SO" && std::string(g.id) != "CS" &&
        std::string(g.id) != "DS") {
      Decline();
      EXPECT_EQ(Editor::menuActive, Editor::kLive);
      EXPECT_TRUE(dialogue && dialogue->active == 1);
    }
  }
}

// An unsaved set gets a message, but a saved one without levels is passed over in silence. The
// export path stays empty because the command ends before a folder is chosen.
TEST_F(SetMenuTest, ExportOfASavedSetWithoutLevelsDoesNothing) {
  auto set = MakeSet("Empty", 0);
  Enter(set);
  HitKey('X');
  Tick();
  EXPECT_EQ(BoxId(), "");
  EXPECT_EQ(Editor::menuActive, Editor::kLive);
  EXPECT_TRUE(pathExport.empty());
}

TEST_F(SetMenuTest, KeysAreAskedInOrderAndAClickComesFirst) {
  auto set = MakeSet("Keys", 1);
  set->saved = 0;
  Enter(set);
  // C before S: the create command runs, S is flushed with the rest.
  HitKey('S');
  // Pressed after S but asked for first: the order is that of the program, not of the typing.
  HitKey('C');
  Tick();
  EXPECT_EQ(BoxId(), "CS");
  // Compares the start of the text only; rfind with position 0 matches nowhere else.
  EXPECT_EQ(BoxText().rfind("Warning: The current level set has not been saved.", 0), 0u);
  EXPECT_EQ(Editor::menuActive, Editor::kCreatingSet);
  // If S stayed queued, it would run as soon as the question was answered and the menu came back.
  EXPECT_TRUE(in.keyHits.empty());
  Decline();
  ASSERT_EQ(Editor::menuActive, Editor::kLive);

  // A click and a key in one tick: the click is taken, the key stays.
  HitKey('S');
  Click("SCRS");
  // The set is still unsaved, so if the key had been taken first the box would be "CS".
  EXPECT_EQ(BoxId(), "SC");
  EXPECT_EQ(Editor::menuActive, Editor::kResettingScores);
}

// The selection starts at -1 and wraps at both ends. With five levels, page up goes from -1 to 4,
// page down from 4 to 0, two steps right reach 2 and one step left gives 1.
TEST_F(SetMenuTest, PageKeysAndArrowsStepThroughTheLevelsWithWrap) {
  auto set = MakeSet("Steps", 5);
  levelSet = set;
  CompleteAll();
  Enter(set);
  EXPECT_EQ(EditLabel(), "Edit level");
  HitKey(kPageUp);  // nothing selected: the last level
  Tick();
  EXPECT_EQ(Editor::currentEditLevel, 4);
  EXPECT_EQ(EditLabel(), "Edit level 5");
  HitKey(kPageDown);
  Tick();
  EXPECT_EQ(Editor::currentEditLevel, 0);
  Click("EDITR");
  Click("EDITR");
  EXPECT_EQ(EditLabel(), "Edit level 3");
  Click("EDITL");
  EXPECT_EQ(Editor::currentEditLevel, 1);

  // Not every level editable: no stepping at all.
  tester->setList->front()->played[3] = 1;
  // The number of editable levels is stored, so the changed record has no effect until this runs.
  Editor::GetVersions();
  HitKey(kPageDown);
  Tick();
  EXPECT_EQ(Editor::currentEditLevel, 1);
}

}  // namespace
