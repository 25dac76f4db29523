// Profile management through its dialogue: the list, load, create, rename
// and delete, with the refusals and the boxes they open, on profiles kept in
// a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/paths.h"
#include "levels/profile.h"
#include "support/temp_dir.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/input_box.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"
#include "ui/profile_dialogue.h"
#include "ui/ui_fixture.h"

namespace {

using uitest::kEnter;
using uitest::kEscape;
using Names = std::vector<std::string>;

// Button centres at 1024 x 768 (the dialogue at (312, 248)).
constexpr int kButtonX = 640;
constexpr int kLoadY = 284, kCreateY = 344, kRenameY = 384, kDeleteY = 424, kDoneY = 484;

// The refusals of a typed name.
const char kTaken[] = "A profile with that name already exists.  Please enter a different name.";
// A name is taken when a profile has it, letter case aside. It is unusable when no file of its own
// could be made from it: characters such as "!" and "?" do not count towards the file name, so
// "Bob?" would share the file of "Bob!".
const char kUnusable[] = "That name cannot be used for a profile.  Please enter a different name.";

class ProfileDialogueTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    savedProfiles_ = pathProfiles;
    savedUser_ = username;
    savedProfile_ = profile;
    pathProfiles = dir_.Path() + "/";
    username = "Tester";
    // Must follow the saving of the current profile above, because Reset drops it.
    Reset();
    gameState = 5;
  }
  void TearDown() override {
    // Comes before the restoring lines for the same reason: after them it would throw away the
    // profile just put back.
    Reset();
    profile = savedProfile_;
    pathProfiles = savedProfiles_;
    username = savedUser_;
    UiTest::TearDown();
  }
  // The list, its count and the current profile are cleared together, so that none of them speaks
  // of profiles the others have lost.
  static void Reset() {
    TProfile::profileList.reset();
    TProfile::count = 0;
    profile.reset();
  }
  // Profiles made and written before the dialogue opens.
  void Profiles(const Names& names) {
    // Loading a name that has no file yet makes a new profile, and the one loaded last is the
    // current one. This skips the checks on typed names, so a test can have profiles the dialogue
    // itself would refuse to create.
    for (const std::string& n : names) ASSERT_EQ(TProfile::Load(n), 1) << n;
    TProfile::Save();
    CreateProfileDialogue();
  }
  void Tick() { CheckProfileDialogue(); }
  // The base class drives the mouse and calls the given check. The qualified name is needed
  // because this Click hides the one it calls.
  void Click(int x, int y) { UiTest::Click(x, y, [] { CheckProfileDialogue(); }); }
  // Rows are 24 high and start at 288, so row 2 is pressed at 341. A row past the end of the list
  // is a legal argument and hits the empty part.
  void Row(int k) { Click(400, 288 + 24 * k + 5); }
  void Key(int key) { UiTest::Key(key, [] { CheckProfileDialogue(); }); }
  // Types a name into the open input box, a character a tick, and confirms.
  void Enter(const std::string& name) {
    ASSERT_TRUE(inputBox);
    for (char c : name) {
      Type(std::string(1, c));
      Tick();
    }
    // The input box closes whether or not the name is accepted; a refusal shows up as a message
    // box afterwards. The typed text is added to what the box already holds, so tests clear a
    // preset name first when they want to replace it.
    Key(kEnter);
    EXPECT_FALSE(inputBox);
  }
  // Returns a copy, so a list taken before an action can be compared with the one after it.
  Names Shown() const { return dialogue->Find("LST")->list; }
  // The row the list widget highlights, kept apart from the selection in tempVars[0]; the two have
  // to agree.
  int Marked() const { return dialogue->Find("LST")->value; }
  // Also closes the box with Enter, so the dialogue is active again and the test can go on.
  void ExpectError(const std::string& text) {
    ASSERT_TRUE(dialogueBox) << text;
    EXPECT_EQ(dialogueBox->id, "ERR");
    EXPECT_EQ(dialogueBox->text, text);
    EXPECT_EQ(dialogueBox->box->width, 320);
    EXPECT_EQ(dialogue->active, 0);
    Key(kEnter);
    EXPECT_FALSE(dialogueBox);
    EXPECT_EQ(dialogue->active, 1);
  }
  // Takes the stem of the file, which can differ from the profile's name where that has characters
  // left out of file names.
  bool FileThere(const std::string& stem) const {
    return std::filesystem::exists(pathProfiles + stem + ".profile");
  }

  bvtest::TempDir dir_{"profiles"};
  std::string savedProfiles_, savedUser_;
  std::shared_ptr<TProfile> savedProfile_;
};

