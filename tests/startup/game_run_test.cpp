// The built game, run from outside: the start-up log while it runs, the
// clean exit with its configuration file, and the verdict on the last run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "levels/level_set.h"
#include "platform/files.h"
#include "support/harness.h"

namespace {

constexpr int kStartMs = 30000;

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back("<no CR LF>" + text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// "" when `wanted` appears in `lines` in this order (other lines may come
// between), else the first line that is missing.
std::string MissingInOrder(const std::vector<std::string>& lines,
                           const std::vector<std::string>& wanted) {
  size_t at = 0;
  for (const std::string& w : wanted) {
    while (at < lines.size() && lines[at] != w) ++at;
    if (at == lines.size()) return w;
    ++at;
  }
  return "";
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines) {
    if (l == line) return true;
  }
  return false;
}

std::string DefaultSetOutcome() {
  return platform::FileType(std::string(BV_DATA_DIR) + "Levels/Brimvale XL.BVXL") ==
                 platform::kFileFile
             ? "  Success"
             : "  Fail";
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  platform::CreateDir(platform::ExtractDir(path));
  auto out = platform::OpenWrite(path);
  return out && out->WriteString(bytes) && out->Close();
}

void MakeUserFolders(const bvtest::Sandbox& box) {
  for (const std::string& dir :
       {box.DataHome(), box.DataHome() + "/KTR Software", box.UserData()}) {
    platform::CreateDir(dir);
  }
}

// The game to run: $BV_EXE, else the executable of this build.
bvtest::LaunchOptions WithExe(bvtest::LaunchOptions options = {}) {
  if (options.exe.empty()) {
    const char* exe = std::getenv("BV_EXE");
    options.exe = exe && *exe ? exe : std::string(BV_BINARY_DIR) + "/brimvale";
  }
  return options;
}

struct timespec ModifiedAt(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  return st.st_mtim;
}

// Runs the game until its start-up log is complete; the log's lines. A log
// left by an earlier run must first be rewritten.
std::vector<std::string> StartAndReadLog(bvtest::Sandbox& box, bvtest::GameProcess& game) {
  const std::string path = box.UserData() + "/DebugLog";
  const struct timespec old = ModifiedAt(path);
  for (int waited = 0; waited < kStartMs; waited += 20) {
    const struct timespec now = ModifiedAt(path);
    bool rewritten = now.tv_sec != old.tv_sec || now.tv_nsec != old.tv_nsec;
    std::string text = bvtest::ReadText(path);
    if (rewritten && text.find("*** END LOG ***") != std::string::npos) return SplitCrLf(text);
    if (!game.Running()) break;
    usleep(20000);
  }
  ADD_FAILURE() << "no complete start-up log; stderr: " << game.Stderr();
  return SplitCrLf(bvtest::ReadText(path));
}

}  // namespace

