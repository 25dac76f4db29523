// The level-set operations against a temporary home: saving (also when the
// write fails), sorting and deleting levels with their editable markers,
// exporting, restoring, deleting the set's file, loading and leaving with
// unsaved changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/number_readers.h"
#include "core/paths.h"
#include "editor/editor_fixture.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "editor/set_menu.h"
#include "editor/set_operations.h"
#include "levels/user_folders.h"
#include "support/temp_dir.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"

namespace {

using namespace edsets;
namespace fs = std::filesystem;

// Adds helpers for putting set files on disk and for giving the profile partial progress. They
// write through the global paths and read levelSet and tester, so the fixture must have prepared
// those first.
class SetOperationsTest : public EditorTest {
 protected:
  // Writes the set's file as the game would.
  static void WriteSet(const TLevelSet& set, const std::string& folder) {
    // Writes the bytes directly and not through Save, so the set's saved flag is left alone and no
    // progress is recorded.
    const platform::Bank bank = set.ToBytes();
    // A failed ASSERT leaves only this helper and marks the test as failed; the calling test
    // carries on.
    ASSERT_TRUE(bvtest::WriteFileBytes(
        folder + set.filename + ".BVXL",
        std::string(reinterpret_cast<const char*>(bank.Data()), bank.Size())));
  }
  std::string Label(const std::string& id) const {
    auto g = dialogue ? dialogue->Find(id) : nullptr;
    return g ? g->label : "(none)";
  }
  // A developer who completed only the levels given, in their versions.
  void DeveloperWho(std::initializer_list<int> completed) {
    // The flag makes the levels editable without completing them. Tests can therefore tell levels
    // that may be changed from levels that carry a mark.
    tester->dev = 1;
    auto record = std::make_shared<TProfileSet>();
    // Takes the name and the versions from levelSet, so that must be assigned before the call, and
    // the call must come before Enter.
    record->name = levelSet->filename;
    for (int i : completed) record->played[size_t(i)] = levelSet->levels[size_t(i)]->version;
    tester->setList.emplace();
    tester->setList->push_back(record);
  }
  // Looks the record up anew, so it shows what the profile holds after a save.
  std::shared_ptr<TProfileSet> Record() const { return tester->FindSet(); }
};

TEST_F(SetOperationsTest, SavingWritesTheSetAndTheProgressOfItsEditableLevels) {
  auto set = MakeSet("Saved", 2);
  levelSet = set;
  CompleteAll();
  Enter(set);
  // Without this the command would be refused with the message that nothing has changed.
  set->saved = 0;
  HitKey('S');
  Tick();
  ASSERT_EQ(BoxId(), "CS");
  Confirm();
  EXPECT_EQ(BoxId(), "SD");
  EXPECT_EQ(BoxText(), "Level set saved.");
  EXPECT_EQ(set->saved, 1);
  // Read back from the disk, so the check does not depend on the set in memory.
  auto back = TLevelSet::Load("Saved");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->numLevels, 2);
  // A newly saved set must also appear in the list of known sets, or it could not be chosen for
  // loading.
  EXPECT_NE(std::find(TLevelSet::dirList.begin(), TLevelSet::dirList.end(), "Saved"),
            TLevelSet::dirList.end());
  // Saving the set stores the profile as well, which keeps the recorded versions in step with the
  // levels in the file.
  EXPECT_TRUE(fs::exists(pathProfiles + "Tester.profile"));
  Decline();
  EXPECT_EQ(Editor::menuActive, Editor::kLive);
}

TEST_F(SetOperationsTest, AFailedSaveKeepsTheOldFileAndTheSetUnsaved) {
  auto set = MakeSet("Kept", 1);
  WriteSet(*set, pathLevels);
  const std::string before = bvtest::ReadFileBytes(SetFile("Kept"));
  levelSet = set;
  CompleteAll();
  Enter(set);
  // Makes the set differ from its file. Without a difference, a write that went through would
  // leave the same bytes and pass unnoticed.
  set->levels[0]->difficulty = 42;
  set->saved = 0;
  HitKey('S');
  Tick();
  ASSERT_EQ(BoxId(), "CS");
  // Mode 0555 stops files from being created, renamed or removed in the folder. It does not stop
  // writing into a file that is already there, so the save has to fail at a new file.
  ASSERT_EQ(::chmod(pathLevels.c_str(), 0555), 0);
  // Root is not held back by permission bits, so the save runs without those rights. The checks
  // are joined into the one result the function returns.
  const bool refused = bvtest::RunUnprivileged([&] {
    Confirm();
    return BoxId() == "SD" && BoxText() == "An error occurred while saving the file" &&
           levelSet->saved == 0 && bvtest::ReadFileBytes(SetFile("Kept")) == before;
  });
  ::chmod(pathLevels.c_str(), 0755);
  // Checked once the folder is writable again, so a failed expectation does not leave it locked.
  EXPECT_TRUE(refused);
  EXPECT_EQ(bvtest::ReadFileBytes(SetFile("Kept")), before);
}

