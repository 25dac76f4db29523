// Reading and writing "config.ini".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levels/profile.h"
#include "media/display_modes.h"
#include "platform/files.h"
#include "startup/config.h"
#include "core/debug_log.h"
#include "core/paths.h"
#include "core/settings.h"
#include "startup_fixture.h"
#include "support/temp_dir.h"

namespace {

// Checks how the global settings and "config.ini" turn into each other. For loading, a table gives
// file texts with the log lines and the changes from the defaults they must cause; a Snapshot of
// the settings taken beforehand, with those changes made, is compared with one taken afterwards.
// For saving, the tests compare exact bytes, file modes and the return value, also when a write
// fails. Settings, paths and the current profile are globals, so a StartupEnv comes first and
// lastRunOK must be set before LoadConfig.
struct Snapshot {
  int w, h, d, r, fs, resize, vsync, cursor;
  float hud;
  int dust;
  float fx, mus;
  int cache, seq, driver, cpu, curMode;
  std::string profileName;

  static Snapshot Take() {
    return {scrWidth, scrHeight, scrDepth, scrHertz, fullscreen, autoResize, vSync,
            customCursors, HUDalpha, showDust, fxVolume, musicVolume, musicCache, musicSeq,
            gfxDriver, cpuSave, gfxCurMode, profile ? profile->name : "<none>"};
  }
  // Floats are compared exactly, which works because the file holds nine significant digits,
  // enough to give back the same float.
  bool operator==(const Snapshot&) const = default;
};

// Lets a failed comparison print the settings by name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Snapshot& s) {
  return os << s.w << "x" << s.h << "x" << s.d << "@" << s.r << " fs=" << s.fs
            << " resize=" << s.resize << " vsync=" << s.vsync << " cursor=" << s.cursor
            << " hud=" << s.hud << " dust=" << s.dust << " fx=" << s.fx << " mus=" << s.mus
            << " cache=" << s.cache << " seq=" << s.seq << " driver=" << s.driver
            << " cpu=" << s.cpu << " mode=" << s.curMode << " profile=" << s.profileName;
}

// The order of the keys matters: [cache_music] comes before [music_seq] because the sequence
// setting only stays on when pre-loading is already on. Two cases load this text, one after a
// clean run and one after an unclean one.
const std::string kWritten =
    "[bvxl_prefs]\r\n[display]\r\n1920,1200,32,0\r\n[fullscreen]\r\n1\r\n[resize]\r\n0\r\n"
    "[vsync]\r\n0\r\n[custom_cursor]\r\n0\r\n[hud_alpha]\r\n0.500000000\r\n[show_dust]\r\n0\r\n"
    "[fx_volume]\r\n0.250000000\r\n[music_volume]\r\n1.00000000\r\n[cache_music]\r\n1\r\n"
    "[music_seq]\r\n1\r\n[last_profile]\r\nZed\r\n";

struct Case {
  const char* name;
  // No file and an empty file are different cases: the first logs that none was found, the second
  // that it is not valid.
  std::optional<std::string> file;  // nullopt: no file
  int lastRunOK;
  std::vector<std::string> log;     // after "Initialising game..."
  // Null means that the settings must stay as they were, whatever the log says.
  std::function<void(Snapshot&)> change;  // from the defaults
};

// Must stand above kCases, which uses it while being built; objects in one source file are
// initialised from top to bottom.
const std::string H = "[bvxl_prefs]\r\n";

