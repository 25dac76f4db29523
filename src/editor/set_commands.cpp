/*
 * Turns a click or a key in the level-set menu into a command id and runs it. SetMenuCommands
 * finds the id once per tick and RunSetCommand passes it to a function that checks whether the set
 * and the selected level allow the command. Where an answer is needed, the command opens a
 * dialogue or box and sets menuActive to the sub-state whose tick will read it. The box id links
 * the two sides, because that tick acts only on the question it expects. forceCreate lets an
 * earlier answer choose the next command without a click.
 */
#include "editor/set_commands.h"

#include <string>

#include "editor/edit_screen.h"
#include "editor/editor_state.h"
#include "editor/painting.h"
#include "editor/play_test.h"
#include "editor/set_details.h"
#include "editor/set_menu.h"
#include "levels/profile.h"
#include "levels/user_folders.h"
#include "media/input_reading.h"
#include "platform/input.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/load_set_dialogue.h"

namespace Editor {

namespace {

// The keys asked after Escape and the page keys, in their order, with the
// command each gives.
struct KeyCommand {
  int key;
  const char* command;
};
// The first entry that was hit wins, so S and T in the same tick give SAVS. C and L are absent
// because SetMenuCommands tests them together with the forced modes, and NEWL has no key.
constexpr KeyCommand kLetterKeys[] = {
    {'S', "SAVS"}, {'D', "SDET"}, {'O', "SORT"}, {'H', "SCRS"},
    {'E', "EDIT"}, {'T', "PLAY"}, {platform::KEY_DELETE, "DELL"}, {'X', "EXPO"},
    {'R', "REST"}, {platform::KEY_END, "DELS"},
};

int NumLevels() { return levelSet ? levelSet->numLevels : 0; }

void Box(const std::string& id, const std::string& text, const std::string& buttons, int count,
         int width) {
  TDialogueBox::Create(id, text, buttons, count, width);
}

// A refusal with Back as its only button. Its id must differ from the questions SetOperationTick
// passes to ConfirmingTick (SO, EX, RE, DS, DE): the first button, BUT1, counts as confirmation
// there, so a refusal with such an id would run the operation.
void Back440(const std::string& id, const std::string& text) { Box(id, text, "Back", 1, 440); }

// kForceAsk gives the FC question, whose answer CreatingSetTick stores in forceCreate. If that was
// Create, the command comes back here as kForceCreate and the create dialogue opens without a
// warning. In the other modes a set with unsaved changes has to be given up explicitly first.
void CommandCreateSet() {
  if (forceCreate == kForceAsk) {
    Box("FC",
        "No level set loaded.  Do you wish to create a new set, load one from disk, or exit the "
        "editor?",
        "Create|Load|Exit", 3, 440);
  } else if (forceCreate == kForceCreate || SetSaved()) {
    dialogue.reset();
    CreateCreateSetDialogue();
  } else {
    // CommandSaveSet uses the id CS too. menuActive keeps them apart: kCreatingSet sends the
    // answer to CreatingSetTick, kSavingSet to SavingSetTick.
    Box("CS",
        "Warning: The current level set has not been saved.  Any changes made since the last save "
        "will be lost.  Do you still wish to create a new set?",
        "Create|Cancel", 2, 440);
  }
  menuActive = kCreatingSet;
  MouseRelease();
  FlushAll();
}

void CommandLoadSet() {
  if (forceCreate == kForceLoad || SetSaved()) {
    dialogue.reset();
    CreateLoadSetDialogue();
  } else {
    Box("LS",
        "Warning: The current level set has not been saved.  Any changes made since the last save "
        "will be lost.  Do you still wish to load a new level set?",
        "Load|Cancel", 2, 440);
  }
  menuActive = kLoadingSet;
  MouseRelease();
  FlushAll();
}

// The order of the tests picks the message: a missing or unchanged set gets the AS box before any
// levels are counted. Only the CS box can lead to SaveSet; AS and NL return to the menu whatever
// the answer.
void CommandSaveSet() {
  if (SetSaved()) {
    Box("AS", "No changes have been made since the last save.  Saving aborted.", "Back", 1, 320);
  } else if (NumLevels() == 0) {
    Box("NL",
        "There are no levels in this set.  There needs to be at least one level before a set can "
        "be saved.",
        "Back", 1, 320);
  } else {
    Box("CS", "Are you sure you wish to save the current level set?", "Save|Cancel", 2, 320);
  }
  menuActive = kSavingSet;
  MouseRelease();
  FlushAll();
}

void CommandNewLevel() {
  // An empty set passes, with 0 editable levels against 0 levels, so its first level can be added.
  // With no set at all the test fails.
  if (!AllEditable()) {
    Back440("CL",
            "You cannot create additional levels in a set until you have played through all of "
            "the levels.");
    menuActive = kNewLevelRefused;
  } else if (NumLevels() >= kSetMaxLevels) {
    Back440("CL", "Maximum number of levels reached.  Unable to create a new level in this set.");
    menuActive = kNewLevelRefused;
  } else {
    newLevel = 1;
    InitEditorWindow();
    GetLevel();
  }
}

void CommandEditLevel() {
  // With nothing selected, NextLevel(1) picks the first level when all are editable. For an empty
  // set it leaves currentEditLevel at -1, so the selection is tested again below and the level
  // count chooses the message.
  if (AllEditable() && currentEditLevel < 0) NextLevel(1);
  if (currentEditLevel < 0) {
    Back440("EL", NumLevels() == 0
                      ? "The current level set does not contain any levels to edit.  Please "
                        "create a new level using the Create option."
                      : "You are not permitted to edit any levels in this level set.  You must "
                        "first play through the set before trying to make any changes.");
    menuActive = kEditRefused;
    return;
  }
  newLevel = 0;
  InitEditorWindow();
  GetLevel();
}

// Both refusals use kPlayTesting, where SetOperationTick closes the box on any answer. When the
// guards pass, PlayTest takes over and menuActive is not set here.
void CommandPlayTest() {
  if (!AllEditable()) {
    Back440("ER",
            "You are not permitted to test any levels in this set.  You must first play through "
            "the set during a normal game before being allowed to test any levels.");
    menuActive = kPlayTesting;
  } else if (currentEditLevel < 0) {
    Back440("ER",
            "You do not have a level selected at present.  Please select a level and then "
            "re-select this option.");
    menuActive = kPlayTesting;
  } else {
    PlayTest();
  }
}

void CommandDeleteLevel() {
  if (currentEditLevel >= 0) {
    // currentEditLevel counts from 0 and the text from 1, so index 4 is asked about as level 5.
    // DeleteLevelOperation reads currentEditLevel again after the answer, so the selection must
    // not change in between.
    Box("DE", "Are you sure you wish to delete level " + std::to_string(currentEditLevel + 1) + "?",
        "Delete|Cancel", 2, 320);
  } else if (NumLevels() == 0) {
    Back440("ER", "The current level set does not contain any levels to delete.");
  } else if (AllEditable()) {
    Back440("ER", "Please select the level you wish to delete and then re-select this option.");
  } else {
    Back440("ER",
            "You are not permitted to delete any levels from this level set.  You must first play "
            "through the set before trying to make any changes.");
  }
  menuActive = kDeletingLevel;
}

void CommandSortLevels() {
  if (!AllEditable()) {
    Back440("ER",
            "You are not permitted to make any changes to this level set.  You must first play "
            "through the set before trying to make any changes.");
  } else if (NumLevels() < 2) {
    Box("ER", "There are not enough levels in this set to sort.", "Back", 1, 320);
  } else {
    Box("SO", "Are you sure you wish to sort the levels into order of difficulty?", "Sort|Cancel",
        2, 320);
  }
  menuActive = kSortingLevels;
}

void CommandExport() {
  if (!SetSaved()) {
    Back440(",ER",
            "You have unsaved changes in this level set.  You will need to save any changes "
            "before attempting to export the file.");
    menuActive = kExportingSet;
    return;
  }
  if (NumLevels() == 0) return;  // a saved set without levels is not exported
  // The export folder is created before the search for a file of the same name. Both questions
  // below carry the id EX, so confirming either one runs the same ExportOperation.
  if (pathExport.empty()) CreateExportFolder();
  if (ExportFilePresent() != 0) {
    Box("EX",
        "A level set with the same filename is present in the export folder.  Exporting will "
        "overwrite this file.  What do you want to do?",
        "Export|Cancel", 2, 440);
  } else {
    Box("EX", "Please confirm you wish to export the current level set to the export folder.",
        "Export|Cancel", 2, 320);
  }
  menuActive = kExportingSet;
}

void CommandRestore() {
  const std::string name = levelSet ? levelSet->filename : "";
  if (BackupExists(name)) {
    Box("RE",
        "Warning: You are about to restore '" + name +
            "' back to its original design.  You (and other players) may no longer be able to "
            "edit the file or may be forced to play from an earlier level than previously "
            "reached.  The high score table will also be reset.  Are you sure you wish to restore "
            "this level set?",
        "Restore|Cancel", 2, 600);
  } else {
    Back440("ER",
            "The current file is not a supplied levet set.  Only supplied level sets can be "
            "restored to their default design.");
  }
  menuActive = kRestoringSet;
}

// The backup test works the opposite way to CommandRestore: a set with a backup can be restored
// but not deleted, and a set without one can be deleted but not restored.
void CommandDeleteSet() {
  const std::string name = levelSet ? levelSet->filename : "";
  if (BackupExists(name)) {
    Back440("ER",
            "The current file is a supplied level set, which you are not allowed to delete.  You "
            "may reset it to the default design by using the Restore option.");
  } else {
    Box("DS",
        "Warning: You are about to permanently delete '" + name +
            "'.  If you want to keep a backup, please use the Export option first.  Are you sure "
            "you wish to delete this file?",
        "Delete|Cancel", 2, 600);
  }
  menuActive = kDeletingSetFile;
}

void CommandExit() {
  if (forceCreate == kForceExit || SetSaved()) {
    Quit();
    return;
  }
  // The menu dialogue is dropped here, so on Cancel LeavingUnsavedTick has to build it again with
  // InitEditorMenu. On Quit that tick first reloads the set named in lastSet, which discards the
  // unsaved changes.
  dialogue.reset();
  Box("QE",
      "Warning: The current level set has not been saved.  Any changes made since the last save "
      "will be lost.  Are you sure you still wish to exit?",
      "Quit|Cancel", 2, 440);
  menuActive = kLeavingUnsaved;
  MouseRelease();
  FlushAll();
}

}  // namespace

void RunSetCommand(const std::string& command) {
  if (command == "NEWS") {
    CommandCreateSet();
  } else if (command == "LOAD") {
    CommandLoadSet();
  } else if (command == "SAVS") {
    CommandSaveSet();
  } else if (command == "SDET") {
    dialogue.reset();
    CreateSetDetailsDialogue();
    menuActive = kSetDetails;
    MouseRelease();
  } else if (command == "SCRS") {
    dialogue.reset();
    Box("SC", "Are you sure you want to reset the high score table for this level set?",
        "Reset|Cancel", 2, 320);
    menuActive = kResettingScores;
  } else if (command == "NEWL") {
    CommandNewLevel();
  } else if (command == "EDIT") {
    CommandEditLevel();
  } else if (command == "EDITL" || command == "EDITR") {
    NextLevel(command == "EDITL" ? -1 : 1);
    MouseRelease();
  } else if (command == "PLAY") {
    CommandPlayTest();
  } else if (command == "DELL") {
    CommandDeleteLevel();
  } else if (command == "SORT") {
    CommandSortLevels();
  } else if (command == "EXPO") {
    CommandExport();
  } else if (command == "REST") {
    CommandRestore();
  } else if (command == "DELS") {
    CommandDeleteSet();
  } else if (command == "EXIT") {
    CommandExit();
  }
}

int SetMenuCommands() {
  // Every command but the forced ones expects a set; without one the
  // question of what to do comes back.
  if (!levelSet && forceCreate == kForceNone) forceCreate = kForceAsk;
  std::string command = dialogue ? dialogue->Check() : std::string();
  // Keys are read only when no button was pressed, except in a forced mode, which always enters
  // here so that the command it names replaces any click.
  if (command.empty() || forceCreate != kForceNone) {
    std::string key;
    bool asked = false;
    if (KeyHit(platform::KEY_ESCAPE) > 0 || forceCreate == kForceExit) {
      key = "EXIT";
    } else if (KeyHit(platform::KEY_PAGEUP) > 0) {
      NextLevel(-1);
      asked = true;
    } else if (KeyHit(platform::KEY_PAGEDOWN) > 0) {
      NextLevel(1);
      asked = true;
    } else if (KeyHit('C') > 0 || forceCreate == kForceAsk || forceCreate == kForceCreate) {
      key = "NEWS";
    } else if (KeyHit('L') > 0 || forceCreate == kForceLoad) {
      key = "LOAD";
    } else {
      for (const KeyCommand& k : kLetterKeys) {
        if (KeyHit(k.key) > 0) {
          key = k.command;
          break;
        }
      }
    }
    // A page key has already moved the selection, so a click read in the same tick is dropped and
    // no command runs.
    if (asked) command.clear();
    if (!key.empty()) command = key;
    if (!key.empty() || forceCreate != kForceNone) FlushAll();
  }
  if (!command.empty()) RunSetCommand(command);
  return 0;
}

}  // namespace Editor