// Difficulties 5, 3, 5, 1 become 1, 3, 5, 5. The two levels of difficulty 5 keep their order, the
// selection follows its level from index 2 to 3, and the mark of the easiest level moves from
// index 3 to 0.
TEST_F(SetOperationsTest, SortingIsStableKeepsTheSelectionAndMovesTheMarkers) {
  auto set = MakeSet("Sorted", 4);
  const int difficulty[] = {5, 3, 5, 1};
  for (int i = 0; i < 4; ++i) set->levels[size_t(i)]->difficulty = difficulty[i];
  // Kept as pointers because the two levels of difficulty 5 cannot be told apart by that value.
  auto first5 = set->levels[0], second5 = set->levels[2], easiest = set->levels[3];
  levelSet = set;
  DeveloperWho({3});  // only the easiest level was completed
  Enter(set);
  // Nothing is selected on entry, so three steps lead to index 2.
  Click("EDITR");
  Click("EDITR");
  Click("EDITR");  // the second level of difficulty 5
  ASSERT_EQ(Editor::currentEditLevel, 2);
  HitKey('O');
  Tick();
  ASSERT_EQ(BoxId(), "SO");
  Confirm();
  EXPECT_EQ(BoxText(), "Levels have now been sorted.");
  ASSERT_EQ(set->numLevels, 4);
  EXPECT_EQ(set->levels[0], easiest);
  EXPECT_EQ(set->levels[1]->difficulty, 3);
  EXPECT_EQ(set->levels[2], first5);
  EXPECT_EQ(set->levels[3], second5);
  EXPECT_EQ(Editor::currentEditLevel, 3);
  EXPECT_EQ(Label("EDIT"), "Edit level 4");
  // A new order is a change to the set, so it has to be saved.
  EXPECT_EQ(set->saved, 0);
  EXPECT_EQ(Editor::levelVersions[0], easiest->version);
  // The mark must leave its old place. Otherwise the level now standing there would count as
  // completed.
  EXPECT_EQ(Editor::levelVersions[3], 0);

  // Saving now records the completed level where it stands.
  Decline();
  HitKey('S');
  Tick();
  Confirm();
  ASSERT_EQ(BoxText(), "Level set saved.");
  EXPECT_EQ(Record()->played[0], easiest->version);
  // Index 3 has no mark now, so StoreVersions passes over it. The leftover version belongs to the
  // easiest level and does not match the one now in that place.
  EXPECT_EQ(Record()->played[3], easiest->version) << "old entry, not rewritten";
  // Only the first level counts as completed: the second has no recorded version.
  EXPECT_EQ(tester->MaxLevel(), 1);
}

// Index 2 of five is deleted. The index stays 2 and now means the former fourth level, while the
// mark of the last level moves down from 4 to 3 and its old place is cleared.
TEST_F(SetOperationsTest, DeletingALevelSelectsTheNextAndMovesTheMarkers) {
  auto set = MakeSet("Deleted", 5);
  auto last = set->levels[4];
  levelSet = set;
  DeveloperWho({4});
  Enter(set);
  for (int i = 0; i < 3; ++i) Click("EDITR");
  ASSERT_EQ(Editor::currentEditLevel, 2);
  HitKey(kDelete);
  Tick();
  ASSERT_EQ(BoxId(), "DE");
  // The question counts levels from 1, so index 2 is level 3.
  EXPECT_EQ(BoxText(), "Are you sure you wish to delete level 3?");
  Confirm();
  EXPECT_EQ(BoxText(), "Level has been deleted.");
  EXPECT_EQ(set->numLevels, 4);
  EXPECT_EQ(Editor::currentEditLevel, 2);
  EXPECT_EQ(Label("EDIT"), "Edit level 3");
  // Worked out again after the deletion; the old count of 5 would take in a level that is gone.
  EXPECT_EQ(Editor::editLevels, 4);
  EXPECT_EQ(Editor::levelVersions[3], last->version);
  EXPECT_EQ(Editor::levelVersions[4], 0);
  EXPECT_EQ(set->saved, 0);
  Decline();

  // The last level: the new last is selected; the only one: none.
  HitKey(kPageUp);
  Tick();  // back to level 2
  // From index 1, two steps right reach index 3, the last of the four levels.
  for (int i = 0; i < 2; ++i) Click("EDITR");
  ASSERT_EQ(Editor::currentEditLevel, 3);
  HitKey(kDelete);
  Tick();
  Confirm();
  // There is no next level to take its place, so the selection steps back by one.
  EXPECT_EQ(Editor::currentEditLevel, 2);
  Decline();
  // Down to one level, a deletion at a time; a deletion that takes nothing
  // ends the walk instead of repeating for ever.
  for (int before = set->numLevels; before > 1; --before) {
    HitKey(kDelete);
    Tick();
    Confirm();
    Decline();
    ASSERT_EQ(set->numLevels, before - 1) << "each deletion takes one level";
  }
  // The only level goes too, and the selection ends at -1, the value for nothing selected.
  HitKey(kDelete);
  Tick();
  Confirm();
  EXPECT_EQ(set->numLevels, 0);
  EXPECT_EQ(Editor::currentEditLevel, -1);
  EXPECT_EQ(Label("EDIT"), "Edit level");
}

