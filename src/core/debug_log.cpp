// The start-up log "DebugLog" and the clean-exit marker it doubles as.
#include "core/debug_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "core/paths.h"

int lastRunOK = 1;

namespace {

int logFd = -1;  // the open log, or -1

std::string LogPath() { return pathCommonData + "DebugLog"; }

// One write per line, straight to the file: whatever happens next, every
// line logged so far is on disk.
void WriteRaw(const std::string& line) {
  if (logFd < 0) return;
  std::string bytes = line + "\r\n";
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(logFd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

}  // namespace

int TerminatedNormally() {
  return platform::FileType(LogPath()) == platform::kFileNone ? 1 : 0;
}

void SetGameRunning() {
  if (logFd >= 0) ::close(logFd);
  // The mode is asked for at creation and the umask applies; an existing
  // log keeps its mode. A symbolic link in its place is not followed.
  logFd = ::open(LogPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (logFd >= 0) WriteRaw("Initialising game...");
}

void CloseLogFile() {
  if (logFd < 0) return;
  WriteRaw("*** END LOG ***");
  ::close(logFd);
  logFd = -1;
}

void SetGameTerminated() {
  if (platform::FileType(LogPath()) == platform::kFileFile) platform::DeleteFile(LogPath());
}

bool LogIsOpen() { return logFd >= 0; }

void LogLine(const std::string& line) { WriteRaw(line); }

void AbandonLogFile() {
  if (logFd < 0) return;
  ::close(logFd);
  logFd = -1;
}
