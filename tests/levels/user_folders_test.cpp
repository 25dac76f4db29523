// The user's folders: creation and fallback, copying the supplied sets,
// import, listing, restore and export.
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/level_set.h"
#include "levels/user_folders.h"
#include "levels_fixture.h"
#include "core/debug_log.h"
#include "core/paths.h"

using levels_test::Exists;
using levels_test::ReadWhole;
using levels_test::TempFolder;
using levels_test::WriteWhole;

namespace {

// Keeps the permission bits and drops the file type. The -1 for a path that cannot be read equals
// no real mode, so a missing file fails a comparison.
int ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Gives each test its own support, documents and supplied-levels folders. SetUp does not assign
// pathLevels or pathProfiles, so a test has to call CreateFileSystem before it uses them, or they
// would still hold an earlier path.
class UserFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The umask belongs to the whole process, so it is fixed here and put back in TearDown. With
    // 022, a folder requested as 0777 comes out as 0755 and a file requested as 0666 as 0644,
    // which are the modes the tests expect.
    oldMask = umask(022);
    pathCommonData = folder.Sub("Support");
    pathUserData = folder.Sub("Documents");
    pathLevelsBackup = folder.Sub("Data/Levels");
    pathExport = "";
    levelSet = nullptr;
  }
  void TearDown() override {
    umask(oldMask);
    levelSet = nullptr;
    pathExport = "";
  }
  // Refreshes the list from the folder and returns a sorted copy, because the order in which a
  // directory is read is not fixed.
  std::vector<std::string> Listed() {
    TLevelSet::Init();
    std::vector<std::string> names = TLevelSet::dirList;
    std::sort(names.begin(), names.end());
    return names;
  }
  TempFolder folder;
  mode_t oldMask = 022;
};

TEST_F(UserFolders, CreatesTheFoldersWithTheUmaskApplied) {
  const std::string support = pathCommonData;
  CreateFileSystem();
  EXPECT_EQ(pathCommonData, support + "KTR Software/Brimvale XL/");
  EXPECT_EQ(pathLevels, pathCommonData + "Levels/");
  EXPECT_EQ(pathProfiles, pathCommonData + "Profiles/");
  for (const std::string& dir : {support + "KTR Software", pathCommonData, pathLevels, pathProfiles}) {
    EXPECT_EQ(ModeOf(dir), 0755) << dir;
  }

  // An existing folder is used as it is, its mode untouched.
  chmod(pathLevels.c_str(), 0700);
  // CreateFileSystem extends pathCommonData in place. Without this reset the second call would
  // start from the finished path and build the same folders again inside it.
  pathCommonData = support;
  CreateFileSystem();
  EXPECT_EQ(pathLevels, support + "KTR Software/Brimvale XL/Levels/");
  EXPECT_EQ(ModeOf(pathLevels), 0700);
}

// Each step of the path falls back on its own. The file "KTR Software" makes the game's folder go
// directly under the support folder, and the file "Levels" makes the sets share the game's folder,
// while Profiles is still created normally.
TEST_F(UserFolders, AFileInTheWayFallsBackToTheParent) {
  const std::string support = pathCommonData;
  WriteWhole(support + "KTR Software", "a file");
  std::filesystem::create_directories(support + "Brimvale XL");
  WriteWhole(support + "Brimvale XL/Levels", "a file");
  CreateFileSystem();
  EXPECT_EQ(pathCommonData, support + "Brimvale XL/");
  EXPECT_EQ(pathLevels, pathCommonData);
  EXPECT_EQ(pathProfiles, pathCommonData + "Profiles/");
  EXPECT_EQ(ReadWhole(support + "KTR Software"), "a file");
}