TEST_F(SetOperationsTest, ExportSaysWhereTheFileWentAndReportsAFailedCopy) {
  auto set = MakeSet("Exported", 1);
  WriteSet(*set, pathLevels);
  Enter(set);
  HitKey('X');
  Tick();
  ASSERT_EQ(BoxId(), "EX");
  EXPECT_EQ(BoxText(),
            "Please confirm you wish to export the current level set to the export folder.");
  const std::string folder = pathUserData + "Brimvale XL/";
  // The folder is known when the question is asked, before the file is copied.
  EXPECT_EQ(pathExport, folder);
  Confirm();
  EXPECT_EQ(BoxId(), "OK");
  EXPECT_EQ(BoxText(), "Level set has been exported to '" + folder + "'.");
  // Compares the bytes, so an empty or cut-off copy would not pass.
  EXPECT_EQ(bvtest::ReadFileBytes(folder + "Exported.BVXL"),
            bvtest::ReadFileBytes(SetFile("Exported")));
  Decline();

  // The source gone: the copy fails, and an earlier export does not hide it.
  fs::remove(SetFile("Exported"));
  HitKey('X');
  Tick();
  EXPECT_EQ(BoxText(),
            "A level set with the same filename is present in the export folder.  Exporting will "
            "overwrite this file.  What do you want to do?");
  Confirm();
  // A check that only looked for the target file would take the earlier export for a success.
  EXPECT_EQ(BoxText(), "Exporting level set failed.");
  // Adds the closing slash when the folder comes without one.
  EXPECT_EQ(Editor::ExportPathText("/a/b"), "/a/b/");
}

// The two sets share a name but have 2 and 5 levels, so the count shows which one was read.
TEST_F(SetOperationsTest, RestoreReadsTheSuppliedSetBackOrAsksForANewOne) {
  auto supplied = MakeSet("Classic", 2);
  WriteSet(*supplied, pathLevelsBackup);
  auto mine = MakeSet("Classic", 5);
  WriteSet(*mine, pathLevels);
  // An unsaved set may be restored; the changes are given up and the restored set counts as saved.
  mine->saved = 0;
  levelSet = mine;
  CompleteAll();
  Enter(mine);
  // Selects a level so that the reset to -1 below shows something. An old index might lie beyond
  // the end of the restored set.
  Click("EDITR");
  HitKey('R');
  Tick();
  ASSERT_EQ(BoxId(), "RE");
  EXPECT_NE(BoxText().find("restore 'Classic' back"), std::string::npos);
  Confirm();
  EXPECT_EQ(BoxId(), "DO");
  EXPECT_EQ(BoxText(), "The level set has now been restored.");
  ASSERT_TRUE(levelSet);
  // The restored set is a new object read from the file, so pointers to the old one no longer mean
  // the current set.
  EXPECT_NE(levelSet, mine);
  EXPECT_EQ(levelSet->numLevels, 2);
  EXPECT_EQ(levelSet->saved, 1);
  EXPECT_EQ(Editor::currentEditLevel, -1);
  EXPECT_EQ(Label("EDIT"), "Edit level");
  Decline();

  // A supplied file that does not read back leaves no set: the editor asks.
  ASSERT_TRUE(bvtest::WriteFileBytes(pathLevelsBackup + "Classic.BVXL", "not a level set"));
  HitKey('R');
  Tick();
  Confirm();
  EXPECT_FALSE(levelSet);
  EXPECT_EQ(BoxText(), "Restoring level set failed.");
  Decline();
  // The question does not come at once: answering the error sets the flag, and the next tick opens
  // the box.
  EXPECT_EQ(Editor::forceCreate, Editor::kForceAsk);
  Tick();
  EXPECT_EQ(BoxId(), "FC");
}