TEST(GameRun, FirstRunQuitFromTheTitle) {
  BV_SKIP_WITHOUT_XVFB();
  // Escape on the title, Ctrl+Q, and a termination request from the
  // system, which arrives as the window's close request.
  for (const std::string quit : {"Escape", "ctrl+q", "SIGTERM"}) {
    SCOPED_TRACE(quit);
    bvtest::Sandbox box(bvtest::Sandbox::kXvfb, "anna");
    ASSERT_TRUE(box.Ok()) << box.Error();
    auto game = box.Launch(WithExe());
    ASSERT_TRUE(game);
    std::vector<std::string> log = StartAndReadLog(box, *game);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "Initialising game...");
    EXPECT_EQ(MissingInOrder(log, {"Initialising game...", "Initialising player profile...",
                                   "  Profile loaded/created: Anna", "Loading configuration...",
                                   "  Using defaults, no file found", "Starting graphics...",
                                   "Loading graphics...", "Loading audio...",
                                   "Initialising global data...",
                                   "Checking command line for level set import...",
                                   "  No file(s) found", "Loading default levels (Brimvale XL)...",
                                   DefaultSetOutcome(), "Initialising menu...",
                                   "Starting menu music...", "Starting main menu loop...",
                                   "*** END LOG ***"}),
              "");
    EXPECT_EQ(log[log.size() - 2], "Starting main menu loop...");
    EXPECT_EQ(log.back(), "*** END LOG ***");

    ASSERT_TRUE(game->WaitForWindow(kStartMs));
    // The window shows something other than black.
    bvtest::Image shot = game->WindowScreenshot();
    bool drawn = false;
    for (uint32_t p : shot.pixels) drawn = drawn || (p & 0xFFFFFF) != 0;
    EXPECT_TRUE(drawn) << "blank window";

    if (quit == "SIGTERM") {
      ASSERT_EQ(kill(game->Pid(), SIGTERM), 0);
    } else {
      ASSERT_TRUE(game->Key(quit));
    }
    bvtest::ExitStatus status = game->WaitExit(kStartMs);
    EXPECT_TRUE(status.Exited(0)) << status.Describe() << game->Stderr();
    EXPECT_EQ(platform::FileType(box.UserData() + "/DebugLog"), platform::kFileNone);

    // The configuration holds the window that was opened and the defaults.
    std::smatch opened;
    std::string windowLine;
    for (const auto& l : log) {
      if (std::regex_match(l, opened, std::regex("  (\\d+)x(\\d+)x(\\d+) - Windowed"))) {
        windowLine = opened[1].str() + "," + opened[2].str() + "," + opened[3].str();
      }
    }
    ASSERT_FALSE(windowLine.empty()) << "no window opening logged";
    std::string config = bvtest::ReadText(box.UserData() + "/config.ini");
    std::regex form(
        "\\[bvxl_prefs\\]\r\n\\[display\\]\r\n" + windowLine +
        ",\\d+\r\n\\[fullscreen\\]\r\n0\r\n\\[resize\\]\r\n1\r\n\\[vsync\\]\r\n1\r\n"
        "\\[custom_cursor\\]\r\n1\r\n\\[hud_alpha\\]\r\n0\\.699999988\r\n\\[show_dust\\]\r\n1\r\n"
        "\\[fx_volume\\]\r\n0\\.699999988\r\n\\[music_volume\\]\r\n0\\.400000006\r\n"
        "\\[cache_music\\]\r\n0\r\n\\[music_seq\\]\r\n0\r\n\\[last_profile\\]\r\nAnna\r\n");
    EXPECT_TRUE(std::regex_match(config, form)) << config;
    struct stat st {};
    ASSERT_EQ(stat((box.UserData() + "/config.ini").c_str(), &st), 0);
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(st.st_mode & 07777 & ~(0666u & ~mask), 0u)
        << "config.ini mode " << std::oct << (st.st_mode & 07777);
  }
}

