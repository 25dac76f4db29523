/*
 * Ends a failed start-up by stopping the media prefetch, undoing what the chosen exit needs
 * undone, telling the user and leaving with a status.
 */
#include "startup/startup_failure.h"

#include "media/media_prefetch.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/input.h"
#include "core/debug_log.h"

void StartupFailed(const std::string& message, FailureExit how) {
  // No worker may still be decoding when the program ends.
  EndMediaPrefetch();
  switch (how) {
    case FailureExit::kErrorOutput:
      // This case has no break: it relies on EndProgram not returning.
      platform::WriteErrorLine(message);
      platform::EndProgram(255);
    case FailureExit::kMessageBoxLogClosed:
      AbandonLogFile();
      platform::CloseScreen();
      break;
    case FailureExit::kMessageBox:
      platform::CloseScreen();
      platform::ShowSystemPointer();
      break;
  }
  platform::Notify(message);
  platform::EndProgram(0);
}