// The log shows what was read, not always what was kept: [music_seq] 1 before [cache_music] 1 is
// logged, yet the sequence stays off. In the NUL case the length 24 is given because a string made
// from the bare literal would end at the first NUL: 12 + 1 for the header, 7 + 1 for the key and 3
// for the value. The literal is split before the last 0 so that \0 and 0 are not read as one octal
// escape.
const Case kCases[] = {
    {"no file", std::nullopt, 1, {"  Using defaults, no file found"}, nullptr},
    {"wrong header case", "[BVXL_prefs]\r\n[vsync]\r\n0\r\n", 1,
     {"  Using defaults, file not valid"}, nullptr},
    {"blank after header", "[bvxl_prefs] \r\n[vsync]\r\n0\r\n", 1,
     {"  Using defaults, file not valid"}, nullptr},
    {"empty file", "", 1, {"  Using defaults, file not valid"}, nullptr},
    {"header only", H, 0, {"  File found, loading configuration..."}, nullptr},
    {"written file, clean run", kWritten, 1,
     {"  File found, loading configuration...", "    Display: 1920x1200x32 @ 0hz requested",
      "    Display mode found", "    Fullscreen: 1", "    V-Sync: 0", "    Custom mouse cursor: 0",
      "    HUD Alpha: 0.500000000", "    Show dust: 0", "    Sound FX volume: 0.250000000",
      "    Music volume: 1.00000000", "    Cache music: 1", "    Play music sequentially: 1",
      "    Last profile: Zed", "    Created successfully", "    Profile in use: Zed"},
     [](Snapshot& s) {
       // The mode asked for is the stored one at index 3. The refresh rate stays at the 0 that was
       // requested.
       s.w = 1920, s.h = 1200, s.d = 32, s.r = 0, s.curMode = 3, s.fs = 1, s.resize = 0;
       s.vsync = 0, s.cursor = 0, s.hud = 0.5f, s.dust = 0, s.fx = 0.25f, s.mus = 1.0f;
       s.cache = 1, s.seq = 1, s.profileName = "Zed";
     }},
    {"written file, unclean run", kWritten, 0,
     {"  File found, loading configuration...", "    Display defaults selected - last run error",
      "    Display mode found", "    Fullscreen default - last run error", "    V-Sync: 0",
      "    Custom mouse cursor: 0", "    HUD Alpha: 0.500000000", "    Show dust: 0",
      "    Sound FX volume: 0.250000000", "    Music volume: 1.00000000",
      "    Play music sequentially: 1", "    Last profile: Zed", "    Created successfully",
      "    Profile in use: Zed"},
     [](Snapshot& s) {
       // After an unclean run the display falls back to the first stored mode, and full-screen is
       // left at its default. Pre-loading is not turned on either, so the sequence setting is
       // logged but does not stay on, and neither is listed here.
       s.w = 1024, s.h = 768, s.d = 16, s.r = 60, s.curMode = 0, s.resize = 0;
       s.vsync = 0, s.cursor = 0, s.hud = 0.5f, s.dust = 0, s.fx = 0.25f, s.mus = 1.0f;
       s.profileName = "Zed";
     }},
    {"non-numbers read as 0, trailing characters ignored",
     H + "[vsync]\r\nyes\r\n[show_dust]\r\n1abc\r\n[fx_volume]\r\n0.25abc\r\n", 1,
     {"  File found, loading configuration...", "    V-Sync: 0", "    Show dust: 1",
      "    Sound FX volume: 0.250000000"},
     [](Snapshot& s) { s.vsync = 0, s.fx = 0.25f; }},
    {"out of range values are ignored",
     H + "[fx_volume]\r\n1.5\r\n[music_volume]\r\n-0.1\r\n[hud_alpha]\r\n1e39\r\n"
         "[vsync]\r\n2\r\n[custom_cursor]\r\n-1\r\n[fullscreen]\r\n2\r\n[cpu_save]\r\n7\r\n"
         "[cache_music]\r\n2\r\n[music_seq]\r\n3\r\n[gfx_driver]\r\n1\r\n",
     1, {"  File found, loading configuration..."}, nullptr},
    {"range ends are taken, later values win",
     H + "[fx_volume]\r\n1\r\n[music_volume]\r\n0\r\n[cpu_save]\r\n1\r\n[fx_volume]\r\n0.5\r\n",
     1,
     {"  File found, loading configuration...", "    Sound FX volume: 1.00000000",
      "    Music volume: 0.00000000", "    CPU save mode: 1", "    Sound FX volume: 0.500000000"},
     [](Snapshot& s) { s.fx = 0.5f, s.mus = 0.0f, s.cpu = 1; }},
    {"music sequence before pre-loading stays off",
     H + "[music_seq]\r\n1\r\n[cache_music]\r\n1\r\n", 1,
     {"  File found, loading configuration...", "    Play music sequentially: 1",
      "    Cache music: 1"},
     [](Snapshot& s) { s.cache = 1; }},
    {"pre-loading off clears the sequence",
     H + "[cache_music]\r\n1\r\n[music_seq]\r\n1\r\n[cache_music]\r\n0\r\n", 1,
     {"  File found, loading configuration...", "    Cache music: 1",
      "    Play music sequentially: 1", "    Cache music: 0"},
     nullptr},
    {"pre-loading after an unclean run only when 0",
     H + "[cache_music]\r\n1\r\n[cache_music]\r\n0\r\n", 0,
     {"  File found, loading configuration...", "    Cache music: 0"}, nullptr},
    {"full-screen and driver after an unclean run",
     H + "[fullscreen]\r\n1\r\n[gfx_driver]\r\n0\r\n[resize]\r\n5\r\n", 0,
     {"  File found, loading configuration...", "    Fullscreen default - last run error",
      "    Graphics driver selection ignored - last run error"},
     [](Snapshot& s) { s.resize = 5; }},
    {"driver after a clean run", H + "[gfx_driver]\r\n0\r\n[fullscreen]\r\n0\r\n", 1,
     {"  File found, loading configuration...", "    OpenGL graphics driver selected",
      "    Fullscreen: 0"},
     nullptr},
    {"depth 24 matches a stored 32-bit mode with no refresh rate",
     H + "[display]\r\n1920,1200,24,60\r\n", 1,
     {"  File found, loading configuration...", "    Display: 1920x1200x24 @ 60hz requested",
      "    Display mode found"},
     [](Snapshot& s) { s.w = 1920, s.h = 1200, s.d = 32, s.r = 60, s.curMode = 3; }},
    {"a mode that is not stored gives the first",
     H + "[display]\r\n800,600,32,60\r\n", 1,
     {"  File found, loading configuration...", "    Display: 800x600x32 @ 60hz requested",
      "    Display mode not found.  Using 1024x768x16 @ 60hz"},
     [](Snapshot& s) { s.w = 1024, s.h = 768, s.d = 16, s.r = 60, s.curMode = 0; }},
    {"a short display line keeps the settings it does not give",
     H + "[display]\r\n800,600,32,60\r\n[display]\r\n1920,1200\r\n", 1,
     {"  File found, loading configuration...", "    Display: 800x600x32 @ 60hz requested",
      "    Display mode not found.  Using 1024x768x16 @ 60hz",
      "    Display: 1920x1200x16 @ 60hz requested",
      "    Display mode not found.  Using 1024x768x16 @ 60hz"},
     [](Snapshot& s) { s.w = 1024, s.h = 768, s.d = 16, s.r = 60, s.curMode = 0; }},
    {"a blank value line is the value, the real one is skipped",
     H + "[vsync]\r\n\r\n1\r\n[show_dust]\r\n0\r\n", 1,
     {"  File found, loading configuration...", "    V-Sync: 0", "    Show dust: 0"},
     [](Snapshot& s) { s.vsync = 0, s.dust = 0; }},
    {"a key on the last line reads an empty value",
     H + "[misspelt]\r\n[hud_alpha]", 1,
     {"  File found, loading configuration...", "    HUD Alpha: 0.00000000"},
     [](Snapshot& s) { s.hud = 0.0f; }},
    {"LF line ends", "[bvxl_prefs]\n[vsync]\n0\n", 1,
     {"  File found, loading configuration...", "    V-Sync: 0"},
     [](Snapshot& s) { s.vsync = 0; }},
    {"a NUL byte ends a line", std::string("[bvxl_prefs]\0[vsync]\0" "0\r\n", 24), 1,
     {"  File found, loading configuration...", "    V-Sync: 0"},
     [](Snapshot& s) { s.vsync = 0; }},
    {"an empty or blank last profile is ignored",
     H + "[last_profile]\r\n   \r\n[last_profile]\r\n", 1,
     {"  File found, loading configuration..."}, nullptr},
};

}  // namespace