// Differs from the unreadable file above in where it fails. Here the level folder takes no new
// file, so the set on disk and the one in memory both stay as they were.
TEST_F(SetOperationsTest, ARestoreWhoseCopyFailsSaysSoAndKeepsTheSet) {
  auto supplied = MakeSet("Classic", 2);
  WriteSet(*supplied, pathLevelsBackup);
  auto mine = MakeSet("Classic", 5);
  WriteSet(*mine, pathLevels);
  // The supplied set has fewer levels, so its bytes differ and a copy that went through would be
  // noticed.
  const std::string before = bvtest::ReadFileBytes(SetFile("Classic"));
  Enter(mine);
  HitKey('R');
  Tick();
  ASSERT_EQ(BoxId(), "RE");
  ASSERT_EQ(::chmod(pathLevels.c_str(), 0555), 0);
  // Runs without root's rights for the same reason as the failed save above.
  const bool refused = bvtest::RunUnprivileged([&] {
    Confirm();
    return BoxText() == "Restoring level set failed." && levelSet == mine &&
           bvtest::ReadFileBytes(SetFile("Classic")) == before;
  });
  ::chmod(pathLevels.c_str(), 0755);
  EXPECT_TRUE(refused);
}

TEST_F(SetOperationsTest, DeletingTheSetFileRemovesOnlyARegularFileAndLeavesTheSetUnsaved) {
  auto set = MakeSet("Gone", 1);
  WriteSet(*set, pathLevels);
  Enter(set);
  HitKey(kEnd);
  Tick();
  ASSERT_EQ(BoxId(), "DS");
  Confirm();
  EXPECT_EQ(BoxId(), "ER");
  EXPECT_EQ(BoxText(),
            "The current level set has been deleted from disk.  Please note that the file is still "
            "held in memory so can be restored to disk by saving the file.");
  EXPECT_FALSE(fs::exists(SetFile("Gone")));
  EXPECT_EQ(levelSet, set);
  // Marking the set as unsaved lets the save command accept it; a saved set would be refused as
  // unchanged.
  EXPECT_EQ(set->saved, 0);
  Decline();
  HitKey('S');  // saving writes it back, as promised
  Tick();
  EXPECT_EQ(BoxId(), "CS");
  Confirm();
  EXPECT_EQ(BoxText(), "Level set saved.");
  EXPECT_TRUE(fs::is_regular_file(SetFile("Gone")));
  Decline();

  // A symbolic link in its place is not followed, nor removed.
  const std::string elsewhere = home->Path() + "/elsewhere.BVXL";
  ASSERT_TRUE(bvtest::WriteFileBytes(elsewhere, "keep me"));
  // The save above put a regular file here, and create_symlink fails if the name is taken.
  fs::remove(SetFile("Gone"));
  fs::create_symlink(elsewhere, SetFile("Gone"));
  HitKey(kEnd);
  Tick();
  Confirm();
  EXPECT_EQ(BoxText(),
            "There was an error while trying to delete the file, so it is still present on the "
            "disk.");
  // Asks about the link itself, whereas exists would follow it to the target.
  EXPECT_TRUE(fs::is_symlink(SetFile("Gone")));
  EXPECT_EQ(bvtest::ReadFileBytes(elsewhere), "keep me");
  Decline();

  // A set without a file is not said to be deleted, and saving writes it.
  auto fresh = MakeSet("No file", 1);
  // Swapped in without entering again, so the command must work from the current levelSet.
  levelSet = fresh;
  HitKey(kEnd);
  Tick();
  Confirm();
  EXPECT_EQ(BoxText(),
            "The current level set has no file on the disk.  It is held in memory only and can be "
            "written to disk by saving the file.");
  // Unsaved again, for the same reason as after a real deletion.
  EXPECT_EQ(fresh->saved, 0);
}

