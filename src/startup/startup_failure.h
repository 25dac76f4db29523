// The end of a start-up that cannot go on: the one place where a failed
// start-up step ends the program.
#pragma once
#include <string>

// How the program takes its leave.
enum class FailureExit {
  // The screen closed, the system pointer shown, a message box; status 0.
  kMessageBox,
  // The start-up log closed without its end line, the screen closed, a
  // message box; status 0.
  kMessageBoxLogClosed,
  // The message on the error output alone; status 255.
  kErrorOutput,
};

// Never returns. The start-up log is left without its end line in every
// case, so the next start knows this run did not end cleanly.
[[noreturn]] void StartupFailed(const std::string& message,
                                FailureExit how = FailureExit::kMessageBox);
