/*
 * Runs the chooser for level-set files and swaps levelSet for the one picked.
 * CreateLoadSetDialogue fills the list from TLevelSet::dirList; CheckLoadSetDialogue remembers a
 * pick in selection, and a second pick, "Load" or Enter passes it to TryLoad. A refusal opens a
 * message box over the chooser, which stays open and pending.
 */
#include "ui/load_set_dialogue.h"

#include <memory>
#include <string>

#include "core/game_state.h"
#include "core/number_readers.h"
#include "levels/level_set.h"
#include "media/input_reading.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"

namespace {


int& selection = tempVars[0];

bool Listed(int e) { return e >= 0 && e < static_cast<int>(TLevelSet::dirList.size()); }

// Loads entry e unless it is the current set; true when the dialogue is done.
bool TryLoad(int e) {
  if (!Listed(e)) {
    TDialogueBox::Create("ERR", "Please select a level set to load.", "OK", 1, 256);
    return false;
  }
  const std::string& name = TLevelSet::dirList[size_t(e)];
  if (levelSet && levelSet->filename == name) {
    TDialogueBox::Create("ERR",
                         "This level set is loaded already.  Please choose another or cancel.",
                         "Back", 1, 320);
    return false;
  }
  // The current set goes only once the new one has loaded.
  std::shared_ptr<TLevelSet> loaded = TLevelSet::Load(name);
  if (!loaded) {
    TDialogueBox::Create("ERR",
                         "The level set could not be loaded.  The set loaded before is still in "
                         "use.",
                         "OK", 1, 320);
    return false;
  }
  // Kill has to reach the old set while levelSet still points to it.
  if (levelSet) levelSet->Kill();
  levelSet = loaded;
  return true;
}

}  // namespace

void CreateLoadSetDialogue() {
  selection = -1;
  dialogue = TDialogue::Create(480, 346, 1);
  dialogue->AddGadget("LST", ListBox, 24, 24, 432, 248, 0, "", 0, TLevelSet::dirList);
  dialogue->AddGadget("OK", Button, 132, 298, 96, 24, 0, "Load", 0, {});
  dialogue->AddGadget("X", Button, 252, 298, 96, 24, 0, "Cancel", 0, {});
}

int CheckLoadSetDialogue() {
  if (!dialogue) return kLoadSetPending;
  // An inactive dialogue here has a message box over it. The tick goes to that box, and any answer
  // closes it, which makes the chooser active again for the next tick.
  if (dialogue->active == 0) {
    if (dialogueBox && !dialogueBox->Check().empty()) dialogueBox->Close();
    return kLoadSetPending;
  }
  std::string answer = dialogue->Check();
  int picked = -1;
  std::string zone;
  // "LSTL*4" becomes "LSTL" with picked 4; an answer without a "*" stays as it is and picked
  // remains -1.
  if (SplitListPick(answer, zone, picked)) answer = zone;

  int result = kLoadSetPending;
  if (answer.empty()) answer = KeyAnswer("OK", "X");
  if (answer == "LSTL") {
    // The first pick of an entry selects it, and picking the same entry again loads it, however
    // much later.
    if (picked == selection) {
      if (TryLoad(picked)) result = kLoadSetLoaded;
    } else {
      selection = picked;
    }
  } else if (answer == "OK") {
    if (selection < 0) {
      TDialogueBox::Create("ERR", "Please select a level set to load.", "OK", 1, 256);
    } else if (TryLoad(selection)) {
      result = kLoadSetLoaded;
    }
  } else if (answer == "X") {
    result = kLoadSetCancelled;
  }
  if (result == kLoadSetPending) return result;

  dialogue.reset();
  // In the editor gameState is left alone and no menu is opened, so the editor simply carries on.
  if (gameState != GS_EDITOR) {
    menu = TMenu::Create(MENU_EXTRAS, 8, 8, -1, -1);
    gameState = GS_EXTRAS;
  }
  MouseRelease();
  return result;
}