TEST_F(ProfileDialogueTest, LayoutAndTheSortedList) {
  Profiles({"bob", "Alice", "Carl"});
  EXPECT_EQ(dialogue->x, 312);
  EXPECT_EQ(dialogue->y, 248);
  Names labels;
  for (const auto& g : dialogue->gadgetList) labels.push_back(g->id + ":" + g->label);
  EXPECT_EQ(labels, (Names{"SEL:Load", "NEW:Create", "EDI:Rename", "DEL:Delete", "OK:Done", "LST:"}));
  // The order goes by character code, with capitals before small letters, so "bob" comes after
  // "Carl".
  EXPECT_EQ(Shown(), (Names{"Alice", "Carl", "bob"}));
  EXPECT_EQ(tempVars[0], -1);
  EXPECT_EQ(menuActive, 0);
}

TEST_F(ProfileDialogueTest, WithoutProfiles) {
  CreateProfileDialogue();
  EXPECT_TRUE(Shown().empty());
  Click(kButtonX, kLoadY);
  ExpectError("There are no profiles available to load.  Please create a new one.");
  Click(kButtonX, kRenameY);
  ExpectError("There are no profiles available to rename.  Please create a new one.");
  Click(kButtonX, kDeleteY);
  ExpectError("There are no profiles available to delete.");
  Click(kButtonX, kCreateY);
  ASSERT_TRUE(inputBox);
  EXPECT_EQ(inputBox->id, "NEW");
  EXPECT_EQ(inputBox->box->labelList[0]->text, "Please amend the name for your first profile");
  EXPECT_EQ(inputBox->text, "Tester");
  EXPECT_EQ(inputBox->maxLength, 15);
  // The box offers the user name for a first profile, and typing adds to it: "Tester" becomes
  // "Testers".
  Enter("s");
  EXPECT_EQ(Shown(), (Names{"Testers"}));
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, "Testers");
}

// Picking different rows only moves the selection, so Eve stays current until row 1 is picked
// twice. A pick below the last entry leaves the selection at 3.
TEST_F(ProfileDialogueTest, PicksSelectAndASecondPickLoads) {
  Profiles({"Ann", "Ben", "Cid", "Dot", "Eve"});  // Eve is current
  Row(2);
  EXPECT_EQ(tempVars[0], 2);
  Row(4);
  EXPECT_EQ(tempVars[0], 4);
  EXPECT_EQ(profile->name, "Eve");
  Row(1);
  Row(1);
  EXPECT_EQ(profile->name, "Ben");
  EXPECT_TRUE(dialogue) << "loading keeps the dialogue open";
  Row(3);
  Click(kButtonX, kLoadY);
  EXPECT_EQ(profile->name, "Dot");
  Row(7);  // below the last entry
  EXPECT_EQ(tempVars[0], 3);
}

