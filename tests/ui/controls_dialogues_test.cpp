// The controls dialogue and the control binding dialogue: device, layout
// and auto-play choices, captures of keys, mouse inputs and gamepad inputs,
// with layouts read from a temporary layout folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_readers.h"
#include "core/paths.h"
#include "levels/profile.h"
#include "media/controls.h"
#include "media/keymap.h"
#include "platform/files.h"
#include "support/temp_dir.h"
#include "ui/controls_dialogue.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"
#include "ui/ui_fixture.h"

namespace {

using uitest::kEnter;
using uitest::kEscape;
using Strings = std::vector<std::string>;

// Two layouts naming the keys they are tried with; "T" (84) has no name.
std::string LayoutText(const std::string& suffix) {
  // The text alternates a line with a key code and a line with its name, such as 65 and then "A".
  // Letters alone carry the suffix, so "A (DE)" tells which file was loaded, while Return or
  // Escape read the same in both.
  std::string text = "8\nBackspace\n9\nTab\n13\nReturn\n27\nEscape\n32\nSpace\n";
  for (int code = 37; code <= 40; ++code) text += std::to_string(code) + "\nArrow\n";
  for (char c = 'A'; c <= 'Z'; ++c) {
    // Code 84 stays nameless so that KeyboardCaptures has a key that must not bind.
    if (c == 'T') continue;
    text += std::to_string(int(c)) + "\n" + std::string(1, c) + suffix + "\n";
  }
  return text;
}

// Runs its tests inside a temporary folder holding two layouts and with a fresh profile, then puts
// the paths and the profile back. A test may therefore overwrite TKeymap::count or the profile
// without undoing it.
class ControlsTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The old values are saved before the first ASSERT. After a fatal failure in SetUp, gtest
    // skips the test body but still runs TearDown, which must then have real values to restore.
    oldDir_ = platform::CurrentDir();
    oldFolder_ = KM_mapFolder;
    oldCommon_ = pathCommonData;
    savedProfile_ = profile;
    ASSERT_TRUE(platform::CreateDir(dir_ / "Layouts"));
    ASSERT_TRUE(bvtest::WriteFileBytes(dir_ / "Layouts/United Kingdom.keymap", LayoutText("")));
    ASSERT_TRUE(bvtest::WriteFileBytes(dir_ / "Layouts/Germany.keymap", LayoutText(" (DE)")));
    ASSERT_TRUE(platform::ChangeDir(dir_.Path()));
    KM_mapFolder = "/Layouts";
    pathCommonData = dir_ / "User/";
    // The old map is dropped first, so the layout the tests see comes from the Init call below.
    // Its count of 2 shows that both files were found, and the wrapping checks depend on exactly
    // two.
    TKeymap::map.reset();
    ASSERT_EQ(TKeymap::Init(), 1);
    ASSERT_EQ(TKeymap::count, 2);
    // The ids are 0 and 1, so 1 - uk_ names the other layout whichever of the two was listed
    // first.
    uk_ = TKeymap::map->countryID;
    profile = std::make_shared<TProfile>();
    autoPlay = 0;
    // 3 goes with the controls dialogue, 4 with the binding dialogue and 0 with a plain menu, as
    // the later checks show.
    menuActive = 3;
  }
  // The working directory is left here because dir_ is destroyed only after TearDown, and the
  // process should not still stand in that folder by then.
  void TearDown() override {
    platform::ChangeDir(oldDir_);
    KM_mapFolder = oldFolder_;
    pathCommonData = oldCommon_;
    TKeymap::map.reset();
    TKeymap::count = 0;
    profile = savedProfile_;
    UiTest::TearDown();
  }
  // The result of Find is used unchecked, so the id must belong to a gadget of the open dialogue.
  std::string Label(const std::string& id) const { return dialogue->Find(id)->label; }

  bvtest::TempDir dir_{"controls"};
  std::string oldDir_, oldFolder_, oldCommon_;
  std::shared_ptr<TProfile> savedProfile_;
  int uk_ = 0;
};

// Zone centres of the controls dialogue with two layouts (at (256, 260)).
constexpr int kLeft = 484, kRight = 732, kDevY = 296, kKeyY = 336, kAutY = 376;
// Done sits at 260 + 104 + 96 = 460 and is 24 high, which gives 472; Redefine is 48 higher. With
// one layout the dialogue is 208 high and starts at y 280, so these points fit the two-layout form
// only.
constexpr int kRedefine[] = {512, 424}, kDone[] = {512, 472};