// Covers a new set, one the player already has, one with its extension in small letters, and a
// subfolder. The first is copied, the second reported and left alone, and the last two are passed
// over without a line in the log.
TEST_F(UserFolders, CopiesSuppliedSetsWithoutOverwriting) {
  CreateFileSystem();
  WriteWhole(pathLevelsBackup + "Alpha.BVXL", "alpha");
  WriteWhole(pathLevelsBackup + "Beta.BVXL", "beta");
  WriteWhole(pathLevelsBackup + "Lower.bvxl", "lower");
  std::filesystem::create_directories(pathLevelsBackup + "Trainers");
  WriteWhole(pathLevels + "Beta.BVXL", "player's beta");

  SetGameRunning();
  CopyLevelFiles();
  // The log is closed before it is read, so that lines still held in a buffer are in the file.
  CloseLogFile();
  const std::string log = ReadWhole(pathCommonData + "DebugLog");
  EXPECT_NE(log.find("Copying back-up level file(s)..."), std::string::npos);
  EXPECT_NE(log.find("  \"Alpha.BVXL\" copied"), std::string::npos);
  EXPECT_NE(log.find("  \"Beta.BVXL\" not copied, already present"), std::string::npos);
  EXPECT_EQ(log.find("Lower"), std::string::npos);
  EXPECT_EQ(log.find("Trainers"), std::string::npos);
  SetGameTerminated();

  EXPECT_EQ(ReadWhole(pathLevels + "Alpha.BVXL"), "alpha");
  EXPECT_EQ(ModeOf(pathLevels + "Alpha.BVXL"), 0644);
  EXPECT_EQ(ReadWhole(pathLevels + "Beta.BVXL"), "player's beta");
  EXPECT_FALSE(Exists(pathLevels + "Lower.bvxl"));
  EXPECT_FALSE(Exists(pathLevels + "Trainers"));

  // A copy that cannot be made is not reported as made.
  const std::string levels = pathLevels;
  // Points at a folder that does not exist, so that the copy fails. The earlier run logged
  // "Alpha.BVXL" as copied, so the check below also relies on this run starting its log afresh.
  pathLevels = folder.Path() + "missing/";
  SetGameRunning();
  CopyLevelFiles();
  CloseLogFile();
  const std::string failed = ReadWhole(pathCommonData + "DebugLog");
  SetGameTerminated();
  pathLevels = levels;
  EXPECT_NE(failed.find("  \"Alpha.BVXL\""), std::string::npos);
  EXPECT_EQ(failed.find("\"Alpha.BVXL\" copied"), std::string::npos);
  EXPECT_FALSE(Exists(folder.Path() + "missing"));
}

// An import goes by the exact extension, the name, the size and the content, and must not replace
// a set already there. A real set from ToBytes serves as the good content, so that a refused row
// differs from an accepted one in just the point it names.
TEST_F(UserFolders, ImportsOnlyNewSetFilesTheReaderTakes) {
  CreateFileSystem();
  const std::string outside = folder.Sub("Downloads");
  TLevelSet small;
  small.numLevels = 1;
  small.levels.push_back(std::make_shared<TLevel>());
  small.levels[0]->width = small.levels[0]->height = 4;
  const platform::Bank bank = small.ToBytes();
  // Passes the size along, because the bytes of a set may contain zeros that would end a plain C
  // string early.
  const std::string set(reinterpret_cast<const char*>(bank.Data()), bank.Size());
  WriteWhole(pathLevels + "Old.BVXL", "player's old");

  struct Case {
    const char* what;
    std::string file;
    std::string bytes;
    uintmax_t sparseSize;  // instead of the bytes: a file of zeros this long
    bool imported;
  };
  // The longest name is 250 letters plus 5 for the extension, 255 in all, the usual limit for a
  // file name, which leaves no room for a temporary suffix. The row one byte too long pads the
  // good set to kSetMaxFileBytes + 1.
  const Case cases[] = {
      {"a new set", "New.BVXL", set, 0, true},
      {"bytes after its last level", "Tail.BVXL", set + std::string(64, 't'), 0, true},
      {"the longest name the folder takes", std::string(250, 'L') + ".BVXL", set, 0, true},
      {"a name already in the folder", "Old.BVXL", set, 0, false},
      {"another letter case", "Case.Bvxl", set, 0, false},
      {"not a level set", "Junk.BVXL", "not a level set", 0, false},
      {"a byte past the largest set", "Long.BVXL", set + std::string(kSetMaxFileBytes + 1 - set.size(), 't'),
       0, false},
      {"a gigabyte", "Big.BVXL", "", uintmax_t(1) << 30, false},
      {"a line break in the name", "Odd\nName.BVXL", set, 0, false},
      {"an escape in the name", "Odd\x1bName.BVXL", set, 0, false},
      {"a missing file", "Missing.BVXL", "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string from = outside + c.file;
    if (c.sparseSize != 0) {
      WriteWhole(from, "");
      // Grows the file without writing its contents, so the gigabyte costs next to no time or disk
      // space.
      std::filesystem::resize_file(from, c.sparseSize);
    } else if (c.file != "Missing.BVXL") {
      WriteWhole(from, c.bytes);
    }
    EXPECT_EQ(ImportLevelSet(from), c.imported);
    if (c.imported) {
      EXPECT_EQ(ReadWhole(pathLevels + c.file), c.bytes);
    }
  }
  EXPECT_EQ(ReadWhole(pathLevels + "Old.BVXL"), "player's old");
  // Nothing refused reaches the folder.
  std::vector<std::string> inFolder;
  for (const auto& entry : std::filesystem::directory_iterator(pathLevels))
    inFolder.push_back(entry.path().filename().string());
  std::sort(inFolder.begin(), inFolder.end());
  EXPECT_EQ(inFolder, (std::vector<std::string>{std::string(250, 'L') + ".BVXL", "New.BVXL", "Old.BVXL",
                                                 "Tail.BVXL"}));
}

// Listing goes by name and file type alone: the files hold a single "x" and are still listed. The
// extension must be the last one and in capitals, and a folder does not count even with the right
// name.
TEST_F(UserFolders, ListsOnlySetFiles) {
  CreateFileSystem();
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(TLevelSet::count, 0);
  WriteWhole(pathLevels + "One.BVXL", "x");
  WriteWhole(pathLevels + "Two Words.BVXL", "x");
  WriteWhole(pathLevels + "Lower.bvxl", "x");
  WriteWhole(pathLevels + "Note.BVXL.txt", "x");
  WriteWhole(pathLevels + "Odd\nName.BVXL", "x");  // its progress could not be kept
  std::filesystem::create_directories(pathLevels + "Folder.BVXL");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"One", "Two Words"}));
  EXPECT_EQ(TLevelSet::count, 2);

  pathLevels = folder.Path() + "gone/";
  EXPECT_EQ(Listed(), (std::vector<std::string>{"One", "Two Words"})) << "an unreadable folder keeps the list";
}

