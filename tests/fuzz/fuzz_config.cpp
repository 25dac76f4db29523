// "config.ini": the settings a file gives are written by the game's writer
// and read again to the same settings.
#include <filesystem>
#include <vector>

#include "core/debug_log.h"
#include "core/paths.h"
#include "core/settings.h"
#include "fuzz_support.h"
#include "levels/profile.h"
#include "media/display_modes.h"
#include "platform/files.h"
#include "startup/config.h"

namespace {

struct Settings {
  int w, h, d, r, fs, resize, vsync, cursor;
  float hud;
  int dust;
  float fx, mus;
  int cache, seq, mode;
  std::string profileName;
  static Settings Take() {
    return {scrWidth, scrHeight, scrDepth, scrHertz, fullscreen, autoResize, vSync, customCursors,
            HUDalpha, showDust, fxVolume, musicVolume, musicCache, musicSeq, gfxCurMode,
            profile ? profile->name : std::string("<none>")};
  }
  bool operator==(const Settings&) const = default;
};

// The start-up values, a desktop with three stored modes.
void Reset() {
  gfxModes = {{1024, 768, 16, 60}, {1280, 800, 32, 60}, {1920, 1200, 32, 0}};
  gfxCntModes = 3;
  gfxCurMode = 0;
  scrWidth = 1024, scrHeight = 768, scrDepth = 16, scrHertz = 60;
  fullscreen = 0, autoResize = 0, vSync = 1, customCursors = 1, HUDalpha = 0.7f, showDust = 1;
  fxVolume = 0.7f, musicVolume = 0.4f, musicCache = 0, musicSeq = 0, gfxDriver = 0, cpuSave = 0;
  lastRunOK = 1;
  TProfile::profileList.reset();
  TProfile::count = 0;
  profile = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pathCommonData = bvfuzz::Scratch();
  pathProfiles = bvfuzz::Scratch() + "Profiles/";
  platform::CreateDir(pathProfiles);
  Reset();
  bvfuzz::WriteFile(pathCommonData + "config.ini", data, size);
  LoadConfig();
  const Settings read = Settings::Take();
  SaveConfig();
  // Everything back to the start-up values but the profiles, which the
  // next read chooses from.
  auto profiles = TProfile::profileList;
  const int count = TProfile::count;
  Reset();
  TProfile::profileList = profiles;
  TProfile::count = count;
  LoadConfig();
  BV_FUZZ_CHECK(Settings::Take() == read);
  Reset();
  // The writer saved every profile: none may pile up over the runs.
  std::error_code ignored;
  std::filesystem::remove_all(pathProfiles, ignored);
  return 0;
}
