// The level settings dialogue: values shown, arrows, typed values, closing.
#include <gtest/gtest.h>

#include "editor/edit_screen_fixture.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "editor/level_settings.h"
#include "editor/painting.h"
#include "ui/dialogue.h"
#include "ui/input_box.h"

namespace edscreen {
namespace {

using namespace Editor;

constexpr int kEnter = 13, kEscape = 27;

// Starts each test with a new level and its settings dialogue open. The level has to exist first,
// since the dialogue shows that level's values.
class LevelSettingsTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    OpenNew();
    CreateDetailsDialogue();
  }
  // Reads the label as the player sees it, which also checks that a changed field was written back
  // to the dialogue. The id must exist in it.
  std::string Shown(const std::string& id) const { return editDialogue->Find(id)->label; }
  // A click on an arrow (id + "L" / "R") or button of the dialogue.
  void Press(const std::string& id, bool right = false, int buttons = 1) {
    auto g = editDialogue->Find(id);
    // Aims 12 pixels inside one end of the row, where its arrows sit. A row at x = 100 with width
    // 200 is hit at 112 for left and 288 for right.
    const int x = right ? g->x + g->width - 12 : g->x + 12;
    in.Point(x, g->y + 12, buttons);
    GetMouse();
    LevelSettingsTick();
    // Releases the button and reads the mouse again, so that the next Press counts as a new click
    // and not as a button still held.
    in.mouseHeld.clear();
    GetMouse();
  }
  // Types a value into the row's box and confirms it with Enter.
  void Enter(const std::string& button, const std::string& text) {
    Press(button);
    ASSERT_NE(inputBox, nullptr);
    // Replaces the whole text directly, so a value already in the box cannot mix with the new one.
    inputBox->text = text;
    HitKey(kEnter);
    // Waits a few ticks for the box to close. The limit turns a box that stays open into a failed
    // check in the caller instead of an endless loop.
    for (int t = 0; t < 3 && inputBox; ++t) LevelSettingsTick();
  }
};

TEST_F(LevelSettingsTest, NewLevelShowsItsDefaults) {
  EXPECT_EQ(menuActive, 12);
  // The edit screen's own dialogue is inactive while the settings are open above it.
  EXPECT_EQ(dialogue->active, 0);
  EXPECT_EQ(Shown("DIF"), "0");
  EXPECT_EQ(Shown("TIM"), "5:00");
  EXPECT_EQ(Shown("TDR"), "15");
  EXPECT_EQ(Shown("MWH"), "50");
  EXPECT_EQ(Shown("GSS"), "1");
}

TEST_F(LevelSettingsTest, ArrowsStepAndStopAtTheirBounds) {
  // Names the field by member pointer so one loop can serve all rows; from is written straight
  // into the level and a single press must yield to. The time moves by 5: from 34 the left arrow
  // would give 29 and stops at 30, and from 1797 the right arrow would give 1802 and stops at
  // 1800.
  struct Case { const char* id; int TLevel::*field; int from; bool right; int to; };
  const Case cases[] = {
      {"DIF", &TLevel::difficulty, 0, false, 0},
      {"DIF", &TLevel::difficulty, 99, true, 99},
      {"TIM", &TLevel::timeLimit, 300, false, 295},
      {"TIM", &TLevel::timeLimit, 34, false, 30},
      {"TIM", &TLevel::timeLimit, 12, false, 12},   // never raised by the left arrow
      {"TIM", &TLevel::timeLimit, 1797, true, 1800},  // never past the typed maximum
      {"TIM", &TLevel::timeLimit, 1800, true, 1800},
      {"TDR", &TLevel::doorDelay, 1, false, 1},
      {"TDR", &TLevel::doorDelay, 255, true, 255},  // a level file holds one byte
      {"MWH", &TLevel::monsterDelay, 0, false, 0},
      {"MWH", &TLevel::monsterDelay, 255, true, 255},
      {"GSS", &TLevel::gloopSpeed, 100, true, 100},
      {"GSS", &TLevel::gloopSpeed, 5, false, 4},
  };
  for (const Case& c : cases) {
    (*editLevel).*c.field = c.from;
    // Set to "nothing to store" before the press, so that a 0 afterwards is the press's doing.
    saved = 1;
    Press(c.id, c.right);
    SCOPED_TRACE(std::string(c.id) + " from " + std::to_string(c.from));
    EXPECT_EQ((*editLevel).*c.field, c.to);
    EXPECT_EQ(saved, 0) << "even at a bound";
  }
  EXPECT_EQ(Shown("GSS"), "4");
  // Writing the field does not touch the label; the press does both, 65 + 5 = 70 seconds, shown as
  // 1:10.
  editLevel->timeLimit = 65;
  Press("TIM", true);
  EXPECT_EQ(Shown("TIM"), "1:10");
}

