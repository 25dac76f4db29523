// A program made of the platform's real entry and a game stand-in that
// reports what the entry handed over, then ends with status 3.
#include <cstdio>

#include "platform/app.h"
#include "platform/files.h"

[[noreturn]] void platform::GameMain() {
  std::printf("cwd=%s\n", platform::CurrentDir().c_str());
  std::printf("file=%s\n", platform::AppFile().c_str());
  for (const std::string& arg : platform::AppArgs()) std::printf("arg=%s\n", arg.c_str());
  platform::EndProgram(3);
}
