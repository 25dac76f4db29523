// A temporary user-data folder with the paths, settings, stored display
// modes and profiles of a fresh start, and the start-up log read back.
#pragma once
#include <string>
#include <vector>

#include "support/temp_dir.h"

class StartupEnv {
 public:
  StartupEnv();
  ~StartupEnv();

  // The lines of "DebugLog" (CR LF split; the CR must be there).
  std::vector<std::string> LogLines() const;
  std::string Path(const std::string& name) const { return dir_ / name; }

 private:
  bvtest::TempDir dir_{"bvstartup"};
};
