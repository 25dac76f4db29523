// The level check: a table of small levels and the messages they give, in
// rule order; trimming before the rules; the check window.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "editor/painting.h"
#include "editor/validation.h"
#include "ui/dialogue.h"

namespace {

using namespace edsets;

// One map cell to fill: the column, the row and the code placed there.
struct Cell {
  int x, y, code;
};
// One record from a source cell to a target cell, used for transporters and pressure pads alike.
// It does not place anything on the map, so a case also needs a Cell for the source.
struct Link {
  int x, y, tx, ty;
};

// Cells not listed keep the value a new TLevel gives them. The sizes, the coordinates and the
// number of records are not checked against each other or the arrays, which also lets a case aim a
// record outside the level.
TLevel Build(int w, int h, std::initializer_list<Cell> cells, std::initializer_list<Link> trans = {},
             std::initializer_list<Link> pads = {}) {
  TLevel lv;
  lv.width = w;
  lv.height = h;
  // The map is indexed by column first, then row.
  for (const Cell& c : cells) lv.map[c.x][c.y] = c.code;
  for (const Link& t : trans) {
    // Takes the next free row and raises the count together, as the rules read only as many rows
    // as the count says.
    int* row = lv.trans[lv.numTrans++];
    row[0] = t.x, row[1] = t.y, row[2] = t.tx, row[3] = t.ty;
  }
  for (const Link& p : pads) {
    int* row = lv.pads[lv.numPads++];
    row[0] = p.x, row[1] = p.y, row[2] = p.tx, row[3] = p.ty;
  }
  return lv;
}

// CheckRules leaves its results in the static errorMsg and numErrors. Only the first numErrors
// entries are copied, since later ones may be left from an earlier check.
std::vector<std::string> Messages(const TLevel& lv) {
  Editor::CheckRules(lv);
  return std::vector<std::string>(Editor::errorMsg, Editor::errorMsg + Editor::numErrors);
}

using Msgs = std::vector<std::string>;
// The hero, the exit and a gem along the top row: a level that passes.
constexpr Cell H{0, 0, 104}, X{1, 0, 32}, G{2, 0, 1};

// Cages and eggs go by number: two pulsators need more than one cage, and one pad is too few for
// two eggs. Transporters are judged by their target. A wall is unsafe unless a pad blows it up,
// and a missing record counts as unsafe too, so one of each gives 2. Being in the map array is not
// enough: column 63 lies outside a level 3 wide. A pad aimed at the same outside cell does not
// excuse the transporter, and each rule then reports its own message.
TEST(LevelCheck, RulesGiveTheirMessagesInOrder) {
  const struct {
    const char* name;
    TLevel level;
    Msgs messages;
  } cases[] = {
      {"empty", Build(1, 1, {}),
       {"Missing Starting Position", "Missing Exit",
        "There are no tasks for the player to complete"}},
      {"start, exit and a gem", Build(3, 1, {H, X, G}), {}},
      {"two of each", Build(5, 1, {H, X, G, {3, 0, 104}, {4, 0, 32}}),
       {"More than one Starting Position present", "More than one Exit present"}},
      {"safes of two colours without keys", Build(4, 1, {H, X, {2, 0, 6}, {3, 0, 9}}),
       {"Missing Key(s) for one or more Safes"}},
      {"a key for one colour only", Build(6, 1, {H, X, {2, 0, 6}, {3, 0, 10}, {4, 0, 7}, {5, 0, 12}}),
       {"Missing Key(s) for one or more Safes"}},
      {"time door without switch", Build(4, 1, {H, X, G, {3, 0, 24}}), {"Missing Time Door Switch"}},
      {"three pulsators, three cages",
       Build(8, 1, {H, X, {2, 0, 105}, {3, 0, 105}, {4, 0, 105}, {5, 0, 15}, {6, 0, 15}, {7, 0, 15}}),
       {}},
      {"two pulsators, one cage", Build(5, 1, {H, X, {2, 0, 105}, {3, 0, 105}, {4, 0, 15}}),
       {"Not enough Cages for trapping Pulsators"}},
      {"two of each letter",
       Build(13, 1, {H, X, G, {3, 0, 41}, {4, 0, 42}, {5, 0, 43}, {6, 0, 44}, {7, 0, 45}, {8, 0, 41},
                     {9, 0, 42}, {10, 0, 43}, {11, 0, 44}, {12, 0, 45}}),
       {"Only one of each BONUS letter allowed"}},
      {"no S, one letter twice",
       Build(8, 1, {H, X, G, {3, 0, 41}, {4, 0, 42}, {5, 0, 43}, {6, 0, 44}, {7, 0, 42}}),
       {"All BONUS letters must be present"}},
      {"one of each letter",
       Build(8, 1, {H, X, G, {3, 0, 41}, {4, 0, 42}, {5, 0, 43}, {6, 0, 44}, {7, 0, 45}}), {}},
      {"gem gate fed by pulsators", Build(5, 1, {H, X, {2, 0, 36}, {3, 0, 105}, {4, 0, 15}}), {}},
      {"every gate with nothing to open it",
       Build(7, 1, {H, X, {2, 0, 36}, {3, 0, 37}, {4, 0, 38}, {5, 0, 39}, {6, 0, 40}}),
       {"Gem Task Gate with no Gems in level", "Safe Task Gate with no Safes in level",
        "Transporter Task Gate with no Transporters in level",
        "Monster Task Gate with no Eggs in level", "Pulsator Task Gate with no Pulsators in level",
        "There are no tasks for the player to complete"}},
      {"egg on the bottom row, a pad aimed anywhere in that row",
       Build(4, 2, {H, X, {0, 1, 4}, {3, 0, 30}}, {}, {{3, 0, 2, 1}}), {}},
      {"egg on the bottom row beside a shut door",
       Build(4, 2, {H, X, {1, 1, 4}, {3, 1, 24}, {3, 0, 26}}), {}},
      {"two eggs on the bottom row, one pad",
       Build(4, 2, {H, X, {0, 1, 4}, {1, 1, 4}, {3, 0, 30}}, {}, {{3, 0, 3, 1}}),
       {"One or more Eggs present that cannot be killed"}},
      {"four eggs, two hidden blockades and one pad",
       Build(9, 2, {H, X, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {5, 0, 4}, {6, 0, 28}, {7, 0, 28},
                    {8, 0, 30}, {0, 1, 2}},
             {}, {{8, 0, 0, 1}}),
       {"One or more Eggs present that cannot be killed"}},
      {"transporter onto a boulder", Build(4, 1, {H, X, {2, 0, 14}, {3, 0, 3}}, {{2, 0, 3, 0}}), {}},
      {"transporter onto a wall", Build(4, 1, {H, X, {2, 0, 14}, {3, 0, 57}}, {{2, 0, 3, 0}}),
       {"1 unsafe Transporter destination(s)"}},
      {"transporter onto a wall a pad blows up",
       Build(5, 1, {H, X, {2, 0, 14}, {3, 0, 57}, {4, 0, 30}}, {{2, 0, 3, 0}}, {{4, 0, 3, 0}}), {}},
      {"two transporters, one without its record",
       Build(5, 1, {H, X, {2, 0, 14}, {3, 0, 14}, {4, 0, 57}}, {{2, 0, 4, 0}}),
       {"2 unsafe Transporter destination(s)"}},
      {"transporter out of the level onto empty map",
       Build(3, 1, {H, X, {2, 0, 14}}, {{2, 0, 63, 0}}), {"1 unsafe Transporter destination(s)"}},
      {"transporter out of the level where a pad aims too",
       Build(4, 1, {H, X, {2, 0, 14}, {3, 0, 30}}, {{2, 0, 5, 5}}, {{3, 0, 5, 5}}),
       {"1 unsafe Transporter destination(s)", "1 Pressure Pad target(s) outside the level"}},
      {"pad aimed off the level", Build(4, 1, {H, X, G, {3, 0, 30}}, {}, {{3, 0, 3, 40}}),
       {"1 Pressure Pad target(s) outside the level"}},
      {"only an exit switch", Build(3, 1, {H, X, {2, 0, 34}}),
       {"There are no tasks for the player to complete"}},
  };
  // Comparing whole lists also catches extra messages and a changed order, not just missing ones.
  for (const auto& c : cases) {
    EXPECT_EQ(Messages(c.level), c.messages) << c.name;
  }
}

// These tests need the fixture because the check window uses the dialogue, the input and the
// editor's state. The rules alone work on a plain TLevel.
class CheckWindowTest : public EditorTest {};

// The content spans columns 5 to 8 and rows 3 to 4, which gives a level 4 wide and 2 high.
// Everything moves by 5 columns and 3 rows: the gem goes from (7,4) to (2,1), and the
// transporter's record from 8 and 7 to 3 and 2.
TEST_F(CheckWindowTest, TheCheckTrimsTheLevelIntoTheCorner) {
  Editor::editLevel = std::make_shared<TLevel>();
  // Read again after the check, so this relies on the level being trimmed in place and not
  // replaced by a new one.
  TLevel& e = *Editor::editLevel;
  e.map[5][3] = 104;
  e.map[6][3] = 32;
  e.map[7][4] = 1;
  e.map[8][3] = 14;
  e.numTrans = 1;
  // Records hold map positions of their own. If they did not move with the cells, the transporter
  // would lose its record and its target would be wrong.
  e.trans[0][0] = 8, e.trans[0][1] = 3, e.trans[0][2] = 7, e.trans[0][3] = 3;
  Editor::saved = 1;
  Editor::CheckLevel();
  EXPECT_EQ(Editor::numErrors, 0) << Editor::errorMsg[0];
  EXPECT_EQ(e.width, 4);
  EXPECT_EQ(e.height, 2);
  EXPECT_EQ(e.map[0][0], 104);
  EXPECT_EQ(e.map[2][1], 1);
  EXPECT_EQ(e.trans[0][0], 3);
  EXPECT_EQ(e.trans[0][2], 2);
  EXPECT_EQ(Editor::saved, 0) << "moved content must be stored again";

  // The first check has already moved the content, so a second one finds nothing to move and must
  // not ask for the level to be stored again.
  Editor::saved = 1;
  Editor::CheckLevel();
  EXPECT_EQ(Editor::saved, 1) << "a level in the corner is left as it was";
}

TEST_F(CheckWindowTest, TheWindowListsTheMessagesAndAnyKeyOrBackClosesIt) {
  // The window needs a dialogue beneath it, whose active flag shows whether it is held back while
  // the window is open.
  dialogue = TDialogue::Create(100, 100, 0);  // the edit screen's
  Editor::editorActive = 1;
  Editor::editorState = Editor::kEditScreen;
  // An empty level gives three messages, the last of them the longest.
  Editor::CheckRules(Build(1, 1, {}));
  Editor::CreateCheckDialogue();
  ASSERT_TRUE(Editor::errDialogue);
  const int widest = 10 * int(std::string("There are no tasks for the player to complete").size());
  // The longest message has 45 characters at 10 pixels each, so the width is 450 + 48 = 498. Three
  // lines give a height of 72 + 96 = 168.
  EXPECT_EQ(Editor::errDialogue->width, widest + 48);
  EXPECT_EQ(Editor::errDialogue->height, 24 * 3 + 96);
  ASSERT_EQ(Editor::errDialogue->labelList.size(), 3u);
  EXPECT_EQ(Editor::errDialogue->labelList[1]->text, "Missing Exit");
  EXPECT_EQ(Editor::errDialogue->labelList[1]->y, Editor::errDialogue->y + 48);
  EXPECT_EQ(Editor::menuActive, Editor::kCheckWindow);
  EXPECT_EQ(dialogue->active, 0);

  // The three ways to close the window: the button, then Enter, then Escape.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    // The messages are still stored from the check above, so the window can be built again without
    // a new one.
    if (way > 0) Editor::CreateCheckDialogue();
    // A tick without input comes first, to show that it is the key or click that closes the
    // window.
    Tick();
    EXPECT_TRUE(Editor::errDialogue) << "nothing pressed, the window stays";
    if (way == 0) Click("BAC");
    else {
      HitKey(way == 1 ? kEnter : kEscape);
      Tick();
    }
    EXPECT_FALSE(Editor::errDialogue);
    EXPECT_EQ(dialogue->active, 1);
    EXPECT_EQ(Editor::menuActive, Editor::kLive);
  }

  // With no errors the window still has one line, so its height is 24 + 96 = 120 and it is not
  // built empty.
  Editor::CheckRules(Build(3, 1, {H, X, G}));
  Editor::CreateCheckDialogue();
  ASSERT_EQ(Editor::errDialogue->labelList.size(), 1u);
  EXPECT_EQ(Editor::errDialogue->labelList[0]->text, "No errors found");
  EXPECT_EQ(Editor::errDialogue->height, 120);
}

}  // namespace
