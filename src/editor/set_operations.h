// The level-set menu's operations behind their questions: loading, saving,
// sorting, resetting scores, exporting, restoring, deleting the set's file,
// deleting a level and leaving with unsaved changes.
#pragma once
#include <string>

namespace Editor {

// Writes the set and shows the result.
int SaveSet();
// Sorts the levels by difficulty, keeping the order of equals and the
// selected level selected.
int SortLevels();
// Removes the level at index from the current set.
int DeleteLevel(int index);
// Deletes the current set's file from the level-set folder; true when no
// file of its name is left there afterwards. Only a regular file is
// removed, never a symbolic link or a folder.
bool DeleteSetFile();
// The export folder as the result message shows it: separators "/",
// ending with one.
std::string ExportPathText(const std::string& path);
// Sub-states of the level-set menu handled here, one tick.
int SetOperationTick();

}  // namespace Editor