TEST_F(UserFolders, RestoresTheSuppliedCopy) {
  CreateFileSystem();
  WriteWhole(pathLevelsBackup + "Alpha.BVXL", "supplied");
  WriteWhole(pathLevels + "Alpha.BVXL", "edited");
  std::filesystem::create_directories(pathLevelsBackup + "Folder.BVXL");
  EXPECT_EQ(BackupExists("Alpha"), 1);
  EXPECT_EQ(BackupExists("Folder"), 0);
  EXPECT_EQ(BackupExists("Mine"), 0);
  // Followed literally, this path leads to the same "Alpha.BVXL" that was found above. The 0
  // therefore means that a name with a path in it is refused, not that the file is missing.
  EXPECT_EQ(BackupExists("../Levels/Alpha"), 0);
  EXPECT_TRUE(RestoreBackup("Alpha"));
  EXPECT_EQ(ReadWhole(pathLevels + "Alpha.BVXL"), "supplied");
  WriteWhole(pathLevels + "Mine.BVXL", "mine");
  // With no supplied copy there is nothing to restore, and the player's own set must be left as it
  // is rather than deleted or emptied.
  EXPECT_FALSE(RestoreBackup("Mine"));
  EXPECT_EQ(ReadWhole(pathLevels + "Mine.BVXL"), "mine");
}

// The set in memory supplies no more than its file name, and the exported bytes come from the file
// in pathLevels. ExportFilePresent gives 0 for nothing there, 1 for a file and 2 for something
// else, here a folder.
TEST_F(UserFolders, ExportsTheFileAndReportsTheCopysResult) {
  CreateFileSystem();
  levelSet = std::make_shared<TLevelSet>();
  levelSet->filename = "Alpha";
  WriteWhole(pathLevels + "Alpha.BVXL", "alpha v1");

  CreateExportFolder();
  EXPECT_EQ(pathExport, pathUserData + "Brimvale XL/");
  EXPECT_EQ(ModeOf(pathUserData + "Brimvale XL"), 0755);
  EXPECT_EQ(ExportFilePresent(), 0);
  EXPECT_EQ(ExportLevel(), 1);
  EXPECT_EQ(ExportFilePresent(), 1);
  EXPECT_EQ(ReadWhole(pathExport + "Alpha.BVXL"), "alpha v1");

  WriteWhole(pathLevels + "Alpha.BVXL", "alpha v2");
  EXPECT_EQ(ExportLevel(), 1);
  EXPECT_EQ(ReadWhole(pathExport + "Alpha.BVXL"), "alpha v2");

  // A copy that fails is a failure, though a file stands at the destination,
  // and the exported file stays as it was.
  std::filesystem::remove(pathLevels + "Alpha.BVXL");
  // The source is gone but an earlier export still exists, so testing for a file at the
  // destination would wrongly report success. The result has to come from the copy itself.
  EXPECT_EQ(ExportLevel(), 0);
  EXPECT_EQ(ReadWhole(pathExport + "Alpha.BVXL"), "alpha v2");

  levelSet->filename = "Beta";
  WriteWhole(pathLevels + "Beta.BVXL", "beta");
  std::filesystem::create_directories(pathExport + "Beta.BVXL");
  EXPECT_EQ(ExportFilePresent(), 2);
  EXPECT_EQ(ExportLevel(), 0);
}

// If the game's own export folder cannot be made because a file has its name, the documents folder
// itself is used, and exporting still works.
TEST_F(UserFolders, ExportFallsBackToTheDocumentsFolder) {
  CreateFileSystem();
  WriteWhole(pathUserData + "Brimvale XL", "a file");
  CreateExportFolder();
  EXPECT_EQ(pathExport, pathUserData);
  levelSet = std::make_shared<TLevelSet>();
  levelSet->filename = "Alpha";
  WriteWhole(pathLevels + "Alpha.BVXL", "alpha");
  EXPECT_EQ(ExportLevel(), 1);
  EXPECT_EQ(ReadWhole(pathUserData + "Alpha.BVXL"), "alpha");
}

}  // namespace
