// The environment, the user's folders and the error output on a POSIX
// system.
#include "platform/host.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

// The value of an environment variable naming a folder, without trailing
// slashes; empty when unset or not an absolute path.
std::string FolderFromEnv(const char* name) {
  const char* v = std::getenv(name);
  if (!v || v[0] != '/') return std::string();
  std::string s(v);
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// $HOME, else the home folder in the user database.
std::string HomeFolder() {
  std::string home = FolderFromEnv("HOME");
  if (!home.empty()) return home;
  struct passwd pw;
  struct passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/')
    home = found->pw_dir;
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home;
}

}  // namespace

std::optional<std::string> EnvironmentValue(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

std::string AppSupportFolder() {
  std::string dir = FolderFromEnv("XDG_DATA_HOME");
  if (!dir.empty()) return dir;
  std::string home = HomeFolder();
  return (home == "/" ? std::string() : home) + "/.local/share";
}

std::string DocumentsFolder() {
  std::string dir = FolderFromEnv("XDG_DOCUMENTS_DIR");
  if (!dir.empty()) return dir;
  std::string home = HomeFolder();
  return (home == "/" ? std::string() : home) + "/Documents";
}

std::string LoginName() {
  const char* user = std::getenv("USER");
  return user ? std::string(user) : std::string();
}

void WriteErrorLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace platform
