// The fatal end of a start-up: the exit status and message of each kind of
// failure, and the start-up log left behind without its end line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/debug_log.h"
#include "platform/app.h"
#include "startup/startup_failure.h"
#include "startup_fixture.h"

namespace {

TEST(StartupFailure, EachKindEndsWithItsStatusAndMessage) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child's log is read here
  struct Case {
    const char* message;
    FailureExit how;
    int status;
  } cases[] = {
      {"No suitable graphics driver available!", FailureExit::kMessageBox, 0},
      {"Failed to initialise tile animations", FailureExit::kMessageBoxLogClosed, 0},
      {"Failed to initialise keymap", FailureExit::kErrorOutput, 255},
  };
  platform::SetAppTitle("Brimvale XL");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    StartupEnv env;
    SetGameRunning();
    LogLine("Loading audio...");
    EXPECT_EXIT(StartupFailed(c.message, c.how), testing::ExitedWithCode(c.status), c.message);
    AbandonLogFile();
    EXPECT_EQ(env.LogLines(), (std::vector<std::string>{"Initialising game...", "Loading audio..."}));
  }
}

}  // namespace