TEST_F(ControlsTest, LayoutWithOneAndWithTwoLayouts) {
  // Without the KEY row the dialogue loses 40 pixels: the height falls from 248 to 208 and the
  // auto-play row moves up from 104 to 64.
  struct Case {
    int layouts, height, autoY;
  } cases[] = {{2, 248, 104}, {1, 208, 64}};
  for (const Case& c : cases) {
    // Overwriting the count is enough to get the short form, although both layout files are still
    // in the folder.
    TKeymap::count = c.layouts;
    CreateControlsDialogue();
    EXPECT_EQ(dialogue->height, c.height);
    Strings ids;
    for (const auto& g : dialogue->gadgetList) ids.push_back(g->id);
    EXPECT_EQ(ids, c.layouts == 2 ? (Strings{"DEV", "KEY", "AUT", "RED", "OK"})
                                  : (Strings{"DEV", "AUT", "RED", "OK"}));
    const auto aut = dialogue->Find("AUT"), red = dialogue->Find("RED"), ok = dialogue->Find("OK");
    EXPECT_EQ(aut->y - dialogue->y, c.autoY);
    EXPECT_EQ(red->x - dialogue->x, (512 - 202) / 2);
    EXPECT_EQ(red->width, 202);
    EXPECT_EQ(red->y - dialogue->y, c.autoY + 48);
    EXPECT_EQ(ok->x - dialogue->x, 208);
    EXPECT_EQ(ok->y - dialogue->y, c.autoY + 96);
    EXPECT_EQ(Label("DEV"), "Keyboard");
    EXPECT_EQ(Label("AUT"), "Disabled");
  }
  // The dialogue keeps the layout being chosen in tempVars[0], and it starts as the loaded one.
  EXPECT_EQ(tempVars[0], uk_);
}

TEST_F(ControlsTest, DeviceSteps) {
  // Devices are 0 keyboard, 1 mouse and 2 gamepad. Without a gamepad only two remain, so both
  // arrows give 1, 0, 1; with one, the left arrow wraps from 0 to 2.
  struct Case {
    int pads;
    int x;
    std::vector<int> devices;
  } cases[] = {
      {0, kRight, {1, 0, 1}}, {0, kLeft, {1, 0, 1}}, {1, kRight, {1, 2, 0}}, {1, kLeft, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    joypadsConnected = c.pads;
    // The choice is a global that survives from the previous case, so each case starts again from
    // the keyboard.
    currentController = 0;
    CreateControlsDialogue();
    for (int want : c.devices) {
      Click(c.x, kDevY, CheckControlsDialogue);
      EXPECT_EQ(currentController, want) << c.pads << " " << c.x;
      EXPECT_EQ(Label("DEV"), inputDeviceNames[want]);
    }
  }
}

// Values out of the name tables (from a profile) show nothing, and an arrow
// brings them back into the table.
TEST_F(ControlsTest, AutoPlayAndValuesOutsideTheTables) {
  autoPlay = 2;
  CreateControlsDialogue();
  EXPECT_EQ(Label("AUT"), "Start manually");
  // The left arrow takes 2 to 0, not to 1, and the right arrow then takes 0 to 1.
  Click(kLeft, kAutY, CheckControlsDialogue);
  EXPECT_EQ(autoPlay, 0);
  Click(kRight, kAutY, CheckControlsDialogue);
  EXPECT_EQ(autoPlay, 1);
  EXPECT_EQ(Label("AUT"), "Start automatically");

  autoPlay = 9;
  currentController = 7;
  CreateControlsDialogue();
  EXPECT_EQ(Label("AUT"), "");
  EXPECT_EQ(Label("DEV"), "");
  // A step from 7 runs past the end and lands on the first device, 0. Below, a step left from -3
  // lands on the last one, 1, as no gamepad adds a third.
  Click(kRight, kDevY, CheckControlsDialogue);
  EXPECT_EQ(currentController, 0);
  // The value changes without a new dialogue, so the click has to work from the variable and not
  // from the label shown.
  currentController = -3;
  Click(kLeft, kDevY, CheckControlsDialogue);
  EXPECT_EQ(currentController, 1);
  Click(kLeft, kAutY, CheckControlsDialogue);
  EXPECT_EQ(autoPlay, 0);
}

TEST_F(ControlsTest, TheLayoutWaitsForDone) {
  CreateControlsDialogue();
  Click(kRight, kKeyY, CheckControlsDialogue);
  EXPECT_EQ(Label("KEY"), TKeymap::list[size_t(1 - uk_)]);
  EXPECT_EQ(TKeymap::map->country, "United Kingdom") << "still pending";
  Click(kRight, kKeyY, CheckControlsDialogue);  // wraps back
  EXPECT_EQ(Label("KEY"), "United Kingdom");
  Click(kLeft, kKeyY, CheckControlsDialogue);
  EXPECT_EQ(Label("KEY"), "Germany");
  // Device and auto-play are set directly here, because the test is about Done copying the globals
  // into the profile, not about the arrows.
  currentController = 1;
  autoPlay = 1;
  Click(kDone[0], kDone[1], CheckControlsDialogue);
  EXPECT_EQ(TKeymap::map->country, "Germany");
  // The name comes from the German file, which shows that the key names were replaced and not just
  // the country.
  EXPECT_EQ(TKeymap::GetKeyName(65), "A (DE)");
  EXPECT_FALSE(dialogue);
  EXPECT_EQ(menuActive, 0);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->menu, MENU_PREFERENCES);
  EXPECT_EQ(profile->controller, 1) << "the profile takes the settings";
  EXPECT_EQ(profile->autoplay, 1);
  EXPECT_EQ(profile->controllerConfig[0][5], currentCtrlConfig[0][5]);
}