TEST_F(SetOperationsTest, AFailedLoadKeepsTheSetAndOffersTheChoiceAgain) {
  auto set = MakeSet("Current", 1);
  WriteSet(*set, pathLevels);
  auto other = MakeSet("Other", 3);
  WriteSet(*other, pathLevels);
  // Has the header but no content, so it is listed like a set and fails only when it is read.
  ASSERT_TRUE(bvtest::WriteFileBytes(SetFile("Broken"), "[bvxl_levfile] but nothing else"));
  // Filled by hand so that the indices put into tempVars[0] below are known: 0 is "Broken" and 2
  // is "Other".
  TLevelSet::dirList = {"Broken", "Current", "Other"};
  Enter(set);
  HitKey('L');
  Tick();
  ASSERT_EQ(Editor::menuActive, Editor::kLoadingSet);
  // Chooses the list entry directly, without a click on the list.
  tempVars[0] = 0;  // "Broken"
  Click("OK");
  EXPECT_EQ(BoxId(), "ERR");
  EXPECT_EQ(levelSet, set);
  Decline();  // any answer: the choice starts again
  EXPECT_EQ(BoxId(), "");
  ASSERT_TRUE(dialogue && dialogue->Find("LST"));
  // The choice is cleared with the new dialogue, so pressing OK again would not repeat the failed
  // load.
  EXPECT_EQ(tempVars[0], -1);
  EXPECT_EQ(Editor::menuActive, Editor::kLoadingSet);
  tempVars[0] = 2;  // "Other"
  Click("OK");
  ASSERT_TRUE(levelSet);
  EXPECT_EQ(levelSet->filename, "Other");
  EXPECT_EQ(Editor::menuActive, Editor::kLive);
  // The selection belonged to the set before and must not be carried over.
  EXPECT_EQ(Editor::currentEditLevel, -1);
  EXPECT_TRUE(dialogue && dialogue->Find("NEWS"));
}

TEST_F(SetOperationsTest, ResettingScoresChangesTheSetInMemoryOnly) {
  auto set = MakeSet("Scores", 1);
  // Values unlike the defaults, so the reset can be seen.
  set->hiScores[0] = 7;
  set->hiNames[0] = "Me";
  Enter(set);
  HitKey('H');
  Tick();
  EXPECT_FALSE(dialogue) << "the menu goes while the question is asked";
  Confirm();
  EXPECT_EQ(set->hiScores[0], 1000000);
  EXPECT_EQ(set->hiNames[0], "KTR Software");
  EXPECT_EQ(set->saved, 0);
  // No closing message follows; confirming leads straight back to the menu.
  EXPECT_EQ(Editor::menuActive, Editor::kLive);
  EXPECT_TRUE(dialogue && dialogue->Find("SCRS"));
}

// Quitting drops the changed set and reads the one of entry again from its file. The file holds 2
// levels and the set in memory 1, so the count shows where the result came from.
TEST_F(SetOperationsTest, LeavingWithUnsavedChangesGoesBackToTheSetOfEntryAsStored) {
  auto entry = MakeSet("Entry", 2);
  WriteSet(*entry, pathLevels);
  Enter(entry);
  entry->levels.pop_back();  // changed in memory only
  entry->numLevels = 1;
  entry->saved = 0;
  HitKey(kEscape);
  Tick();
  ASSERT_EQ(BoxId(), "QE");
  EXPECT_FALSE(dialogue);
  Decline();  // "Cancel": the menu again
  EXPECT_EQ(Editor::menuActive, Editor::kLive);
  // Cancelling must leave the editor running with the changed set, or the second Escape would have
  // nothing to ask about.
  EXPECT_EQ(Editor::editorActive, 1);
  HitKey(kEscape);
  Tick();
  Confirm();  // "Quit"
  EXPECT_EQ(Editor::editorActive, 0);
  ASSERT_TRUE(levelSet);
  // A new object, since the one in memory carries the changes that were given up.
  EXPECT_NE(levelSet, entry);
  EXPECT_EQ(levelSet->numLevels, 2);
  EXPECT_EQ(Editor::lastSet, "Entry");
  EXPECT_EQ(Editor::currentEditLevel, -1);

  // Entered without a set: leaving an unsaved new set leaves none, and no
  // file of an empty name is read.
  ASSERT_TRUE(bvtest::WriteFileBytes(pathLevels + ".BVXL", "[bvxl_levfile]"));
  levelSet.reset();
  Enter(nullptr);
  // Confirms the question, then Tick opens the creation dialogue, and the next Confirm creates the
  // set with its defaults.
  Confirm();
  Tick();
  Confirm();  // the new set, unsaved
  ASSERT_TRUE(levelSet);
  HitKey(kEscape);
  Tick();
  ASSERT_EQ(BoxId(), "QE");
  Confirm();
  EXPECT_FALSE(levelSet);
  EXPECT_EQ(Editor::lastSet, "");
  EXPECT_EQ(Editor::editorActive, 0);
}

}  // namespace
