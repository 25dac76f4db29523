/*
 * Fixes the game's global paths, settings, display modes and profile list to known values around a
 * temporary folder, so a test starts from the same state whatever ran before it. The destructor
 * closes off the log and empties the profiles again; the plain settings stay as they are until the
 * next StartupEnv sets them.
 */
#include "startup_fixture.h"

#include "levels/profile.h"
#include "media/display_modes.h"
#include "platform/files.h"
#include "core/debug_log.h"
#include "core/paths.h"
#include "core/settings.h"

StartupEnv::StartupEnv() {
  AbandonLogFile();
  pathCommonData = dir_.Path() + "/";
  pathProfiles = pathCommonData + "Profiles/";
  pathLevels = pathCommonData + "Levels/";
  platform::CreateDir(pathProfiles);
  platform::CreateDir(pathLevels);
  // A windowed start on a 1440 x 900 desktop.
  scrWidth = 1280, scrHeight = 800, scrDepth = 32, scrHertz = 60;
  fullscreen = 0;
  autoResize = 1;
  vSync = 1;
  customCursors = 1;
  HUDalpha = 0.7f;
  showDust = 1;
  fxVolume = 0.7f;
  musicVolume = 0.4f;
  musicCache = 0;
  musicSeq = 0;
  gfxDriver = 0;
  cpuSave = 0;
  gfxModes = {{1024, 768, 16, 60}, {1024, 768, 32, 60}, {1280, 800, 32, 60}, {1920, 1200, 32, 0}};
  gfxCntModes = 4;
  // Counted from 0, entry 2 is 1280 x 800 x 32 at 60 Hz, the same mode as scrWidth to scrHertz
  // above.
  gfxCurMode = 2;
  openGL = 1;
  lastRunOK = 1;
  profile = nullptr;
  TProfile::profileList.reset();
  TProfile::count = 0;
}

StartupEnv::~StartupEnv() {
  AbandonLogFile();
  profile = nullptr;
  TProfile::profileList.reset();
  TProfile::count = 0;
}

std::vector<std::string> StartupEnv::LogLines() const {
  std::string bytes = bvtest::ReadFileBytes(Path("DebugLog"));
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      // "a\r\nb" gives "a" and "<unterminated>b", so a cut-off last line cannot pass for a whole
      // one.
      lines.push_back("<unterminated>" + bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}