TEST_F(ControlsTest, EnterAndEscapeAreDone) {
  for (int key : {kEnter, kEscape}) {
    CreateControlsDialogue();
    // Leaving the dialogue set this to 0 in the previous round, so it is put back before the next
    // key.
    menuActive = 3;
    Key(key, CheckControlsDialogue);
    EXPECT_FALSE(dialogue) << key;
    EXPECT_EQ(menuActive, 0);
    // The key must be used up, or the same press could also act on the menu that opens next.
    EXPECT_TRUE(in.keyHits.empty());
  }
}

TEST_F(ControlsTest, RedefineLoadsTheLayoutAndOpensTheBindings) {
  CreateControlsDialogue();
  Click(kLeft, kKeyY, CheckControlsDialogue);
  // The pending layout has to be loaded before the binding dialogue is built, since its button
  // labels are key names. Row 6 holds code 82 by default and so reads "R (DE)".
  Click(kRedefine[0], kRedefine[1], CheckControlsDialogue);
  EXPECT_EQ(menuActive, 4);
  EXPECT_EQ(TKeymap::map->country, "Germany");
  ASSERT_TRUE(dialogue);
  EXPECT_EQ(dialogue->width, 464);
  EXPECT_EQ(Label("KE0"), "Arrow");
  EXPECT_EQ(Label("KE6"), "R (DE)");
  // The binding dialogue is 384 high and starts at y 192. Its Done button covers 528 to 552, with
  // 540 in the middle.
  Click(512, 540, CheckKeysDialogue);  // Done
  EXPECT_EQ(menuActive, 3);
  EXPECT_EQ(dialogue->height, 248) << "the controls dialogue again";
  EXPECT_EQ(Label("KEY"), "Germany");
}

// ---- Bindings ----

class BindingTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    menuActive = 4;
  }
  // The gamepad state is set before the dialogue is created, because the number of columns is
  // decided then.
  void Open(int pads) {
    joypadsConnected = pads;
    joyZPresent = joyRPresent = 0;
    CreateKeyDialogue();
  }
  // The button of a column's row: the dialogue at (280, 192), or (208, 192)
  // with a gamepad.
  void ClickBinding(const std::string& prefix, int row) {
    // A failed ASSERT in a helper returns from the helper only; the calling test carries on and
    // reports its own failures.
    const auto g = dialogue->Find(prefix + std::to_string(row));
    ASSERT_TRUE(g) << prefix << row;
    Click(g->x + 10, g->y + 10, CheckKeysDialogue);
    ASSERT_EQ(dialogue->active, 0) << "capturing";
  }
  // One pass of the input loop: the mouse is read first and then the dialogue looks at it, so
  // input set beforehand is seen in this pass.
  void Tick() {
    GetMouse();
    CheckKeysDialogue();
  }
  // The device is 0 for the KE column, 1 for MO and 2 for JO; -1 in a row means unbound.
  int Bound(int device, int row) const { return currentCtrlConfig[device][row]; }
};