// The cases build on one another and must keep their order: "CARL" and "carl!" are refused because
// the first case made "Carl". Three profiles remain at the end: "Bob!", "Carl" and " Ann".
TEST_F(ProfileDialogueTest, CreateAndItsRefusals) {
  Profiles({"Bob!"});
  struct Case {
    const char* name;
    const char* refusal;  // null: the profile is made
  } cases[] = {
      {"Carl", nullptr},
      {"CARL", kTaken},     // the same name in other letters
      {"Bob!", kTaken},     // another profile, by its very name: not loaded either
      {"Bob?", kUnusable},  // the same file as "Bob!"
      {"carl!", kUnusable}, // the file of "Carl", letter case aside
      {"!!!", kUnusable},   // no file name at all
      {"*", kUnusable},
      {"   ", kUnusable},   // blanks alone show as nothing
      {" * ", kUnusable},   // a file name of blanks
      {" Ann", nullptr},   // a blank beside a letter is part of the name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Names before = Shown();
    const std::string current = profile ? profile->name : "";
    // Nothing is selected at this point, so one pick marks the row without loading it. The mark
    // gives the checks for -1 below something to see cleared.
    Row(0);
    ASSERT_EQ(Marked(), 0);
    Click(kButtonX, kCreateY);
    ASSERT_TRUE(inputBox);
    EXPECT_EQ(inputBox->box->labelList[0]->text, "Please enter the name for your profile");
    EXPECT_EQ(inputBox->text, "");
    Enter(c.name);
    EXPECT_EQ(tempVars[0], -1);
    EXPECT_EQ(Marked(), -1) << "nothing stays marked";
    if (!c.refusal) {
      EXPECT_EQ(profile->name, c.name);
      EXPECT_EQ(Shown().size(), before.size() + 1);
    } else {
      ExpectError(c.refusal);
      EXPECT_EQ(Shown(), before);
      ASSERT_TRUE(profile);
      EXPECT_EQ(profile->name, current) << "a refused name loads nothing";
    }
  }
  EXPECT_EQ(TProfile::count, 3);
}

TEST_F(ProfileDialogueTest, CancelledNamesChangeNothing) {
  Profiles({"Ann"});
  // Escape cancels only when the text is empty; with text in the box it clears that first, as the
  // rename test uses. Enter on an empty text counts as cancelling and is not refused.
  for (int way : {0, 1, 2}) {
    Click(kButtonX, kCreateY);
    ASSERT_TRUE(inputBox);
    if (way == 0) Key(kEscape);                 // on an empty text
    if (way == 1) Key(kEnter);                  // an empty text
    if (way == 2) Click(inputBox->x + inputBox->w / 2 + 20, inputBox->y + 130);  // Cancel
    EXPECT_FALSE(inputBox);
    EXPECT_TRUE(dialogue) << "Escape answered the box only";
    EXPECT_EQ(TProfile::count, 1);
  }
}

TEST_F(ProfileDialogueTest, Rename) {
  Profiles({"Ann", "Ben", "Cid"});
  Click(kButtonX, kRenameY);
  ExpectError("Please select the profile you want to rename.");
  Row(2);
  Click(kButtonX, kRenameY);
  ASSERT_TRUE(inputBox);
  EXPECT_EQ(inputBox->id, "EDI");
  EXPECT_EQ(inputBox->box->labelList[0]->text, "Please enter the new name for the profile");
  EXPECT_EQ(inputBox->text, "Cid");
  Key(kEscape);  // clears the text
  Enter("Abe");
  // The renamed profile moves from the last row to the first, so the old row number would point at
  // another profile; the selection is dropped.
  EXPECT_EQ(Shown(), (Names{"Abe", "Ann", "Ben"}));
  EXPECT_EQ(tempVars[0], -1);
  EXPECT_EQ(profile->name, "Abe") << "the current profile keeps its record";
  EXPECT_TRUE(FileThere("Abe"));
  EXPECT_FALSE(FileThere("Cid"));

  // Refused: the list and the selection stay.
  const std::pair<const char*, const char*> refused[] = {
      {"BEN", kTaken}, {"Ann", kTaken}, {"ben!", kUnusable}, {"   ", kUnusable}};
  for (const auto& [name, refusal] : refused) {
    SCOPED_TRACE(name);
    // Row 1 is "Ann". A refusal leaves it selected, so from the second round on this pick also
    // loads that profile, which does not disturb the renaming.
    Row(1);
    Click(kButtonX, kRenameY);
    Key(kEscape);
    // "Ann" is the profile's own name and is still refused as taken, while "ben!" fails because it
    // would use the file of "Ben".
    Enter(name);
    ExpectError(refusal);
    EXPECT_EQ(Shown(), (Names{"Abe", "Ann", "Ben"}));
    EXPECT_EQ(tempVars[0], 1);
    EXPECT_TRUE(FileThere("Ann"));
  }
}