TEST_F(LevelSettingsTest, RightButtonHeldStepsEveryTick) {
  for (int t = 0; t < 3; ++t) {
    auto g = editDialogue->Find("DIF");
    in.mouseX = g->x + g->width - 12;
    in.mouseY = g->y + 12;
    // Button 2 stays held across all three ticks, with no release between them as in Press, so the
    // difficulty climbs from 0 to 3.
    in.mouseHeld = {2};
    GetMouse();
    LevelSettingsTick();
  }
  EXPECT_EQ(editLevel->difficulty, 3);
}

TEST_F(LevelSettingsTest, TypedValuesOutsideTheirRangeAreDroppedOrCapped) {
  // An expected 77 means the typed value was dropped: the field is preset to 77, which lies in the
  // range of all the rows and is typed in none of the cases. Minutes and seconds are added without
  // limiting the seconds, so 1:75 is 60 + 75 = 135 and 29:60 is exactly the maximum of 1800. A dot
  // separates like a colon, making 1.5 equal 65.
  struct Case { const char* button; int TLevel::*field; const char* text; int expect; };
  const Case cases[] = {
      {"TIME", &TLevel::timeLimit, "0:10", 10},  {"TIME", &TLevel::timeLimit, "9", 77},
      {"TIME", &TLevel::timeLimit, "30:01", 77}, {"TIME", &TLevel::timeLimit, "30:00", 1800},
      {"TIME", &TLevel::timeLimit, "29:60", 1800}, {"TIME", &TLevel::timeLimit, "1800", 1800},
      {"TIME", &TLevel::timeLimit, ":45", 45},   {"TIME", &TLevel::timeLimit, "1:75", 135},
      {"TIME", &TLevel::timeLimit, "1.5", 65},   {"DIFE", &TLevel::difficulty, "42", 42},
      // The delays above what a level file holds are taken as that most.
      {"TDRE", &TLevel::doorDelay, "0", 77},     {"TDRE", &TLevel::doorDelay, "256", 255},
      {"TDRE", &TLevel::doorDelay, "999", 255},  {"TDRE", &TLevel::doorDelay, "255", 255},
      {"MWHE", &TLevel::monsterDelay, "0", 0},   {"MWHE", &TLevel::monsterDelay, "2000", 255},
      {"MWHE", &TLevel::monsterDelay, "254", 254}, {"GSSE", &TLevel::gloopSpeed, "0", 77},
      {"GSSE", &TLevel::gloopSpeed, "100", 100},
  };
  for (const Case& c : cases) {
    (*editLevel).*c.field = 77;
    saved = 1;
    Enter(c.button, c.text);
    SCOPED_TRACE(std::string(c.button) + " '" + c.text + "'");
    // A dropped value closes the box as well, and the settings dialogue is active again either
    // way.
    EXPECT_EQ(inputBox, nullptr);
    EXPECT_EQ(editDialogue->active, 1);
    EXPECT_EQ((*editLevel).*c.field, c.expect);
    // An accepted value marks the level as changed; a dropped one must leave the mark alone.
    EXPECT_EQ(saved, c.expect == 77 ? 1 : 0);
  }
}

// Each "Enter" box says the range it takes.
TEST_F(LevelSettingsTest, PromptsSayTheRangeTaken) {
  const std::pair<const char*, const char*> rows[] = {
      {"DIFE", "Enter new difficulty factor (0-99):"},
      {"TIME", "Enter new time limit (10-1800secs, or 30:00mins):"},
      {"TDRE", "Enter new time door delay (1-255secs):"},
      {"MWHE", "Enter new wall hugging delay (0-255 tiles):"},
      {"GSSE", "Enter new spread speed (1-100, low=fast):"},
  };
  for (const auto& [button, prompt] : rows) {
    Press(button);
    ASSERT_NE(inputBox, nullptr) << button;
    EXPECT_EQ(inputBox->box->labelList[0]->text, prompt);
    inputBox->text.clear();
    HitKey(kEscape);  // on an empty text: cancelled
    LevelSettingsTick();
    // Fatal, because the next row's button cannot be tried while this box is still open.
    ASSERT_EQ(inputBox, nullptr);
  }
}

TEST_F(LevelSettingsTest, EnterAndEscapeCloseLikeDone) {
  for (int key : {kEnter, kEscape}) {
    HitKey(key);
    LevelSettingsTick();
    EXPECT_EQ(editDialogue, nullptr);
    EXPECT_EQ(menuActive, 0);
    EXPECT_EQ(dialogue->active, 1);
    // Opened again so that the second key also has a dialogue to close.
    CreateDetailsDialogue();
  }
}

}  // namespace
}  // namespace edscreen
