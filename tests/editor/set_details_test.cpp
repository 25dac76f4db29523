// Creating a level set (also when the editor is entered without one) and
// its details: the defaults from the profile name, which pass through the
// file-name alphabet, a name in use, cancelling, and the details boxes.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/paths.h"
#include "editor/editor_fixture.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "editor/set_details.h"
#include "editor/set_menu.h"
#include "support/temp_dir.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/input_box.h"

namespace {

using namespace edsets;

// Adds nothing to EditorTest but a suite name of its own. The results are read from shared state,
// the static Editor fields and the globals levelSet, dialogue and inputBox, so each step below
// builds on what the step before left there.
class SetDetailsTest : public EditorTest {};

// Gives "(none)" when there is no dialogue or no such gadget, so a missing box shows up as a
// failed comparison instead of a null dereference.
std::string Label(const std::string& id) {
  auto g = dialogue ? dialogue->Find(id) : nullptr;
  return g ? g->label : "(none)";
}

// Dots, slashes, quotes and non-ASCII bytes are dropped, not replaced, so "x/../../Library/y"
// closes up to "xLibraryy". The result holds at most 29 characters: "Levels by " takes 10, which
// leaves 19 for the letters a to s. Blanks at the end go after the cut, since 20 characters and
// ten blanks would otherwise leave nine blanks at the end. A text with nothing usable gives an
// empty name.
TEST(SetFilename, TextsBecomeOneNameOfTheFilenameAlphabet) {
  const struct {
    const char* text;
    const char* name;
  } cases[] = {
      {"Levels by Bob", "Levels by Bob"},
      {"Levels by x/../../Library/y", "Levels by xLibraryy"},
      {"Levels by Zoë's \"best\"", "Levels by Zos best"},
      {"  (a) & b_c-d  ", "(a) & b_c-d"},
      {"Levels by Abcdefghijklmnopqrstuvwxyz", "Levels by Abcdefghijklmnopqrs"},
      {"Levels by Abcdefghij          klm", "Levels by Abcdefghij"},
      {"../..", ""},
      {"...", ""},
      {"   ", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Editor::SafeSetFilename(c.text), c.name) << c.text;
  }
  // The profile name adds nothing here, and the blank after "by" is trimmed with the rest.
  EXPECT_EQ(Editor::DefaultSetFilename("/.."), "Levels by");
  EXPECT_EQ(Editor::DefaultSetFilename("Tester"), "Levels by Tester");
}

TEST_F(SetDetailsTest, WithoutASetTheEditorAsksAndCreatesOneFromTheDefaults) {
  Enter(nullptr);
  EXPECT_EQ(BoxId(), "FC");
  EXPECT_EQ(BoxText(),
            "No level set loaded.  Do you wish to create a new set, load one from disk, or exit "
            "the editor?");
  Confirm();  // Enter chooses "Create"
  // Confirming only sets the flag. The creation dialogue opens on the next tick, which is why Tick
  // comes before the state is checked.
  EXPECT_EQ(Editor::forceCreate, Editor::kForceCreate);
  Tick();
  ASSERT_EQ(Editor::menuActive, Editor::kCreatingSet);
  EXPECT_EQ(BoxId(), "");
  EXPECT_EQ(Label("FIL"), "Levels by Tester");
  // The title keeps its apostrophe, as it does not go through the file-name alphabet.
  EXPECT_EQ(Label("TIT"), "Tester's levels");
  EXPECT_EQ(Label("CRE"), "Tester");
  Confirm();  // Enter is "Create"
  ASSERT_TRUE(levelSet);
  EXPECT_EQ(levelSet->filename, "Levels by Tester");
  EXPECT_EQ(levelSet->title, "Tester's levels");
  EXPECT_EQ(levelSet->creator, "Tester");
  EXPECT_EQ(levelSet->numLevels, 0);
  EXPECT_EQ(levelSet->saved, 0);
  EXPECT_EQ(levelSet->hiScores[0], 1000000);
  EXPECT_EQ(levelSet->hiScores[19], 50000);
  EXPECT_EQ(levelSet->hiNames[7], "KTR Software");
  EXPECT_EQ(Editor::forceCreate, Editor::kForceNone);
  EXPECT_EQ(Editor::menuActive, Editor::kLive);
  EXPECT_EQ(Editor::editLevels, 0);
  EXPECT_FALSE(std::filesystem::exists(SetFile("Levels by Tester"))) << "created in memory only";
}

// The path characters are gone before the dialogue shows the name, and the set that is created and
// saved uses that same cleaned name.
TEST_F(SetDetailsTest, AHostileProfileNameNeverMakesAPathOutsideTheLevelFolder) {
  tester->name = "x/../../Escape";
  const std::string outside = home->Path() + "/Escape.BVXL";
  Enter(nullptr);
  Confirm();
  Tick();
  EXPECT_EQ(Label("FIL"), "Levels by xEscape");
  Confirm();
  ASSERT_TRUE(levelSet);
  EXPECT_EQ(levelSet->filename, "Levels by xEscape");
  // The count is a field of its own, so a level added by hand needs numLevels raised with it.
  levelSet->levels.push_back(SmallLevel(2500));
  levelSet->numLevels = 1;
  EXPECT_EQ(levelSet->Save(1), 1);
  EXPECT_TRUE(std::filesystem::exists(SetFile("Levels by xEscape")));
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_FALSE(std::filesystem::exists(home->Path() + "/x"));
}

TEST_F(SetDetailsTest, ANameInUseIsRefusedAndTheDialogueKeepsItsValues) {
  // A bare header is enough to make the name count as taken.
  ASSERT_TRUE(bvtest::WriteFileBytes(SetFile("Levels by Tester"), "[bvxl_levfile]"));
  auto set = MakeSet("Old", 1);
  Enter(set);
  HitKey('C');
  Tick();
  ASSERT_EQ(Editor::menuActive, Editor::kCreatingSet);
  Click("OK");
  EXPECT_EQ(BoxId(), "FE");
  EXPECT_EQ(BoxText(),
            "A level set with this filename already exists.  You will need to change the filename "
            "before the set can be created.");
  Confirm();  // "Back"
  EXPECT_EQ(BoxId(), "");
  ASSERT_TRUE(dialogue);
  EXPECT_EQ(dialogue->active, 1);
  EXPECT_EQ(Label("FIL"), "Levels by Tester");
  // The refusal came before a new set was made, so the old one is still the current set.
  EXPECT_EQ(levelSet, set);

  // A new name typed through the file-name box: characters outside its
  // alphabet are not taken.
  Click("FIL");
  ASSERT_TRUE(inputBox);
  EXPECT_EQ(inputBox->id, "F");
  // The same limit as the cut in SafeSetFilename, so a typed name is not shortened later.
  EXPECT_EQ(inputBox->maxLength, 29);
  Decline();  // the first Escape empties the text
  Type("My.Set's");
  // Eight characters were typed, and the ticks give the box time to read them before it is
  // confirmed.
  Ticks(10);
  Confirm();
  EXPECT_FALSE(inputBox);
  EXPECT_EQ(Editor::setFilename, "MySets");
  EXPECT_EQ(Label("FIL"), "MySets");
  // The second attempt uses the corrected name, without the dialogue having been opened anew.
  Click("OK");
  ASSERT_TRUE(levelSet);
  EXPECT_EQ(levelSet->filename, "MySets");
}

TEST_F(SetDetailsTest, CancellingKeepsTheSetOrBringsTheQuestionBack) {
  auto set = MakeSet("Kept", 1);
  Enter(set);
  Click("NEWS");
  ASSERT_EQ(Editor::menuActive, Editor::kCreatingSet);
  // Opening the dialogue overwrites the set's own values in the Editor fields, so cancelling has
  // to put them back.
  EXPECT_EQ(Editor::setFilename, "Levels by Tester");
  Decline();  // Escape is "Cancel"
  EXPECT_EQ(levelSet, set);
  EXPECT_EQ(Editor::setFilename, "Kept");
  EXPECT_EQ(Editor::setTitle, "Kept title");
  EXPECT_EQ(Editor::setCreators, "Tests");
  EXPECT_EQ(Editor::menuActive, Editor::kLive);

  // Cleared by hand so that the editor can be entered a second time in one test.
  Editor::editorActive = 0;
  Enter(nullptr);
  Confirm();
  Tick();
  Click("X");
  // With no set to go back to, cancelling asks for the question again, and the next tick shows it.
  EXPECT_EQ(Editor::forceCreate, Editor::kForceAsk);
  Tick();
  EXPECT_EQ(BoxId(), "FC");
}

TEST_F(SetDetailsTest, DetailsChangeTheSetAndMarkItChanged) {
  auto set = MakeSet("Details", 1);
  levelSet = set;
  // CompleteAll takes no set, so levelSet is assigned first. It runs before Enter so that the
  // progress is there when the editor starts.
  CompleteAll();
  Enter(set);
  HitKey('D');
  Tick();
  ASSERT_EQ(Editor::menuActive, Editor::kSetDetails);
  Click("TIT");
  ASSERT_TRUE(inputBox);
  EXPECT_EQ(inputBox->text, "Details title");
  Confirm();  // the same title again
  // Confirming counts as a change even when the text is the same.
  EXPECT_EQ(levelSet->saved, 0);
  Click("CRE");
  Decline();  // Escape on a filled box empties it
  Decline();  // and then cancels
  EXPECT_EQ(levelSet->creator, "Tests");
  Click("CRE");
  Decline();
  Type("Us");
  Ticks(3);
  Confirm();
  EXPECT_EQ(levelSet->creator, "Us");
  EXPECT_EQ(Label("CRE"), "Us");
  Confirm();  // Enter is "Done"
  EXPECT_EQ(Editor::menuActive, Editor::kLive);
  ASSERT_TRUE(dialogue);
  EXPECT_TRUE(dialogue->Find("SDET"));
}

// The profile has no progress for this set, so the title and creator boxes are left out and the
// title is shown as a plain label.
TEST_F(SetDetailsTest, DetailsOfASetNotPlayedThroughCanOnlyBeViewed) {
  auto set = MakeSet("Locked", 2);
  Enter(set);
  HitKey('D');
  Tick();
  ASSERT_TRUE(dialogue);
  EXPECT_FALSE(dialogue->Find("TIT"));
  EXPECT_FALSE(dialogue->Find("CRE"));
  EXPECT_TRUE(dialogue->Find("OK"));
  bool shown = false;
  // Looks through the labels for the text alone, so the layout may change without breaking the
  // test.
  for (const auto& l : dialogue->labelList) shown |= l->text == "Locked title";
  EXPECT_TRUE(shown);
  Decline();  // Escape is "Done" too
  EXPECT_EQ(Editor::menuActive, Editor::kLive);
}

}  // namespace