TEST_F(ProfileDialogueTest, DeleteToTheLastProfile) {
  Profiles({"Ann", "Ben"});
  Click(kButtonX, kDeleteY);
  ExpectError("Please select the profile you want to delete.");
  Row(0);
  Click(kButtonX, kDeleteY);
  ASSERT_TRUE(dialogueBox);
  EXPECT_EQ(dialogueBox->id, "DEL");
  EXPECT_EQ(dialogueBox->text, "Are you sure you want to delete the profile 'Ann' ?");
  EXPECT_EQ(dialogueBox->box->width, 440);
  EXPECT_EQ(dialogueBox->box->gadgetList[1]->label, "Cancel");
  Key(kEscape);
  EXPECT_EQ(TProfile::count, 2) << "Escape declines";
  // Declining left row 0 selected, so no new pick is needed.
  Click(kButtonX, kDeleteY);
  // Refers into the box that the click closes; the position is worked out before that, and the
  // reference must not be used later.
  const TGadget& yes = *dialogueBox->box->gadgetList[0];
  Click(yes.x + 5, yes.y + 5);
  EXPECT_EQ(Shown(), (Names{"Ben"}));
  EXPECT_FALSE(FileThere("Ann"));
  EXPECT_EQ(profile->name, "Ben");

  // "Ben" has moved up to row 0.
  Row(0);
  Click(kButtonX, kDeleteY);
  Key(kEnter);  // Enter confirms
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(dialogue->Find("LST")->maxValue, -1);
  EXPECT_FALSE(profile) << "the current profile went";
  EXPECT_FALSE(FileThere("Ben"));
  EXPECT_EQ(tempVars[0], -1);

  // The emptied list answers no pick, wherever its bar was pressed.
  Click(564, 440);  // the lower part of the bar
  Row(0);
  Row(0);
  EXPECT_EQ(tempVars[0], -1);
  Click(kButtonX, kLoadY);
  ExpectError("There are no profiles available to load.  Please create a new one.");
  Click(kButtonX, kRenameY);
  ExpectError("There are no profiles available to rename.  Please create a new one.");
  Click(kButtonX, kDeleteY);
  ExpectError("There are no profiles available to delete.");
}

// The name "*" is refused when typed, but a profile that already has it must be listed, kept when
// another is deleted, and loaded like the rest. Its character code puts it before "Bob".
TEST_F(ProfileDialogueTest, AProfileNamedStarIsListed) {
  Profiles({"*", "Bob"});
  EXPECT_EQ(Shown(), (Names{"*", "Bob"}));
  Row(1);
  Click(kButtonX, kDeleteY);
  Key(kEnter);
  EXPECT_EQ(Shown(), (Names{"*"}));
  Row(0);
  Row(0);
  EXPECT_EQ(profile->name, "*");
}

TEST_F(ProfileDialogueTest, DoneAndEscapeClose) {
  for (int way : {0, 1}) {
    // With no names this only opens the dialogue again, which the round before has closed.
    Profiles({});
    menu.reset();
    gameState = 5;
    Key(kEnter);
    EXPECT_TRUE(dialogue) << "Enter does nothing here";
    if (way == 0) Click(kButtonX, kDoneY);
    else Key(kEscape);
    EXPECT_FALSE(dialogue);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->menu, MENU_START);
    EXPECT_EQ(gameState, 4);
  }
}

}  // namespace
