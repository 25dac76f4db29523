// The level selection grid and the level-set loading dialogue, over level
// sets and a profile made by the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cave/game_level.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/paths.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "support/temp_dir.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/level_select.h"
#include "ui/load_set_dialogue.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"
#include "ui/ui_fixture.h"

namespace {

using uitest::kEnter;
using uitest::kEscape;
using uitest::kSpace;

// The versions run 3000, 3001 and so on, so each level of a set has its own and a record made for
// one level cannot pass for another. Nothing reaches the disk here; a test that needs a file calls
// Save itself.
std::shared_ptr<TLevelSet> MakeSet(const std::string& name, int levels) {
  auto set = std::make_shared<TLevelSet>();
  set->filename = name;
  set->title = name + " title";
  set->creator = "Tests";
  set->numLevels = levels;
  for (int i = 0; i < levels; ++i) {
    auto level = std::make_shared<TLevel>();
    level->width = level->height = 4;
    level->timeLimit = 100;
    level->version = 3000 + i;
    set->levels.push_back(level);
  }
  set->saved = 1;
  return set;
}

class LevelSelectTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    savedSet_ = levelSet;
    savedProfile_ = profile;
    savedLevel_ = level;
    level = std::make_shared<TGameLevel>();  // the cave behind the menus, standing
    gameState = 13;
    // Non-zero, so that the 0 that ExpectWentBack looks for differs from the starting value.
    fadeRequest = 1.0f;
  }
  void TearDown() override {
    levelSet = savedSet_;
    profile = savedProfile_;
    level = savedLevel_;
    UiTest::TearDown();
  }
  // A set of n levels and a profile that completed the given levels (in
  // their current versions).
  void Make(int n, const std::vector<int>& completed) {
    levelSet = MakeSet("Grid", n);
    profile = std::make_shared<TProfile>();
    profile->name = "Tester";
    auto record = std::make_shared<TProfileSet>();
    record->name = "Grid";
    // A completed level is recorded by its zero-based index together with its version: {0, 1}
    // stores played[0] = 3000 and played[1] = 3001. The indices must be below n, since levels is
    // indexed unchecked.
    for (int i : completed) record->played[size_t(i)] = levelSet->levels[size_t(i)]->version;
    profile->setList.emplace();
    profile->setList->push_back(record);
  }
  // Lists only what can be pressed, in the order of gadgetList. Levels not yet open are plain
  // labels in labelList and do not appear here.
  std::vector<std::string> ButtonIds() const {
    std::vector<std::string> ids;
    for (const auto& g : dialogue->gadgetList) ids.push_back(g->id);
    return ids;
  }
  // Runs one frame: sets the mouse, then lets the screen answer. The result is the number of the
  // level to start, counted from 1, or 0 when none was chosen. Keys must be hit before the call;
  // the default arguments add no press to them.
  int Tick(int x = 0, int y = 0, bool press = false) {
    Press(x, y, press ? 1 : 0);
    return CheckLevelSelectScreen();
  }
  // The state shared by every way back to the start menu. Callers clear menu and set level->active
  // to 0 first, otherwise leftovers from an earlier round would satisfy these checks.
  void ExpectWentBack() {
    EXPECT_FALSE(dialogue);
    EXPECT_FALSE(dialogueBox);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->menu, MENU_START);
    EXPECT_EQ(gameState, 4);
    EXPECT_EQ(fadeRequest, 0.0f);
    EXPECT_EQ(level->active, 1) << "the cave behind the menus runs again";
  }

  std::shared_ptr<TLevelSet> savedSet_;
  std::shared_ptr<TProfile> savedProfile_;
  std::shared_ptr<TGameLevel> savedLevel_;
};

