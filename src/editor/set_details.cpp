/*
 * Runs the dialogue that creates a level set and the one that shows or changes the current set's
 * title and creators. Editable values are buttons: pressing one opens an input box, and its answer
 * goes to the value and the button's caption. Each tick serves the dialogue while its active flag
 * is 1, and otherwise the box in front of it. The create dialogue gathers text in setFilename,
 * setTitle and setCreators and makes the set on OK, while the details dialogue writes to levelSet
 * straight away.
 */
#include "editor/set_details.h"

#include <memory>

#include "core/paths.h"
#include "editor/editor_state.h"
#include "editor/set_menu.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "media/fonts.h"
#include "media/input_reading.h"
#include "platform/files.h"
#include "platform/input.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/input_box.h"

namespace Editor {

std::string setFilename, setTitle, setCreators;
// There is no dot or slash among them, so a name made of these characters can hold neither an
// extension nor a folder.
const char* const kFilenameChars =
    "abcdefghijklmnopqrstuvwyxzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 &()_-";

namespace {


const char* const kFilenamePrompt = "Please enter a filename for the level set:";
const char* const kTitlePrompt = "Please enter the title for this level set:";
const char* const kCreatorPrompt = "Please enter the name(s) of the creator(s):";

bool Confirms(const std::string& answer) { return answer == "BUT1" || answer == "OK"; }

// The width of a value field and of the two dialogues.
int FieldWidth() { return 25 * GetMainFontWidth("w") + 48; }
// Leaves room for a field that starts at x = 144 and ends 24 short of the edge: 144 + 48 + 24 =
// 216. If FieldWidth or the field position changes, this sum must follow.
int DialogueWidth() { return 25 * GetMainFontWidth("w") + 216; }

// Strips blanks only, no other white space. For "  a b " first is 2 and last is 4, so three
// characters are kept, "a b".
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The answer of the open dialogue this tick, with the keys standing in for
// its buttons when nothing was pressed.
std::string DialogueAnswer(const std::string& enter, const std::string& escape) {
  std::string answer = dialogue ? dialogue->Check() : std::string();
  if (answer.empty()) answer = KeyAnswer(enter, escape);
  return answer;
}

void BackToMenu() {
  dialogue.reset();
  InitEditorMenu();
}

}  // namespace

std::string SafeSetFilename(const std::string& text) {
  std::string kept;
  const std::string allowed = kFilenameChars;
  for (char c : text) {
    if (allowed.find(c) != std::string::npos) kept.push_back(c);
  }
  kept = Trimmed(kept);
  // The cut can leave a blank at the new end, hence the second trim. In a default name "Levels by
  // " takes 10 of the 29 characters, so 19 remain for the profile name.
  if (kept.size() > size_t(kSetTextChars)) kept = Trimmed(kept.substr(0, size_t(kSetTextChars)));
  if (kept.empty() || kept[0] == '.') return "";
  return kept;
}

std::string DefaultSetFilename(const std::string& profileName) {
  // "Levels by" itself always survives the filter.
  return SafeSetFilename("Levels by " + profileName);
}

// Puts the working values back to the profile's defaults on each call, so text typed into an
// earlier create dialogue is lost. The gadget ids are the answers CreatingSetTick tests for.
int CreateCreateSetDialogue() {
  const std::string name = profile ? profile->name : "";
  setFilename = DefaultSetFilename(name);
  setTitle = name + "'s levels";
  setCreators = name;

  const int D = DialogueWidth(), V = FieldWidth();
  auto d = TDialogue::Create(D, 248, 1);
  dialogue = d;
  d->AddLabel("Create New Level Set", D / 2, 24, 0, -1);
  d->AddLabel("Filename:", 24, 72, -1, -1);
  d->AddGadget("FIL", Button, 144, 72, V, 24, 0, setFilename, 0, {});
  d->AddLabel("Set title:", 24, 112, -1, -1);
  d->AddGadget("TIT", Button, 144, 112, V, 24, 0, setTitle, 0, {});
  d->AddLabel("Creator(s):", 24, 152, -1, -1);
  d->AddGadget("CRE", Button, 144, 152, V, 24, 0, setCreators, 0, {});
  d->AddGadget("OK", Button, D / 2 - 112, 200, 96, 24, 0, "Create", 0, {});
  d->AddGadget("X", Button, D / 2 + 8, 200, 96, 24, 0, "Cancel", 0, {});
  MouseRelease();
  FlushAll();
  return 0;
}

int CreateSetDetailsDialogue() {
  const std::string title = levelSet ? levelSet->title : "";
  const std::string creator = levelSet ? levelSet->creator : "";
  const int D = DialogueWidth(), V = FieldWidth();
  auto d = TDialogue::Create(D, 208, 1);
  dialogue = d;
  d->AddLabel("View/edit Level Set Details", D / 2, 24, 0, -1);
  d->AddLabel("Set title:", 24, 72, -1, -1);
  d->AddLabel("Creator(s):", 24, 112, -1, -1);
  // An empty set is editable by everyone.
  if (!levelSet || AllEditable()) {
    d->AddGadget("TIT", Button, 144, 72, V, 24, 0, title, 0, {});
    d->AddGadget("CRE", Button, 144, 112, V, 24, 0, creator, 0, {});
  } else {
    // Labels are added without an id, so SetDetailsTick gets no TIT or CRE answer and the text can
    // only be read.
    d->AddLabel(title, 144, 72, -1, -1);
    d->AddLabel(creator, 144, 112, -1, -1);
  }
  d->AddGadget("OK", Button, D / 2 - 48, 160, 96, 24, 0, "Done", 0, {});
  MouseRelease();
  FlushAll();
  return 0;
}

// Changes memory only; this writes no file. levelSet is replaced before GetVersions, which reads
// it and arrives at 0 editable levels for 0 levels. That makes AllEditable true, so levels can be
// added.
int CreateSet(const std::string& filename, const std::string& title, const std::string& creator) {
  auto set = std::make_shared<TLevelSet>();
  set->filename = filename;
  set->title = title;
  set->creator = creator;
  set->numLevels = 0;
  set->ResetScores();
  set->saved = 0;
  levelSet = set;
  currentEditLevel = -1;
  GetVersions();
  return 0;
}

int CreatingSetTick() {
  if (dialogue && dialogue->active == 1) {
    const std::string answer = DialogueAnswer("OK", "X");
    if (answer == "FIL") {
      TInputBox::Create("F", kFilenamePrompt, setFilename, kSetTextChars, kFilenameChars);
      MouseRelease();
    } else if (answer == "TIT") {
      TInputBox::Create("T", kTitlePrompt, setTitle, kSetTextChars, "");
      MouseRelease();
    } else if (answer == "CRE") {
      TInputBox::Create("C", kCreatorPrompt, setCreators, kSetTextChars, "");
      MouseRelease();
    } else if (answer == "X") {
      // With a current set and no forced mode, the working values return to those of the set.
      // Otherwise kForceAsk makes the menu put the FC question again on its next live tick.
      if (forceCreate == kForceNone && levelSet) {
        setFilename = levelSet->filename;
        setTitle = levelSet->title;
        setCreators = levelSet->creator;
      } else {
        forceCreate = kForceAsk;
      }
      BackToMenu();
    } else if (answer == "OK") {
      // The name was typed through the file-name alphabet or is the
      // filtered default; anything else is never joined to the folder.
      if (IsSafeSetName(setFilename) &&
          platform::FileType(pathLevels + setFilename + ".BVXL") == platform::kFileNone) {
        CreateSet(setFilename, setTitle, setCreators);
        BackToMenu();
        // If this stayed at kForceCreate, the next live menu tick would issue NEWS and open the
        // create dialogue again.
        forceCreate = kForceNone;
      } else {
        TDialogueBox::Create("FE",
                             "A level set with this filename already exists.  You will need to "
                             "change the filename before the set can be created.",
                             "Back", 1, 440);
      }
    }
    return 0;
  }
  if (inputBox) {
    const std::string answer = inputBox->Check();
    if (answer.empty()) return 0;
    if (answer != kInputCancelled) {
      const std::string& id = inputBox->id;
      if (id == "F") {
        setFilename = answer;
        if (dialogue) dialogue->Update("FIL", 0, answer, {});
      } else if (id == "T") {
        setTitle = answer;
        if (dialogue) dialogue->Update("TIT", 0, answer, {});
      } else if (id == "C") {
        setCreators = answer;
        if (dialogue) dialogue->Update("CRE", 0, answer, {});
      }
    }
    inputBox->Close();
    // The first branch works only while active is 1, so the dialogue needs this to answer again,
    // after a cancelled input as well.
    if (dialogue) dialogue->active = 1;
    FlushAll();
    return 0;
  }
  if (!dialogueBox) return 0;
  const std::string answer = dialogueBox->Check();
  if (answer.empty()) return 0;
  // Copied because the box is closed before the id is tested.
  const std::string id = dialogueBox->id;
  dialogueBox->Close();
  if (id == "CS") {
    if (Confirms(answer)) {
      dialogue.reset();
      CreateCreateSetDialogue();
    } else {
      menuActive = kLive;
    }
  } else if (id == "FC") {
    // Only the choice is stored here; the next live tick of SetMenuCommands turns it into NEWS,
    // LOAD or EXIT.
    if (Confirms(answer)) forceCreate = kForceCreate;
    else if (answer == "BUT2") forceCreate = kForceLoad;
    else forceCreate = kForceExit;
    menuActive = kLive;
  }
  return 0;
}

int SetDetailsTick() {
  if (dialogue && dialogue->active == 1) {
    // Enter and Escape both stand for Done: each change is already in the set, so there is nothing
    // left to cancel.
    const std::string answer = DialogueAnswer("OK", "OK");
    if (!levelSet) {
      if (answer == "OK") BackToMenu();
      return 0;
    }
    if (answer == "TIT") {
      setTitle = levelSet->title;
      TInputBox::Create("T", kTitlePrompt, levelSet->title, kSetTextChars, "");
      MouseRelease();
    } else if (answer == "CRE") {
      setCreators = levelSet->creator;
      TInputBox::Create("C", kCreatorPrompt, levelSet->creator, kSetTextChars, "");
      MouseRelease();
    } else if (answer == "OK") {
      BackToMenu();
    }
    return 0;
  }
  if (!inputBox) return 0;
  const std::string answer = inputBox->Check();
  if (answer.empty()) return 0;
  if (answer != kInputCancelled && levelSet) {
    if (inputBox->id == "T") {
      levelSet->title = answer;
      setTitle = answer;
      if (dialogue) dialogue->Update("TIT", 0, answer, {});
    } else if (inputBox->id == "C") {
      levelSet->creator = answer;
      setCreators = answer;
      if (dialogue) dialogue->Update("CRE", 0, answer, {});
    }
    // This also happens when the same text was entered again, but not after a cancelled input.
    levelSet->saved = 0;
  }
  inputBox->Close();
  if (dialogue) dialogue->active = 1;
  FlushAll();
  return 0;
}

}  // namespace Editor
