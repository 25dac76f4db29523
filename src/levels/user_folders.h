// The user's folders: the user-data, level-set and profile folders, the
// copies of the supplied sets, the launch import, restoring a supplied set
// and exporting the current set.
#pragma once
#include <string>

extern std::string pathExport;  // "" until the first export of a run

// Settles pathCommonData, pathLevels and pathProfiles (a folder that cannot
// be had falls back to its parent).
void CreateFileSystem();
// Copies every supplied set that the user's level-set folder lacks.
void CopyLevelFiles();
// Copies a level-set file handed over at launch into the level-set folder
// unless a file of that name is there; true when a copy was made. A file
// the set reader refuses, or larger than the largest set, is not copied.
bool ImportLevelSet(const std::string& path);
int BackupExists(const std::string& name);
// Replaces the user's copy by the supplied one; false (old file kept) on failure.
bool RestoreBackup(const std::string& name);
void CreateExportFolder();
int ExportFilePresent();  // 0 nothing, 1 a file, 2 a folder at the export path
int ExportLevel();        // 1 when the copy was written
