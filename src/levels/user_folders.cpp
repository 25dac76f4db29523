#include "levels/user_folders.h"

std::string pathExport;

void CreateFileSystem() {}
void CopyLevelFiles() {}
bool ImportLevelSet(const std::string&) { return false; }
int BackupExists(const std::string&) { return 0; }
bool RestoreBackup(const std::string&) { return false; }
void CreateExportFolder() {}
int ExportFilePresent() { return 0; }
int ExportLevel() { return 0; }