TEST(Config, LoadConfigFromFileTexts) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so neither the settings nor the files of one case reach the next.
    StartupEnv env;
    lastRunOK = c.lastRunOK;
    if (c.file) {
      ASSERT_TRUE(bvtest::WriteFileBytes(env.Path("config.ini"), *c.file));
    }
    // Taken before LoadConfig, so it holds the defaults. A case then needs to state only what its
    // file changes, and a setting altered by mistake fails the comparison.
    Snapshot expected = Snapshot::Take();
    if (c.change) c.change(expected);
    SetGameRunning();
    LoadConfig();
    // The closing line is part of the expected text, so the log has to be closed before it is
    // read.
    CloseLogFile();
    EXPECT_EQ(Snapshot::Take(), expected);
    // The whole log is compared, so a message too many fails as much as one missing.
    std::vector<std::string> log = {"Initialising game..."};
    log.insert(log.end(), c.log.begin(), c.log.end());
    log.push_back("*** END LOG ***");
    EXPECT_EQ(env.LogLines(), log);
  }
}

TEST(Config, LastProfileSelectsAStoredProfileWhateverItsLetterCase) {
  StartupEnv env;
  TProfile::Load("Anna");
  // Loading Bob last means that Anna cannot pass just by being the latest profile loaded.
  TProfile::Load("Bob");
  ASSERT_TRUE(bvtest::WriteFileBytes(env.Path("config.ini"), H + "[last_profile]\r\nANNA\r\n"));
  SetGameRunning();
  LoadConfig();
  CloseLogFile();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, "Anna");
  // Still two: a lookup that minded letter case would have added ANNA as a third profile. The
  // stored spelling is kept as well.
  EXPECT_EQ(TProfile::profileList->size(), 2u);
  EXPECT_EQ(env.LogLines(), (std::vector<std::string>{
                                "Initialising game...", "  File found, loading configuration...",
                                "    Last profile: ANNA", "    Loaded successfully",
                                "    Profile in use: Anna", "*** END LOG ***"}));
}