TEST(GameRun, TheNextStartKnowsHowTheLastRunEnded) {
  struct Case {
    const char* name;
    std::string config;
    bool killFirst;  // a first run killed once its start-up is complete
    std::vector<std::string> wanted;
    std::vector<std::string> unwanted;
  };
  const std::string written =
      "[bvxl_prefs]\r\n[display]\r\n1024,768,32,60\r\n[fullscreen]\r\n0\r\n[resize]\r\n0\r\n"
      "[cache_music]\r\n1\r\n";
  const Case cases[] = {
      {"after a killed run", written, true,
       {"Loading configuration...", "  File found, loading configuration...",
        "    Display defaults selected - last run error", "    Fullscreen default - last run error",
        "Starting graphics..."},
       {"    Cache music: 1"}},
      {"after a clean run", written, false,
       {"  File found, loading configuration...", "    Display: 1024x768x32 @ 60hz requested",
        "    Fullscreen: 0", "    Cache music: 1"},
       {"    Display defaults selected - last run error"}},
      {"wrong header", "[bvxl_prefs ]\r\n[fullscreen]\r\n0\r\n", true,
       {"Loading configuration...", "  Using defaults, file not valid", "Starting graphics..."},
       {"    Fullscreen default - last run error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bvtest::Sandbox box;
    ASSERT_TRUE(box.Ok()) << box.Error();
    MakeUserFolders(box);
    ASSERT_TRUE(WriteFile(box.UserData() + "/config.ini", c.config));
    if (c.killFirst) {
      auto first = box.Launch(WithExe());
      ASSERT_TRUE(first);
      StartAndReadLog(box, *first);
      first->Kill();
      ASSERT_EQ(platform::FileType(box.UserData() + "/DebugLog"), platform::kFileFile);
      // The killed run never rewrote the configuration.
      ASSERT_TRUE(WriteFile(box.UserData() + "/config.ini", c.config));
    }
    auto game = box.Launch(WithExe());
    ASSERT_TRUE(game);
    std::vector<std::string> log = StartAndReadLog(box, *game);
    EXPECT_EQ(log.front(), "Initialising game...") << "the old log was not replaced";
    EXPECT_EQ(MissingInOrder(log, c.wanted), "");
    for (const auto& line : c.unwanted) EXPECT_FALSE(Contains(log, line)) << line;
    game->Kill();
  }
}

TEST(GameRun, LaunchedLevelSetFiles) {
  bvtest::TempDir files("bvlaunch");
  auto makeSet = [&](const std::string& name, bool valid) {
    std::string path = files / name;
    if (!valid) return WriteFile(path, "not a level set") ? path : std::string();
    TLevelSet set;
    set.title = "Launched";
    set.numLevels = 1;
    auto lev = std::make_shared<TLevel>();
    lev->width = 8;
    lev->height = 8;
    set.levels.push_back(lev);
    platform::Bank bytes = set.ToBytes();
    return platform::SaveBank(bytes, path) ? path : std::string();
  };
  const std::string good = makeSet("Good One.BVXL", true);
  const std::string other = makeSet("Other.BVXL", true);
  const std::string broken = makeSet("Broken.BVXL", false);
  const std::string lower = makeSet("lower.bvxl", true);
  const std::string demo = makeSet("<DEMO>.BVXL", true);
  ASSERT_FALSE(good.empty() || other.empty() || broken.empty() || lower.empty() || demo.empty());

  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string outcome;
    std::vector<std::string> copied, notCopied;
  };
  const Case cases[] = {
      {"broken first, then a good one", {broken, good}, "    \"Good One\" imported and loaded",
       {"Broken.BVXL", "Good One.BVXL"}, {}},
      {"only the first loadable one", {good, other}, "    \"Good One\" imported and loaded",
       {"Good One.BVXL"}, {"Other.BVXL"}},
      {"lower-case extension", {lower}, "    No valid level set found", {}, {"lower.bvxl"}},
      {"a training-set name", {demo}, "    No valid level set found", {}, {"<DEMO>.BVXL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bvtest::Sandbox box;
    ASSERT_TRUE(box.Ok()) << box.Error();
    bvtest::LaunchOptions options;
    options.args = c.args;
    auto game = box.Launch(WithExe(options));
    ASSERT_TRUE(game);
    std::vector<std::string> log = StartAndReadLog(box, *game);
    game->Kill();
    EXPECT_EQ(MissingInOrder(log, {"Checking command line for level set import...",
                                   "  File(s) found, checking...", c.outcome}),
              "");
    bool loaded = c.outcome.find("imported and loaded") != std::string::npos;
    EXPECT_EQ(Contains(log, "Loading default levels (Brimvale XL)..."), !loaded);
    for (const auto& f : c.copied) {
      EXPECT_EQ(platform::FileType(box.UserData() + "/Levels/" + f), platform::kFileFile) << f;
    }
    for (const auto& f : c.notCopied) {
      EXPECT_EQ(platform::FileType(box.UserData() + "/Levels/" + f), platform::kFileNone) << f;
    }
  }
}

TEST(GameRun, UserNameNamesTheFirstProfile) {
  struct Case {
    const char* user;  // nullptr: USER unset
    const char* shown;
  };
  const Case cases[] = {{"anna", "Anna"}, {"o'neil", "O'neil"}, {"", " "}, {nullptr, " "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user ? c.user : "<unset>");
    bvtest::Sandbox box;
    ASSERT_TRUE(box.Ok()) << box.Error();
    bvtest::LaunchOptions options;
    if (c.user) {
      options.env = {{"USER", c.user}};
    } else {
      options.unsetEnv = {"USER"};
    }
    auto game = box.Launch(WithExe(options));
    ASSERT_TRUE(game);
    std::vector<std::string> log = StartAndReadLog(box, *game);
    game->Kill();
    EXPECT_TRUE(Contains(log, std::string("  Profile loaded/created: ") + c.shown));
  }
}
