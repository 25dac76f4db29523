#include "editor/set_operations.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/paths.h"
#include "core/settings.h"
#include "editor/editor_state.h"
#include "editor/set_menu.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "levels/user_folders.h"
#include "media/fonts.h"
#include "media/input_reading.h"
#include "platform/files.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/load_set_dialogue.h"

namespace Editor {

namespace {

bool Confirms(const std::string& answer) { return answer == "BUT1" || answer == "OK"; }

// A result box with its one "OK" button, as wide as its text needs.
void ResultBox(const std::string& id, const std::string& text, int maxWidth = 0) {
  int width = GetMainFontWidth(text) + 48;
  if (maxWidth > 0) width = std::min(width, maxWidth);
  TDialogueBox::Create(id, text, "OK", 1, width);
}

// Closes the open box and gives the menu back its commands.
void BackToMenu() {
  if (dialogueBox) dialogueBox->Close();
  menuActive = kLive;
}

void UpdateEditLabel() {
  if (dialogue) dialogue->Update("EDIT", 0, EditButtonLabel(), {});
}

// The path of the current set's file in the level-set folder; "" when its
// name is not one plain file name.
std::string SetFilePath() {
  if (!levelSet || !IsSafeSetName(levelSet->filename)) return "";
  return pathLevels + levelSet->filename + ".BVXL";
}

void LoadingSetTick() {
  if (dialogueBox) {
    const std::string answer = dialogueBox->Check();
    if (answer.empty()) return;
    const std::string id = dialogueBox->id;
    dialogueBox->Close();
    if (id == "LS") {
      if (Confirms(answer)) {
        dialogue.reset();
        CreateLoadSetDialogue();
      } else {
        menuActive = kLive;
      }
    } else {
      // A refusal of the loading dialogue (nothing chosen, the set in use,
      // a set that would not load): the choice starts again.
      CreateLoadSetDialogue();
    }
    return;
  }
  const int result = CheckLoadSetDialogue();
  if (result == kLoadSetLoaded) {
    forceCreate = levelSet ? kForceNone : kForceAsk;
    currentEditLevel = -1;
    GetVersions();
    InitEditorMenu();
  } else if (result == kLoadSetCancelled) {
    if (forceCreate != kForceNone) forceCreate = kForceAsk;
    InitEditorMenu();
  }
}

void SavingSetTick() {
  if (!dialogueBox) return;
  const std::string answer = dialogueBox->Check();
  if (answer.empty()) return;
  if (dialogueBox->id == "CS" && Confirms(answer)) {
    SaveSet();
  } else {
    BackToMenu();
  }
}

// The states whose question, confirmed, runs an operation that ends in a
// result box; any other answer closes the box.
void ConfirmingTick(const char* question, void (*operation)()) {
  if (!dialogueBox) return;
  const std::string answer = dialogueBox->Check();
  if (answer.empty()) return;
  if (dialogueBox->id == question && Confirms(answer)) {
    operation();
  } else {
    BackToMenu();
  }
}

void SortOperation() {
  SortLevels();
  dialogueBox->Close();
  ResultBox("OK", "Levels have now been sorted.");
}

void ExportOperation() {
  const int exported = ExportLevel();
  dialogueBox->Close();
  if (exported) {
    ResultBox("OK", "Level set has been exported to '" + ExportPathText(pathExport) + "'.",
              scrWidth / 2);
  } else {
    ResultBox("OK", "Exporting level set failed.");
  }
}

void RestoreOperation() {
  dialogueBox->Close();
  const std::string name = levelSet ? levelSet->filename : "";
  if (!RestoreBackup(name)) {
    // The copy failed and the player's file is as it was: so is the set.
    ResultBox("DO", "Restoring level set failed.");
    return;
  }
  levelSet = TLevelSet::Load(name);
  currentEditLevel = -1;
  UpdateEditLabel();
  if (levelSet) {
    GetVersions();
    ResultBox("DO", "The level set has now been restored.");
  } else {
    // The restored file would not read back: the editor asks what to do.
    GetVersions();
    forceCreate = kForceAsk;
    ResultBox("DO", "Restoring level set failed.");
  }
}

void DeleteSetOperation() {
  dialogueBox->Close();
  const std::string path = SetFilePath();
  const bool wasThere = !path.empty() && platform::PathExists(path);
  std::string text;
  if (!wasThere) {
    // Nothing to delete: saving writes the set, as the text says.
    if (levelSet) levelSet->saved = 0;
    text =
        "The current level set has no file on the disk.  It is held in memory only and can be "
        "written to disk by saving the file.";
  } else if (DeleteSetFile()) {
    TLevelSet::Init();
    // The set no longer matches a file: saving writes it back.
    if (levelSet) levelSet->saved = 0;
    text =
        "The current level set has been deleted from disk.  Please note that the file is still "
        "held in memory so can be restored to disk by saving the file.";
  } else {
    text =
        "There was an error while trying to delete the file, so it is still present on the disk.";
  }
  TDialogueBox::Create("ER", text, "OK", 1, 440);
}

void DeleteLevelOperation() {
  DeleteLevel(currentEditLevel);
  dialogueBox->Close();
  ResultBox("OK", "Level has been deleted.");
}

void ResettingScoresTick() {
  if (!dialogueBox) return;
  const std::string answer = dialogueBox->Check();
  if (answer.empty()) return;
  if (Confirms(answer) && levelSet) {
    levelSet->ResetScores();
    levelSet->saved = 0;
  }
  dialogueBox->Close();
  InitEditorMenu();
}

void LeavingUnsavedTick() {
  if (!dialogueBox) return;
  const std::string answer = dialogueBox->Check();
  if (answer.empty()) return;
  dialogueBox->Close();
  if (!Confirms(answer)) {
    InitEditorMenu();
    return;
  }
  // Back to the set that was current on entry, as stored; "" is no set.
  levelSet = lastSet.empty() ? nullptr : TLevelSet::Load(lastSet);
  lastSet.clear();
  currentEditLevel = -1;
  Quit();
}

void RefusalTick() {
  if (!dialogueBox) return;
  if (!dialogueBox->Check().empty()) BackToMenu();
}

}  // namespace

int SaveSet() {
  if (dialogueBox) dialogueBox->Close();
  std::string text = "An error occurred while saving the file";
  if (levelSet && levelSet->Save(1) == 1) {
    StoreVersions();
    TProfile::Save();
    TLevelSet::Init();
    text = "Level set saved.";
  }
  ResultBox("SD", text);
  return 0;
}

int SortLevels() {
  if (!levelSet || levelSet->numLevels < 2) return 0;
  auto& levels = levelSet->levels;
  const int n = std::min(levelSet->numLevels, int(levels.size()));
  std::shared_ptr<TLevel> selected;
  if (currentEditLevel >= 0 && currentEditLevel < n) selected = levels[size_t(currentEditLevel)];
  // Stable bubble passes; the editable markers travel with their levels.
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 0; i + 1 < n; ++i) {
      if (levels[size_t(i + 1)]->difficulty < levels[size_t(i)]->difficulty) {
        std::swap(levels[size_t(i)], levels[size_t(i + 1)]);
        if (i + 1 < kSetMaxLevels) std::swap(levelVersions[i], levelVersions[i + 1]);
        swapped = true;
      }
    }
  }
  if (selected) {
    for (int i = 0; i < n; ++i) {
      if (levels[size_t(i)] == selected) {
        currentEditLevel = i;
        break;
      }
    }
    UpdateEditLabel();
  }
  levelSet->saved = 0;
  return 0;
}

