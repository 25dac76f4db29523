#include "ui/profile_dialogue.h"

#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/paths.h"
#include "levels/profile.h"
#include "media/input_reading.h"
#include "platform/input.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/input_box.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"

namespace {

constexpr int kNameChars = 15;

int& selection = tempVars[0];

const char kExists[] = "A profile with that name already exists.  Please enter a different name.";
const char kUnusable[] = "That name cannot be used for a profile.  Please enter a different name.";

void Error(const std::string& text) { TDialogueBox::Create("ERR", text, "OK", 1, 320); }

// The selected name in a fresh name list; false while nothing (that is
// still there) is selected.
bool Selected(std::string& name) {
  const std::vector<std::string> names = TProfile::ObtainNameList();
  if (selection < 0 || selection >= static_cast<int>(names.size())) return false;
  name = names[size_t(selection)];
  return true;
}

// The list shows every profile name as it is.
void RefreshList() { dialogue->SetList("LST", TProfile::ObtainNameList()); }

// Nothing selected, and the list marks nothing either.
void ClearSelection() {
  selection = -1;
  dialogue->Update("LST", -1, "", {});
}

// A name that would give no file name of its own: nothing but blanks is
// left of it in a file name (a name of blanks alone shows as nothing).
bool Unusable(const std::string& name) {
  return StripSymbols(name).find_first_not_of(' ') == std::string::npos;
}

// Why a typed name is refused, or "" when it may be taken: in use (letter
// case ignored), or of no use as a file name.
std::string Refusal(const std::string& name) {
  if (TProfile::Present(name)) return kExists;
  if (Unusable(name)) return kUnusable;
  return "";
}

void Close() {
  dialogue.reset();
  menu = TMenu::Create(MENU_START, 8, 8, -1, -1);
  gameState = GS_START_MENU;
  FlushAll();
}

void NameTyped(const std::string& boxId, const std::string& name) {
  // A name the profiles refuse although none has it would share another
  // profile's file: "Bob?" beside "Bob!".
  std::string refusal = Refusal(name);
  if (boxId == "NEW") {
    if (refusal.empty() && TProfile::Load(name) == 0) refusal = kUnusable;
    if (!refusal.empty()) {
      Error(refusal);
      ClearSelection();
      return;
    }
    RefreshList();
    selection = -1;
  } else if (boxId == "EDI") {
    std::string old;
    if (!Selected(old)) return;  // the selection went meanwhile
    if (refusal.empty() && TProfile::Rename(old, name) == 0) refusal = kUnusable;
    if (!refusal.empty()) {
      Error(refusal);  // the list and the selection stay as they were
      return;
    }
    RefreshList();
    selection = -1;
  }
}

void BoxAnswered() {
  if (dialogueBox) {
    const std::string answer = dialogueBox->Check();
    if (answer.empty()) return;
    std::string name;
    if (dialogueBox->id == "DEL" && (answer == "BUT1" || answer == "OK") && Selected(name)) {
      TProfile::Kill(name);
      RefreshList();
      selection = -1;
    }
    dialogueBox->Close();
  } else if (inputBox) {
    const std::string answer = inputBox->Check();
    if (answer.empty()) return;
    const std::string boxId = inputBox->id;
    inputBox->Close();
    if (answer != kInputCancelled) NameTyped(boxId, answer);
  }
}

}  // namespace

void CreateProfileDialogue() {
  selection = -1;
  const std::vector<std::string> names = TProfile::ObtainNameList();
  dialogue = TDialogue::Create(400, 272, 1);
  menuActive = 0;
  dialogue->AddGadget("SEL", Button, 280, 24, 96, 24, 0, "Load", 0, {});
  dialogue->AddGadget("NEW", Button, 280, 84, 96, 24, 0, "Create", 0, {});
  dialogue->AddGadget("EDI", Button, 280, 124, 96, 24, 0, "Rename", 0, {});
  dialogue->AddGadget("DEL", Button, 280, 164, 96, 24, 0, "Delete", 0, {});
  dialogue->AddGadget("OK", Button, 280, 224, 96, 24, 0, "Done", 0, {});
  dialogue->AddGadget("LST", ListBox, 24, 24, 240, 224, 0, "", 0, names);
}

int CheckProfileDialogue() {
  if (!dialogue) return 0;
  std::string answer = dialogue->Check();
  if (dialogue->active == 0) {
    BoxAnswered();
    return 0;
  }
  if (answer.empty()) {
    if (KeyHit(platform::KEY_ESCAPE) > 0) Close();
    return 0;
  }
  int picked = -1;
  std::string zone;
  if (SplitListPick(answer, zone, picked)) answer = zone;
  const bool any = TProfile::count > 0 && !TProfile::ObtainNameList().empty();
  std::string name;
  if (answer == "LSTL") {
    if (picked == selection) {
      if (Selected(name)) {
        TProfile::Load(name);
        MouseRelease();
      }
    } else {
      selection = picked;
    }
  } else if (answer == "SEL") {
    if (!Selected(name)) {
      Error(any ? "Please select the profile you want to load."
                : "There are no profiles available to load.  Please create a new one.");
    } else {
      TProfile::Load(name);
      MouseRelease();
    }
  } else if (answer == "NEW") {
    if (any) {
      TInputBox::Create("NEW", "Please enter the name for your profile", "", kNameChars, "");
    } else {
      TInputBox::Create("NEW", "Please amend the name for your first profile", username, kNameChars,
                        "");
    }
  } else if (answer == "EDI") {
    if (!Selected(name)) {
      Error(any ? "Please select the profile you want to rename."
                : "There are no profiles available to rename.  Please create a new one.");
    } else {
      TInputBox::Create("EDI", "Please enter the new name for the profile", name, kNameChars, "");
    }
  } else if (answer == "DEL") {
    if (!Selected(name)) {
      Error(any ? "Please select the profile you want to delete."
                : "There are no profiles available to delete.");
    } else {
      TDialogueBox::Create("DEL", "Are you sure you want to delete the profile '" + name + "' ?",
                           "Delete|Cancel", 2, 440);
    }
  } else if (answer == "OK") {
    Close();
  }
  return 0;
}