TEST(Config, SaveConfigWritesTheExactLines) {
  // Floats are written with nine significant digits, so 0.7f appears as 0.699999988. With no
  // profile in use there is no [last_profile] key; the second block expects the same text with
  // that key added at the end.
  const std::string common =
      "[bvxl_prefs]\r\n[display]\r\n1280,800,32,60\r\n[fullscreen]\r\n0\r\n[resize]\r\n5\r\n"
      "[vsync]\r\n1\r\n[custom_cursor]\r\n1\r\n[hud_alpha]\r\n0.699999988\r\n[show_dust]\r\n1\r\n"
      "[fx_volume]\r\n0.699999988\r\n[music_volume]\r\n0.400000006\r\n[cache_music]\r\n0\r\n"
      "[music_seq]\r\n0\r\n";
  {
    StartupEnv env;
    autoResize = 5;
    EXPECT_TRUE(SaveConfig());
    EXPECT_EQ(bvtest::ReadFileBytes(env.Path("config.ini")), common);
    // A data file: never executable, never writable by others.
    int mode = bvtest::ModeOf(env.Path("config.ini"));
    EXPECT_EQ(mode & 0111, 0);
    // The mask can only be read by setting it, so it is set to 0 and put back at once.
    mode_t mask = umask(0);
    umask(mask);
    // No bit may go beyond 0666 less the mask. With a mask of 022 the limit is 0644; a stricter
    // mode such as 0600 passes too.
    EXPECT_EQ(mode & ~(0666 & ~static_cast<int>(mask)), 0);
  }
  {
    StartupEnv env;
    autoResize = 5;
    TProfile::Load("Jo_2");
    EXPECT_TRUE(SaveConfig());
    EXPECT_EQ(bvtest::ReadFileBytes(env.Path("config.ini")), common + "[last_profile]\r\nJo_2\r\n");
  }
}

TEST(Config, RewritingKeepsTheFileModeButNeverLocksOutItsOwner) {
  mode_t mask = umask(0);
  umask(mask);
  // An older file may carry an execute bit; a player may have closed it to
  // others. One its owner could not read (0000, 0200) was skipped at start
  // and is written with the defaults: it must be readable at the next start.
  for (int before : {0600, 0640, 0777, 0666, 0000, 0200, 0444, 0044}) {
    // The trace prints the mode in decimal, so 0600 shows as 384.
    SCOPED_TRACE(before);
    StartupEnv env;
    ASSERT_TRUE(bvtest::WriteFileBytes(env.Path("config.ini"), "old"));
    // The mode is set after the file is written, since some of these modes would stop the test
    // from writing it.
    ASSERT_EQ(chmod(env.Path("config.ini").c_str(), before), 0);
    EXPECT_TRUE(SaveConfig());
    EXPECT_NE(bvtest::ReadFileBytes(env.Path("config.ini")), "old");
    // Execute bits go, read and write for the owner are added, and the mask is applied last. With
    // a mask of 022, 0777 gives 0644, 0000 gives 0600 and 0444 gives 0644.
    EXPECT_EQ(bvtest::ModeOf(env.Path("config.ini")),
              ((before & 0666) | 0600) & ~static_cast<int>(mask));
  }
}

