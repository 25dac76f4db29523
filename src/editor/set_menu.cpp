/*
 * Builds the level-set menu and keeps the rule for which levels the profile may change.
 * GetVersions compares the versions the profile has played with those in the set and fills
 * levelVersions and editLevels. AllEditable, Editable, NextLevel and StoreVersions draw on these
 * values, so GetVersions has to run again before the menu works on a different set. InitEditorMenu
 * leaves the menu live, and Quit hands over to the extras menu.
 */
#include "editor/set_menu.h"

#include <algorithm>
#include <memory>

#include "core/game_state.h"
#include "editor/editor_state.h"
#include "editor/painting.h"
#include "game/game_flow.h"
#include "game/game_screens.h"
#include "levels/profile.h"
#include "media/input_reading.h"
#include "media/panels.h"
#include "media/sound_loader.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"

namespace Editor {

int levelVersions[kSetMaxLevels] = {};
int editLevels = 0;

namespace {

struct MenuEntry {
  const char* id;
  const char* label;
};

// The menu's buttons: nine for the set, then four for its levels.
constexpr MenuEntry kMenuTable[13] = {
    {"NEWS", "Create new level set"}, {"LOAD", "Load level set"},
    {"SAVS", "Save level set"},       {"SDET", "View/edit set details"},
    {"SORT", "Sort levels"},          {"SCRS", "Reset high scores"},
    {"EXPO", "Export to User folder"}, {"REST", "Restore set to default"},
    {"DELS", "Delete level set"},     {"NEWL", "Create new level"},
    {"EDIT", "Edit level"},           {"PLAY", "Play test level"},
    {"DELL", "Delete level"},
};

}  // namespace

// No set gives false, while an empty set gives true, 0 against 0.
bool AllEditable() { return levelSet && editLevels == levelSet->numLevels; }

bool SetSaved() { return !levelSet || levelSet->saved == 1; }

std::string EditButtonLabel() {
  if (currentEditLevel < 0) return "Edit level";
  return "Edit level " + std::to_string(currentEditLevel + 1);
}

int InitEditorMenu() {
  auto d = TDialogue::Create(576, 392, 1);
  dialogue = d;
  d->AddLabel("Level Set Menu", 288, 16, 0, -1);
  for (int i = 0; i < 9; ++i) {
    const int x = i < 5 ? 24 : 296;
    const int y = 56 + 32 * (i < 5 ? i : i - 5);
    d->AddGadget(kMenuTable[i].id, Button, x, y, 256, 24, 0, kMenuTable[i].label, 0, {});
  }
  d->AddLabel("Level Menu", 288, 224, 0, -1);
  for (int i = 9; i < 13; ++i) {
    const int x = i < 11 ? 24 : 296;
    // Entries 9 to 12 fill two columns of two: NEWL and EDIT at y 264 and 296 on the left, PLAY
    // and DELL beside them.
    const int y = 264 + 32 * ((i - 9) % 2);
    const std::string id = kMenuTable[i].id;
    if (id == "EDIT") {
      d->AddGadget("EDITL", Button, x, y, 24, 24, 0, "|L", 0, {});
      d->AddGadget("EDIT", Button, x + 32, y, 192, 24, 0, EditButtonLabel(), 0, {});
      d->AddGadget("EDITR", Button, x + 232, y, 24, 24, 0, "|R", 0, {});
    } else {
      d->AddGadget(id, Button, x, y, 256, 24, 0, kMenuTable[i].label, 0, {});
    }
  }
  d->AddGadget("EXIT", Button, 160, 344, 256, 24, 0, "Exit level editor", 0, {});
  editorState = kSetMenu;
  menuActive = kLive;
  MouseRelease();
  FlushAll();
  return 0;
}

int NextLevel(int direction) {
  // The saved tested here is the editor's own variable, not levelSet->saved, which SetSaved reads.
  if (!levelSet || saved != 1 || levelSet->numLevels < 1 || !AllEditable()) return 0;
  const int n = levelSet->numLevels;
  int index = currentEditLevel;
  int stop = currentEditLevel;
  // With nothing selected, index starts one step before the first candidate: going forward -1
  // becomes 0, and going back 0 becomes -1 and wraps to n - 1.
  if (currentEditLevel < 0) {
    if (direction > 0) {
      index = -1;
      stop = n - 1;
    } else {
      index = 0;
      stop = 0;
    }
  }
  // Bounded: every index is visited at most once before the stop index.
  for (int step = 0; step <= n; ++step) {
    index += direction;
    if (index >= n) index = 0;
    if (index < 0) index = n - 1;
    if (Editable(index) || index == stop) break;
  }
  if (!Editable(index)) return 0;
  currentEditLevel = index;
  if (editorState == kSetMenu) {
    if (dialogue) dialogue->Update("EDIT", 0, EditButtonLabel(), {});
  } else {
    GetLevel();
  }
  return 0;
}

int GetVersions() {
  for (int& v : levelVersions) v = 0;
  editLevels = 0;
  if (!levelSet || !profile) return 0;
  const int n = std::min(levelSet->numLevels, kSetMaxLevels);
  std::shared_ptr<TProfileSet> record = profile->FindSet();
  if (record) {
    for (int i = 0; i < n && size_t(i) < levelSet->levels.size(); ++i) {
      const int v = record->played[size_t(i)];
      // The played version has to equal the current one: a record of 2100 against a level now at
      // 2101 leaves the entry at 0.
      if (v > 0 && levelSet->levels[size_t(i)] && v == levelSet->levels[size_t(i)]->version) {
        levelVersions[i] = v;
        ++editLevels;
      }
    }
  }
  // A profile with dev set may edit every level, but levelVersions still holds only the matches
  // found above. Editable therefore falls back on dev, and StoreVersions skips the entries left at
  // 0.
  if (profile->dev != 0) editLevels = levelSet->numLevels;
  return 0;
}

int Editable(int index) {
  if (index < 0 || index >= kSetMaxLevels) return 0;
  if (levelVersions[index] > 0) return 1;
  return profile ? profile->dev : 0;
}

// SaveSet calls this only after the set was written, and saves the profile afterwards.
int StoreVersions() {
  if (!levelSet || !profile) return 0;
  const int n = std::min(levelSet->numLevels, kSetMaxLevels);
  for (int i = 0; i < n; ++i) {
    if (levelVersions[i] != 0) profile->AddLevel(i);
  }
  return 0;
}

int Quit() {
  dialogue.reset();
  editorActive = 0;
  // The name is taken from levelSet at this point, so LeavingUnsavedTick has to put the stored set
  // back before it calls Quit.
  lastSet = levelSet ? levelSet->filename : "";
  menu = TMenu::Create(MENU_EXTRAS, 8, 8, -1, -1);
  gameState = GS_EXTRAS;
  if (musicLoaded == 0) DrawLoadingMessage(1);
  InitMenuGame();
  ShowPointer();
  return 0;
}

}  // namespace Editor
