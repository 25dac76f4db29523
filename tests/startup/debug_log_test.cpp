// The start-up log's life over a run and the next start.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "core/debug_log.h"
#include "core/paths.h"
#include "startup_fixture.h"
#include "support/temp_dir.h"

using Lines = std::vector<std::string>;

TEST(DebugLog, CleanRunLeavesNoMarker) {
  StartupEnv env;
  EXPECT_EQ(TerminatedNormally(), 1);
  SetGameRunning();
  ASSERT_TRUE(LogIsOpen());
  EXPECT_EQ(TerminatedNormally(), 0);  // the marker is there while running
  LogLine("Loading configuration...");
  // Every line is on disk as soon as it is logged.
  EXPECT_EQ(env.LogLines(), (Lines{"Initialising game...", "Loading configuration..."}));
  LogLine("  Success");
  CloseLogFile();
  EXPECT_FALSE(LogIsOpen());
  LogLine("dropped after the close");
  EXPECT_EQ(env.LogLines(), (Lines{"Initialising game...", "Loading configuration...",
                                   "  Success", "*** END LOG ***"}));
  int mode = bvtest::ModeOf(env.Path("DebugLog"));
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(mode, 0666 & ~static_cast<int>(mask));
  SetGameTerminated();
  EXPECT_EQ(platform::FileType(env.Path("DebugLog")), platform::kFileNone);
  EXPECT_EQ(TerminatedNormally(), 1);
}

TEST(DebugLog, UncleanRunIsSeenAndTheOldLogReplaced) {
  StartupEnv env;
  SetGameRunning();
  LogLine("Loading graphics...");
  AbandonLogFile();  // a fatal failure: no end line
  EXPECT_EQ(env.LogLines(), (Lines{"Initialising game...", "Loading graphics..."}));
  EXPECT_EQ(TerminatedNormally(), 0);
  SetGameRunning();
  CloseLogFile();
  EXPECT_EQ(env.LogLines(), (Lines{"Initialising game...", "*** END LOG ***"}));
}

TEST(DebugLog, AFolderInItsPlaceCountsAsUncleanAndIsKept) {
  StartupEnv env;
  ASSERT_TRUE(platform::CreateDir(env.Path("DebugLog")));
  EXPECT_EQ(TerminatedNormally(), 0);
  SetGameRunning();
  EXPECT_FALSE(LogIsOpen());
  SetGameTerminated();
  EXPECT_EQ(platform::FileType(env.Path("DebugLog")), platform::kFileDir);
}

TEST(DebugLog, UnwritableFolderRunsWithoutALog) {
  StartupEnv env;
  pathCommonData = env.Path("no-such-folder/");
  EXPECT_EQ(TerminatedNormally(), 1);
  SetGameRunning();
  EXPECT_FALSE(LogIsOpen());
  LogLine("nowhere");
  CloseLogFile();
  SetGameTerminated();
  EXPECT_EQ(platform::FileType(env.Path("no-such-folder")), platform::kFileNone);
}

// Something other than a file where the log belongs: the run goes on
// without a log, never writes through a link and never waits on a pipe.
TEST(DebugLog, ALinkOrPipeInItsPlaceIsNotWritten) {
  StartupEnv env;
  ASSERT_TRUE(bvtest::WriteFileBytes(env.Path("victim"), "precious"));
  ASSERT_EQ(::symlink("victim", env.Path("DebugLog").c_str()), 0);
  SetGameRunning();
  EXPECT_FALSE(LogIsOpen());
  EXPECT_EQ(bvtest::ReadFileBytes(env.Path("victim")), "precious");
  ASSERT_TRUE(platform::DeleteFile(env.Path("DebugLog")));

  ASSERT_EQ(::mkfifo(env.Path("DebugLog").c_str(), 0600), 0);
  SetGameRunning();
  EXPECT_FALSE(LogIsOpen());
  LogLine("nowhere");
  CloseLogFile();
}
