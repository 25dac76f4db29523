/*
 * Sets up the folders the game keeps its level sets and profiles in, and moves whole set files
 * between the backup, level and export folders. CreateFileSystem settles pathLevels and
 * pathProfiles, so it has to run before the functions that join file names to them. Names are
 * checked with IsSafeSetName before they become part of a path. The export folder is settled
 * later, on first use.
 */
#include "levels/user_folders.h"

#include "levels/level_set.h"
#include "platform/files.h"
#include "core/debug_log.h"
#include "core/paths.h"

std::string pathExport;

namespace {

// Makes sure a folder called name stands in parent; true when it does.
// A new folder is requested with mode 0777 and the umask applies; an
// existing one is used as it is.
bool EnsureFolder(const std::string& parent, const std::string& name) {
  // Plain joining, so parent must already end in a slash.
  const std::string path = parent + name;
  if (platform::FileType(path) == platform::kFileNone) platform::CreateDir(path, 0777);
  // Asking again covers both a failed creation and a plain file of that name: either gives false.
  return platform::FileType(path) == platform::kFileDir;
}

bool IsSetFile(const std::string& entry) {
  return platform::ExtractExt(entry) == "BVXL" && IsSafeSetName(platform::StripAll(entry));
}

}  // namespace

void CreateFileSystem() {
  LogLine("Creating/checking game file system...");
  for (const char* name : {"KTR Software", "Brimvale XL"}) {
    // Each success extends pathCommonData, so the second folder lands inside the first. A second
    // call would nest the pair again.
    if (EnsureFolder(pathCommonData, name)) pathCommonData += std::string(name) + "/";
  }
  // Without its own folder, the kind of file shares pathCommonData.
  pathLevels = EnsureFolder(pathCommonData, "Levels") ? pathCommonData + "Levels/" : pathCommonData;
  pathProfiles = EnsureFolder(pathCommonData, "Profiles") ? pathCommonData + "Profiles/" : pathCommonData;
  LogLine("  Done");
}

void CopyLevelFiles() {
  LogLine("Copying back-up level file(s)...");
  auto entries = platform::ListDir(pathLevelsBackup);
  if (!entries) return;
  for (const std::string& entry : *entries) {
    if (!IsSetFile(entry)) continue;
    const std::string from = pathLevelsBackup + entry;
    if (platform::FileType(from) != platform::kFileFile) continue;
    const std::string quoted = "  \"" + entry + "\"";
    // Anything of that name, even a folder, blocks the copy, so a set already in place is kept.
    if (platform::FileType(pathLevels + entry) != platform::kFileNone) {
      LogLine(quoted + " not copied, already present");
    } else if (platform::CopyFileAtomic(from, pathLevels + entry, 0666)) {
      LogLine(quoted + " copied");
    } else {
      LogLine(quoted + " not copied, copy failed");
    }
  }
}

bool ImportLevelSet(const std::string& path) {
  const std::string entry = platform::StripDir(path);
  if (!IsSetFile(entry)) return false;
  if (platform::FileType(pathLevels + entry) != platform::kFileNone) return false;
  if (platform::FileType(path) != platform::kFileFile) return false;
  // Read once, no further than the largest set the format holds, and
  // checked before anything is written: a file the reader refuses would
  // stay in the folder for good, listed among the sets.
  const auto bank = platform::LoadBank(path, kSetMaxFileBytes);
  if (!bank || !TLevelSet::FromBytes(*bank, platform::StripAll(entry))) return false;
  // Writes the very bytes that were checked instead of reading path again.
  const std::string bytes(reinterpret_cast<const char*>(bank->Data()), bank->Size());
  return platform::WriteFileAtomic(pathLevels + entry, bytes, 0666);
}

int BackupExists(const std::string& name) {
  if (!IsSafeSetName(name)) return 0;
  return platform::FileType(pathLevelsBackup + name + ".BVXL") == platform::kFileFile ? 1 : 0;
}

bool RestoreBackup(const std::string& name) {
  // Also checks the name. Unlike CopyLevelFiles, a set already in pathLevels does not stop the
  // copy.
  if (!BackupExists(name)) return false;
  return platform::CopyFileAtomic(pathLevelsBackup + name + ".BVXL", pathLevels + name + ".BVXL", 0666);
}

void CreateExportFolder() {
  // Stays the export folder when the subfolder cannot be made.
  pathExport = pathUserData;
  if (EnsureFolder(pathUserData, "Brimvale XL")) pathExport = pathUserData + "Brimvale XL/";
}

int ExportFilePresent() {
  if (!levelSet || !IsSafeSetName(levelSet->filename)) return 0;
  if (pathExport.empty()) CreateExportFolder();
  // Gives the file type code, not a plain 0 or 1.
  return platform::FileType(pathExport + levelSet->filename + ".BVXL");
}

int ExportLevel() {
  if (!levelSet || !IsSafeSetName(levelSet->filename)) return 0;
  if (pathExport.empty()) CreateExportFolder();
  const std::string file = levelSet->filename + ".BVXL";
  // Copies the file on disk, not the set in memory.
  return platform::CopyFileAtomic(pathLevels + file, pathExport + file, 0666) ? 1 : 0;
}