TEST(Config, SaveConfigTellsWhenAnyOfItsFilesCouldNotBeWritten) {
  StartupEnv env;
  TProfile::Load("Keeper");
  // A first good save puts both files in place, so there is earlier content that the failed save
  // could damage.
  ASSERT_TRUE(SaveConfig());
  const std::string config = bvtest::ReadFileBytes(env.Path("config.ini"));
  const std::string profileFile = pathProfiles + ProfileFileName("Keeper") + ".profile";
  const std::string kept = bvtest::ReadFileBytes(profileFile);
  // Changes what would be written. Otherwise a save that did replace the file would leave the same
  // bytes and the comparison below would prove nothing.
  autoResize = 7;
  platform::SimulateFullDisk(true);
  const bool saved = SaveConfig();
  // Switched off before the checks, so that the simulated failure does not last into later code or
  // tests.
  platform::SimulateFullDisk(false);
  EXPECT_FALSE(saved);
  // A failed save must leave the earlier files whole, neither emptied nor half written.
  EXPECT_EQ(bvtest::ReadFileBytes(env.Path("config.ini")), config);
  EXPECT_EQ(bvtest::ReadFileBytes(profileFile), kept);

  // The configuration alone written, a profile not: still a failure.
  ASSERT_TRUE(platform::DeleteFile(profileFile));
  // A folder with the profile's file name blocks the writing of that file, while the configuration
  // can still be written.
  ASSERT_TRUE(platform::CreateDir(profileFile));
  EXPECT_FALSE(SaveConfig());
  // The new resize value of 7 has reached the file this time, so the false result comes from the
  // profile alone.
  EXPECT_NE(bvtest::ReadFileBytes(env.Path("config.ini")), config);
}

TEST(Config, WhatIsSavedLoadsBack) {
  StartupEnv env;
  scrWidth = 1920, scrHeight = 1200, scrDepth = 32, scrHertz = 0;
  fullscreen = 1, autoResize = 0, vSync = 0, customCursors = 0, showDust = 0;
  HUDalpha = 0.3f, fxVolume = 0.123456f, musicVolume = 0.999f;
  musicCache = 1, musicSeq = 1, cpuSave = 1;
  TProfile::Load("Zed");
  ASSERT_TRUE(SaveConfig());
  Snapshot saved = Snapshot::Take();
  // The fresh start below therefore gives 0 here, although 1 was set before saving.
  saved.cpu = 0;  // never written back
  // Loading looks the display mode up again, and 1920x1200x32 is at index 3.
  saved.curMode = 3;
  // Brings the settings back to their defaults, so what is found after loading can only come from
  // the file. The first environment must live on, because its file is copied from below. The run
  // must also count as clean here, or display, full-screen and pre-loading would not be taken from
  // the file.
  StartupEnv fresh;
  ASSERT_TRUE(bvtest::WriteFileBytes(fresh.Path("config.ini"),
                                     bvtest::ReadFileBytes(env.Path("config.ini"))));
  LoadConfig();
  EXPECT_EQ(Snapshot::Take(), saved);
}

TEST(Config, ProfilesAreSavedWhenTheConfigurationCannotBeWritten) {
  StartupEnv env;
  TProfile::Load("Keeper");
  // Only the configuration is sent to a folder that does not exist; the profiles keep their own
  // path.
  pathCommonData = env.Path("missing-folder/");
  EXPECT_FALSE(SaveConfig());
  // Saving must not create the missing folder or leave a file there, and the failure must not keep
  // the profile from being written.
  EXPECT_EQ(platform::FileType(env.Path("missing-folder/config.ini")), platform::kFileNone);
  EXPECT_EQ(platform::FileType(pathProfiles + ProfileFileName("Keeper") + ".profile"),
            platform::kFileFile);
}
