// The start-up log "DebugLog" in the user-data folder. Its presence at the
// next start means the last run did not end cleanly.
#pragma once
#include <string>

extern int lastRunOK;  // 1 when the previous run ended cleanly

int TerminatedNormally();   // 1 when no "DebugLog" exists in pathCommonData
void SetGameRunning();      // creates the log, first line "Initialising game..."
void CloseLogFile();        // last line "*** END LOG ***", then closed
void AbandonLogFile();      // closed without the end line (a fatal start-up failure)
void SetGameTerminated();   // deletes the log at a clean exit
bool LogIsOpen();
// Writes one line (flushed at once) while the log is open; dropped otherwise.
void LogLine(const std::string& line);