TEST_F(BindingTest, Layout) {
  for (int pads : {0, 1}) {
    Open(pads);
    EXPECT_EQ(dialogue->width, pads ? 608 : 464);
    EXPECT_EQ(dialogue->height, 384);
    Strings ids;
    for (const auto& g : dialogue->gadgetList) ids.push_back(g->id);
    Strings want;
    // Row 4 can be bound on the mouse only, and rows 0 to 3 have a fixed mouse label instead of a
    // button. The ids run row by row, not column by column.
    for (int r = 0; r < 9; ++r) {
      if (r != 4) want.push_back("KE" + std::to_string(r));
      if (r >= 4) want.push_back("MO" + std::to_string(r));
      if (pads && r != 4) want.push_back("JO" + std::to_string(r));
    }
    want.push_back("OK");
    EXPECT_EQ(ids, want);
    Strings labels;
    for (const auto& l : dialogue->labelList) labels.push_back(l->text);
    // The sum is the headings, one for the control names and one per device, then nine row names
    // and four fixed mouse labels.
    EXPECT_EQ(labels.size(), size_t(pads ? 4 + 9 + 4 : 3 + 9 + 4));
    EXPECT_EQ(labels[0], "Control");
    EXPECT_EQ(labels[pads ? 4 : 3], "Move left");
    EXPECT_EQ(labels[pads ? 5 : 4], "X Axis") << "the mouse's fixed label";
    const auto done = dialogue->Find("OK");
    EXPECT_EQ(done->x, 464);
    EXPECT_EQ(done->y, 528);
    EXPECT_EQ(done->label, "Done");
    EXPECT_EQ(dialogue->Find("MO5")->label, "R Button");
    EXPECT_EQ(dialogue->Find("KE8")->label, "Escape");
  }
  EXPECT_EQ(dialogue->Find("JO5")->label, "Button 0");
  EXPECT_EQ(dialogue->Find("JO0")->label, "X Axis");
}

TEST_F(BindingTest, KeyboardCaptures) {
  struct Case {
    const char* name;
    int row;
    std::vector<std::vector<int>> ticks;  // the keys hit in each tick
    int bound;
    // Row 6 starts with 82 and row 8 with Escape, so binding either code to row 5 empties its old
    // row. Return (13) has a name in the layout, yet the capture goes on waiting after it.
    int otherRow, otherBound;
  } cases[] = {
      {"a key another control has", 5, {{82}}, 82, 6, -1},
      {"the key it has", 6, {{82}}, 82, 6, 82},
      {"the lower of two", 5, {{83, 65}}, 65, 6, 82},
      {"a key without a name waits", 5, {{84}, {13}, {66}}, 66, 6, 82},
      {"Escape binds", 5, {{27}}, 27, 8, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case changed the bindings, so the defaults are needed again before the dialogue
    // reads them.
    InitControls();
    Open(0);
    ClickBinding("KE", c.row);
    EXPECT_EQ(waitController, 0);
    EXPECT_EQ(waitAction, c.row);
    for (size_t t = 0; t < c.ticks.size(); ++t) {
      for (int k : c.ticks[t]) HitKey(k);
      Tick();
      if (t + 1 < c.ticks.size()) {
        EXPECT_EQ(waitController, 0) << "still capturing";
      }
    }
    EXPECT_EQ(waitController, -1);
    EXPECT_EQ(dialogue->active, 1);
    EXPECT_EQ(Bound(0, c.row), c.bound);
    EXPECT_EQ(dialogue->Find("KE" + std::to_string(c.row))->label, TKeymap::GetKeyName(c.bound));
    EXPECT_EQ(Bound(0, c.otherRow), c.otherBound);
    if (c.otherBound == -1) {
      // An unbound row shows one space, unlike a code outside the tables, which shows an empty
      // label.
      EXPECT_EQ(dialogue->Find("KE" + std::to_string(c.otherRow))->label, " ");
    }
    EXPECT_TRUE(in.keyHits.empty());
  }
}

TEST_F(BindingTest, MouseCaptures) {
  Open(0);
  Hover(600, 300);
  ClickBinding("MO", 5);
  in.mouseX += 8;
  Tick();
  EXPECT_EQ(waitController, 1) << "8 pixels are not a move";
  // The distance counts from the start of the capture: 8 + 1 = 9 pixels pass the limit, although
  // this tick alone moved by one.
  in.mouseX += 1;
  Tick();
  EXPECT_EQ(waitController, -1);
  EXPECT_EQ(Bound(1, 5), 16);
  EXPECT_EQ(dialogue->Find("MO5")->label, "X Axis");
  EXPECT_EQ(Bound(1, 0), -1) << "the rows that held the axis";
  EXPECT_EQ(Bound(1, 1), -1);
  EXPECT_EQ(Bound(1, 2), 17);

  ClickBinding("MO", 7);
  in.mouseHits[2] = 1;
  Tick();
  EXPECT_EQ(Bound(1, 7), 2);
  EXPECT_EQ(dialogue->Find("MO7")->label, "R Button");
  EXPECT_EQ(Bound(1, 5), 16);
}

TEST_F(BindingTest, GamepadCaptures) {
  Open(1);
  ClickBinding("JO", 0);
  in.axes[1] = 0.9f;
  Tick();
  EXPECT_EQ(Bound(2, 0), 17);
  EXPECT_EQ(Bound(2, 1), 17) << "the axis steers both ways";
  EXPECT_EQ(dialogue->Find("JO1")->label, "Y Axis");
  EXPECT_EQ(Bound(2, 2), -1);
  EXPECT_EQ(Bound(2, 3), -1);
  EXPECT_EQ(dialogue->Find("JO3")->label, " ");

  // The second axis is still at 0.9 from the step above, and the button pressed now is what gets
  // bound.
  ClickBinding("JO", 0);
  in.joyHits[4] = 1;
  Tick();
  EXPECT_EQ(Bound(2, 0), 4);
  EXPECT_EQ(Bound(2, 1), 17) << "a button has no partner";

  ClickBinding("JO", 6);
  in.axes[0] = 0.9f;
  Tick();
  EXPECT_EQ(waitController, 2) << "axes do not bind the command rows";
  in.joyHits[3] = 1;
  Tick();
  EXPECT_EQ(Bound(2, 6), 3);
  EXPECT_EQ(dialogue->Find("JO6")->label, "Button 3");

  // An axis takes the other way of its own pair of rows: left with right,
  // up with down.
  struct Pair {
    int row, partner;
    std::vector<int> bound;  // the four movement rows afterwards
  } pairs[] = {{1, 0, {16, 16, -1, -1}}, {3, 2, {-1, -1, 16, 16}}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.row);
    // The steps above left both axes deflected. They are centred before the capture so that the
    // later move to 0.9 is a fresh one.
    in.axes[0] = in.axes[1] = 0.0f;
    ClickBinding("JO", p.row);
    Tick();  // the axis centred first
    in.axes[0] = 0.9f;
    Tick();
    EXPECT_EQ((std::vector<int>{Bound(2, 0), Bound(2, 1), Bound(2, 2), Bound(2, 3)}), p.bound);
  }
}