TEST_F(LevelSelectTest, GridSizes) {
  struct Case {
    int n, w, h;
  } cases[] = {{1, 320, 120}, {4, 320, 120}, {9, 592, 120}, {10, 672, 120}, {11, 672, 160},
               {100, 672, 480}};
  for (const Case& c : cases) {
    Make(c.n, {});
    CreateLevelSelectDialogue();
    ASSERT_TRUE(dialogue) << c.n;
    EXPECT_EQ(dialogue->width, c.w) << c.n;
    // The height grows by 40 for each row of ten after the first: 11 levels need two rows and 160,
    // 100 levels need ten rows and 120 + 9 * 40 = 480.
    EXPECT_EQ(dialogue->height, c.h) << c.n;
    const auto ok = dialogue->Find("OK"), back = dialogue->Find("X");
    ASSERT_TRUE(ok && back);
    // Both buttons are placed from the middle of the dialogue, so they move with its width: at 320
    // they stand at 24 and 168, at 672 at 200 and 344.
    EXPECT_EQ(ok->x - dialogue->x, c.w / 2 - 136);
    EXPECT_EQ(ok->y - dialogue->y, c.h - 48);
    EXPECT_EQ(ok->label, "Start on 1");
    EXPECT_EQ(back->x - dialogue->x, c.w / 2 + 8);
    EXPECT_EQ(back->label, "Back");
  }
  // One level: the dialogue at (352, 324) with "1" at (24, 24).
  Make(1, {});
  CreateLevelSelectDialogue();
  // Centred on a 1024 x 768 screen: (1024 - 320) / 2 = 352 and (768 - 120) / 2 = 324.
  EXPECT_EQ(dialogue->x, 352);
  EXPECT_EQ(dialogue->y, 324);
  EXPECT_EQ(dialogue->gadgetList[0]->x, 376);
  EXPECT_EQ(dialogue->gadgetList[0]->y, 348);
}

