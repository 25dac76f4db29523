// The program's real entry: collects the arguments, makes the folder that
// holds the executable the working directory and hands over to the game.
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  if (args.empty()) args.emplace_back();
  const std::string exe = platform::AppFile();
  if (!exe.empty()) args[0] = exe;

  // A file named relative to the folder the program was started from would
  // be lost once the working directory changes: name it in full.
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd)) {
    for (size_t i = 1; i < args.size(); ++i) {
      std::string& a = args[i];
      if (!a.empty() && a[0] != '/' && ::access(a.c_str(), F_OK) == 0)
        a = std::string(cwd) + "/" + a;
    }
  }
  platform::SetAppArgs(std::move(args));

  const std::string dir = platform::AppDir();
  if (!dir.empty()) (void)::chdir(dir.c_str());
  platform::WatchTerminationSignals();
  platform::GameMain();
}