// A gamepad capture ends with Escape, or by itself when the gamepad goes,
// leaving the binding as it was.
TEST_F(BindingTest, AGamepadCaptureCanBeLeft) {
  for (int way : {0, 1}) {
    in.joyPresent = true;
    Open(1);
    ClickBinding("JO", 5);
    Tick();
    EXPECT_EQ(waitController, 2);
    // Escape leaves a gamepad capture, while in a keyboard capture it is a key like others and
    // gets bound.
    if (way == 0) HitKey(kEscape);
    else in.joyPresent = false;
    Tick();
    EXPECT_EQ(waitController, -1) << way;
    EXPECT_EQ(waitAction, -1);
    EXPECT_EQ(dialogue->active, 1);
    EXPECT_EQ(Bound(2, 5), 0);
    EXPECT_EQ(menuActive, 4) << "the dialogue stays";
  }
}

TEST_F(BindingTest, StoredCodesOutsideTheTablesShowNothing) {
  currentCtrlConfig[0][0] = 300;
  currentCtrlConfig[0][1] = -7;
  currentCtrlConfig[1][5] = 99;
  currentCtrlConfig[1][0] = 0;
  // Gamepad codes are button numbers or 16 and up for axes, and 23 has no name among them.
  currentCtrlConfig[2][5] = 23;
  Open(1);
  EXPECT_EQ(dialogue->Find("KE0")->label, "");
  EXPECT_EQ(dialogue->Find("KE1")->label, "");
  EXPECT_EQ(dialogue->Find("MO5")->label, "");
  EXPECT_EQ(dialogue->Find("JO5")->label, "");
  // Index 5 follows four headings and the name of row 0.
  EXPECT_EQ(dialogue->labelList[5]->text, "") << "the mouse's fixed label of row 0";
}

TEST_F(BindingTest, DoneEnterAndEscapeReturnToTheControls) {
  for (int way : {0, 1, 2}) {
    Open(0);
    // The previous round ended with 3, so the state is set again for the check below to mean
    // something.
    menuActive = 4;
    if (way == 0) Click(512, 540, CheckKeysDialogue);
    if (way == 1) Key(kEnter, CheckKeysDialogue);
    if (way == 2) Key(kEscape, CheckKeysDialogue);
    EXPECT_EQ(menuActive, 3) << way;
    ASSERT_TRUE(dialogue);
    EXPECT_TRUE(dialogue->Find("DEV"));
  }
}

}  // namespace