int DeleteLevel(int index) {
  if (!levelSet || index < 0 || index >= levelSet->numLevels ||
      size_t(index) >= levelSet->levels.size()) {
    return 0;
  }
  levelSet->levels.erase(levelSet->levels.begin() + index);
  levelSet->numLevels -= 1;
  // The editable markers of the later levels move up with them.
  for (int i = index; i + 1 < kSetMaxLevels; ++i) levelVersions[i] = levelVersions[i + 1];
  levelVersions[kSetMaxLevels - 1] = 0;
  if (levelSet->numLevels == 0) {
    currentEditLevel = -1;
  } else if (currentEditLevel >= levelSet->numLevels) {
    currentEditLevel -= 1;
  }
  UpdateEditLabel();
  levelSet->saved = 0;
  editLevels -= 1;
  return 0;
}

bool DeleteSetFile() {
  const std::string path = SetFilePath();
  if (path.empty()) return false;
  platform::DeleteRegularFile(path);
  return !platform::PathExists(path);
}

std::string ExportPathText(const std::string& path) {
  if (path.empty() || path.back() == '/') return path;
  return path + "/";
}

int SetOperationTick() {
  switch (menuActive) {
    case kLoadingSet: LoadingSetTick(); break;
    case kSavingSet: SavingSetTick(); break;
    case kSortingLevels: ConfirmingTick("SO", SortOperation); break;
    case kResettingScores: ResettingScoresTick(); break;
    case kExportingSet: ConfirmingTick("EX", ExportOperation); break;
    case kRestoringSet: ConfirmingTick("RE", RestoreOperation); break;
    case kDeletingSetFile: ConfirmingTick("DS", DeleteSetOperation); break;
    case kDeletingLevel: ConfirmingTick("DE", DeleteLevelOperation); break;
    case kLeavingUnsaved: LeavingUnsavedTick(); break;
    case kNewLevelRefused:
    case kPlayTesting:
    case kEditRefused: RefusalTick(); break;
    default: break;
  }
  return 0;
}

}  // namespace Editor
