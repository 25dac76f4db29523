// The start-up log "DebugLog" and the clean-exit marker it doubles as.
#include "core/debug_log.h"

#include "platform/files.h"
#include "core/paths.h"

int lastRunOK = 1;

namespace {

platform::StreamRef logFile;  // the open log, or null

std::string LogPath() { return pathCommonData + "DebugLog"; }

// One unbuffered write per line, straight to the file: whatever happens
// next, every line logged so far is on disk.
void WriteRaw(const std::string& line) {
  if (logFile) logFile->WriteString(line + "\r\n");
}

}  // namespace

int TerminatedNormally() {
  return platform::FileType(LogPath()) == platform::kFileNone ? 1 : 0;
}

void SetGameRunning() {
  if (logFile) logFile->Close();
  // The mode is asked for at creation and the umask applies; an existing
  // log keeps its mode. A symbolic link in its place is not followed.
  logFile = platform::OpenWriteUnbuffered(LogPath(), 0666);
  WriteRaw("Initialising game...");
}

void CloseLogFile() {
  if (!logFile) return;
  WriteRaw("*** END LOG ***");
  logFile->Close();
  logFile.reset();
}

void SetGameTerminated() {
  if (platform::FileType(LogPath()) == platform::kFileFile) platform::DeleteFile(LogPath());
}

bool LogIsOpen() { return logFile != nullptr; }

void LogLine(const std::string& line) { WriteRaw(line); }

void AbandonLogFile() {
  if (!logFile) return;
  logFile->Close();
  logFile.reset();
}
