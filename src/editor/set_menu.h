// The editor's level-set menu: the menu itself, the edit rule that decides
// which levels the profile may change, and leaving the editor. Its commands
// are in set_commands.h.
#pragma once
#include <string>

#include "levels/level_set.h"

namespace Editor {

// Per level index: the version the profile completed when it equals the
// level's current version, else 0.
extern int levelVersions[kSetMaxLevels];
// The number of levels the profile may edit; all of them when it equals the
// set's numLevels.
extern int editLevels;

// Builds the menu as the dialogue and makes it live.
int InitEditorMenu();
// The "EDIT" button's caption for the selected level.
std::string EditButtonLabel();
// Selects the previous (-1) or next (+1) editable level, wrapping; on the
// edit screen the level is loaded.
int NextLevel(int direction);
// Recomputes levelVersions and editLevels for the current set and profile.
int GetVersions();
// Non-zero when the profile may edit the level at index.
int Editable(int index);
// Records in the profile the levels it may edit, at their current versions.
int StoreVersions();
// True when every level of the current set is editable.
bool AllEditable();
// True when there is no set or it has no unsaved changes.
bool SetSaved();
// Leaves the editor for the extras menu and restarts the demo game behind
// the menus.
int Quit();

}  // namespace Editor