// The buttons cover the unbroken run of completed levels from the first one, plus the next level.
// With {0, 1, 2, 4} of 12 the run stops at index 3, so there are four buttons and the completed
// fifth level stays a plain number. With all 12 completed there is no next level, and the count
// stays at 12.
TEST_F(LevelSelectTest, ButtonsUpToTheFirstLevelNotCompleted) {
  struct Case {
    int n;
    std::vector<int> completed;
    int buttons;
  } cases[] = {
      {12, {}, 1}, {12, {0, 1, 2, 4}, 4}, {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 12},
      {3, {0, 1}, 3},
  };
  for (const Case& c : cases) {
    Make(c.n, c.completed);
    CreateLevelSelectDialogue();
    std::vector<std::string> want;
    for (int i = 1; i <= c.buttons; ++i) want.push_back(std::to_string(i));
    want.push_back("OK");
    want.push_back("X");
    EXPECT_EQ(ButtonIds(), want) << c.buttons;
    ASSERT_EQ(dialogue->labelList.size(), size_t(c.n - c.buttons));
    if (c.buttons < c.n) {
      const TLabel& first = *dialogue->labelList[0];
      const int i = c.buttons;
      EXPECT_EQ(first.text, std::to_string(i + 1));
      // The label's point lies 24 right and 12 below the corner a button would have in the same
      // cell. For i = 4 that is 48 + 256 = 304 across and 36 down.
      EXPECT_EQ(first.x - dialogue->x, 48 + 64 * (i % 10));
      EXPECT_EQ(first.y - dialogue->y, 36 + 40 * (i / 10));
      EXPECT_EQ(first.cx, 0);
      EXPECT_EQ(first.cy, 0);
    }
  }
  // A level whose version changed since it was completed ends the run.
  Make(5, {0, 1, 2});
  // The record still holds 3001 for this level, so it no longer counts as completed. Level 2
  // becomes the last button, although level 3 still matches its record.
  levelSet->levels[1]->version = 9999;
  CreateLevelSelectDialogue();
  EXPECT_EQ(ButtonIds(), (std::vector<std::string>{"1", "2", "OK", "X"}));
  // Level 11 starts the second row.
  Make(11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  CreateLevelSelectDialogue();
  EXPECT_EQ(dialogue->Find("11")->x - dialogue->x, 24);
  EXPECT_EQ(dialogue->Find("11")->y - dialogue->y, 64);
}

// Twelve levels make a dialogue of 672 x 160, which gives the corner (176, 304). The click
// positions below are that corner, the offset of the button and a few pixels to land inside it;
// level 3 stands at 24 + 2 * 64 = 152.
TEST_F(LevelSelectTest, Answers) {
  Make(12, {0, 1, 2, 3});  // dialogue at (176, 304); buttons 1 to 5
  struct Case {
    const char* name;
    std::vector<int> keys;
    int x, y;
    bool press;
    int choice;
    bool back;
  } cases[] = {
      {"level 3", {}, 176 + 24 + 128 + 5, 304 + 24 + 5, true, 3, false},
      {"Start on 1", {}, 176 + 200 + 10, 304 + 112 + 5, true, 1, false},
      {"Back", {}, 176 + 344 + 10, 304 + 112 + 5, true, 0, true},
      {"Enter", {kEnter}, 0, 0, false, 1, false},
      {"Space", {kSpace}, 0, 0, false, 1, false},
      {"Escape", {kEscape}, 0, 0, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Going back changes the state, the menu and the cave, so each round sets them again before it
    // opens the grid.
    gameState = 13;
    level->active = 0;
    menu.reset();
    CreateLevelSelectDialogue();
    for (int k : c.keys) HitKey(k);
    // Back and Escape return 0, just as an idle frame does. What tells them apart is that the
    // dialogue is gone and the menu is open.
    EXPECT_EQ(Tick(c.x, c.y, c.press), c.choice);
    EXPECT_FALSE(dialogue);
    if (c.back) {
      ExpectWentBack();
    } else {
      // Choosing a level only closes the grid and returns the number; the game state, the menu and
      // the standing cave are left as they were.
      EXPECT_EQ(gameState, 13);
      EXPECT_FALSE(menu);
      EXPECT_EQ(level->active, 0);
    }
  }
  // Nothing pressed, or a press beside the buttons or on a plain number.
  CreateLevelSelectDialogue();
  EXPECT_EQ(Tick(), 0);
  EXPECT_EQ(Tick(176 + 5, 304 + 5, true), 0);
  // This is the cell of level 7, beyond the five buttons.
  EXPECT_EQ(Tick(176 + 24 + 64 * 6, 304 + 30, true), 0);
  EXPECT_TRUE(dialogue);
}

// The missing set is reported before the missing profile, as the case with neither shows, and an
// empty set is reported only when both are there.
TEST_F(LevelSelectTest, MessageBoxesInPlaceOfTheGrid) {
  struct Case {
    bool set, profile;
    int levels;
    const char* text;
    int width;
  } cases[] = {
      {false, false, 3,
       "There is currently no level set loaded.  Please load a set to play from the Extras menu.",
       320},
      {false, true, 3,
       "There is currently no level set loaded.  Please load a set to play from the Extras menu.",
       320},
      {true, false, 3, "Please create or load a player profile before starting a game.", 280},
      {true, true, 0, "There are no levels in the currently loaded set.", 280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (int way : {0, 1, 2}) {  // the box's button, Enter, Escape
      Make(c.levels, {});
      // Make fills in both globals, so what a case lacks has to be taken away after it.
      if (!c.set) levelSet.reset();
      if (!c.profile) profile.reset();
      gameState = 13;
      level->active = 0;
      menu.reset();
      CreateLevelSelectDialogue();
      EXPECT_FALSE(dialogue);
      ASSERT_TRUE(dialogueBox);
      EXPECT_EQ(dialogueBox->id, "ERR");
      EXPECT_EQ(dialogueBox->text, c.text);
      EXPECT_EQ(dialogueBox->box->width, c.width);
      ASSERT_EQ(dialogueBox->box->gadgetList.size(), 1u);
      EXPECT_EQ(dialogueBox->box->gadgetList[0]->label, "Back");
      EXPECT_EQ(Tick(), 0);
      EXPECT_TRUE(dialogueBox) << "waits for an answer";
      // The reference points into the open box, which the answer closes. It is read only to work
      // out the arguments of that last Tick and must not be used afterwards.
      const TGadget& b = *dialogueBox->box->gadgetList[0];
      if (way == 1) HitKey(kEnter);
      if (way == 2) HitKey(kEscape);
      EXPECT_EQ(way == 0 ? Tick(b.x + 5, b.y + 5, true) : Tick(), 0);
      ExpectWentBack();
    }
  }
  // Neither a grid nor a box: level 1 at once.
  EXPECT_EQ(Tick(), 1);
}

// ---- Loading a level set ----

class LoadSetTest : public uitest::UiTest {
 protected:
  // The order matters: the folder is redirected before anything is saved, the list is read once
  // the four files exist, and the dialogue is made last, from that list. Row 0 is the set in use,
  // on which the refusals of an already loaded set depend.
  void SetUp() override {
    UiTest::SetUp();
    savedSet_ = levelSet;
    savedLevels_ = pathLevels;
    // File names are appended directly, so the path has to end in a slash.
    pathLevels = dir_.Path() + "/";
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) {
      auto set = MakeSet(name, 2);
      ASSERT_EQ(set->Save(1), 1) << name;
    }
    TLevelSet::Init();
    ASSERT_EQ(TLevelSet::dirList.size(), 4u);
    levelSet = TLevelSet::Load(TLevelSet::dirList[0]);
    ASSERT_TRUE(levelSet);
    gameState = 6;
    CreateLoadSetDialogue();
  }
  void TearDown() override {
    levelSet = savedSet_;
    pathLevels = savedLevels_;
    // The list is static and outlives the fixture; left alone, it would name files of a folder
    // that is about to go.
    TLevelSet::dirList.clear();
    UiTest::TearDown();
  }
  // Row k of the list: the list zone starts at (312, 251).
  int Pick(int k) {
    Press(400, 251 + 24 * k + 5);
    return CheckLoadSetDialogue();
  }
  int Keys(int key) {
    HitKey(key);
    Release();
    return CheckLoadSetDialogue();
  }
  int Button(int x) {
    Press(x, 515);
    return CheckLoadSetDialogue();
  }
  // While a box is open the dialogue is inactive, so Escape answers the box alone and the result
  // is pending, not cancelled. The dialogue then becomes active again.
  void AnswerBox(const std::string& text) {
    ASSERT_TRUE(dialogueBox);
    EXPECT_EQ(dialogueBox->text, text);
    EXPECT_EQ(dialogue->active, 0);
    EXPECT_EQ(Keys(kEscape), kLoadSetPending);
    EXPECT_FALSE(dialogueBox);
    ASSERT_TRUE(dialogue) << "the box closes, the dialogue stays";
    EXPECT_EQ(dialogue->active, 1);
  }
  void ExpectClosed() {
    EXPECT_FALSE(dialogue);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->menu, MENU_EXTRAS);
    EXPECT_EQ(gameState, 12);
  }
  // Tests name sets by row instead of assuming an order for the directory listing. The reference
  // is good only until dirList is changed.
  const std::string& Name(int k) const { return TLevelSet::dirList[size_t(k)]; }

  bvtest::TempDir dir_{"loadset"};
  std::shared_ptr<TLevelSet> savedSet_;
  std::string savedLevels_;
};

TEST_F(LoadSetTest, Layout) {
  EXPECT_EQ(dialogue->x, 272);
  EXPECT_EQ(dialogue->y, 211);
  EXPECT_EQ(dialogue->Find("LST")->list, TLevelSet::dirList);
  EXPECT_EQ(dialogue->Find("OK")->label, "Load");
  EXPECT_EQ(dialogue->Find("X")->label, "Cancel");
  // tempVars[0] holds the selected row, with -1 for none.
  EXPECT_EQ(tempVars[0], -1);
}

// Only a repeated pick of the selected row loads. Going from row 2 to row 3 just moves the
// selection, and the set from row 0 stays in use until row 3 is picked again.
TEST_F(LoadSetTest, ASecondPickLoads) {
  EXPECT_EQ(Pick(2), kLoadSetPending);
  EXPECT_EQ(Pick(3), kLoadSetPending);
  EXPECT_EQ(tempVars[0], 3);
  EXPECT_EQ(levelSet->filename, Name(0));
  EXPECT_EQ(Pick(3), kLoadSetLoaded);
  EXPECT_EQ(levelSet->filename, Name(3));
  ExpectClosed();
}

TEST_F(LoadSetTest, LoadButtonAndEnter) {
  EXPECT_EQ(Button(450), kLoadSetPending);
  AnswerBox("Please select a level set to load.");
  EXPECT_EQ(Keys(kEnter), kLoadSetPending);
  AnswerBox("Please select a level set to load.");
  EXPECT_EQ(Pick(0), kLoadSetPending);
  EXPECT_EQ(Keys(kEnter), kLoadSetPending);
  AnswerBox("This level set is loaded already.  Please choose another or cancel.");
  // Row 0 is still selected after the box, so this single pick counts as the second one and tries
  // to load.
  EXPECT_EQ(Pick(0), kLoadSetPending);
  AnswerBox("This level set is loaded already.  Please choose another or cancel.");
  EXPECT_EQ(tempVars[0], 0) << "the selection stays";
  EXPECT_EQ(Pick(1), kLoadSetPending);
  EXPECT_EQ(Button(450), kLoadSetLoaded);
  EXPECT_EQ(levelSet->filename, Name(1));
  ExpectClosed();
}

TEST_F(LoadSetTest, CancelAndEscape) {
  for (int way : {0, 1}) {
    menu.reset();
    gameState = 6;
    CreateLoadSetDialogue();
    EXPECT_EQ(way == 0 ? Button(560) : Keys(kEscape), kLoadSetCancelled);
    EXPECT_EQ(levelSet->filename, Name(0));
    ExpectClosed();
  }
  // In the level editor the dialogue opens no menu.
  menu.reset();
  gameState = 14;
  CreateLoadSetDialogue();
  EXPECT_EQ(Keys(kEscape), kLoadSetCancelled);
  EXPECT_FALSE(menu);
  EXPECT_EQ(gameState, 14);
}

// A file that is no level set any more keeps the set loaded before.
TEST_F(LoadSetTest, AFailedLoadKeepsTheCurrentSet) {
  // Kept as a pointer so that the check below is for the very same object, not merely a set of the
  // same name.
  const std::shared_ptr<TLevelSet> before = levelSet;
  ASSERT_TRUE(bvtest::WriteFileBytes(pathLevels + Name(2) + ".BVXL", "not a level set"));
  // The two rows fail differently, one on its contents and one on a missing file. Both names are
  // still in dirList, which was read earlier, so both rows can be picked.
  std::filesystem::remove(pathLevels + Name(3) + ".BVXL");
  for (int k : {2, 3}) {
    EXPECT_EQ(Pick(k), kLoadSetPending);
    EXPECT_EQ(Pick(k), kLoadSetPending);
    AnswerBox("The level set could not be loaded.  The set loaded before is still in use.");
    EXPECT_EQ(levelSet, before);
  }
}

TEST_F(LoadSetTest, AnEmptyFolder) {
  TLevelSet::dirList.clear();
  // Made again so that the dialogue shows the emptied list.
  CreateLoadSetDialogue();
  EXPECT_EQ(Pick(0), kLoadSetPending) << "no row answers";
  EXPECT_EQ(Keys(kEnter), kLoadSetPending);
  AnswerBox("Please select a level set to load.");
  // AnswerBox used up an Escape of its own on the box; this one reaches the dialogue.
  EXPECT_EQ(Keys(kEscape), kLoadSetCancelled);
}

}  // namespace
