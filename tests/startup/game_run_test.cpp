// The built game, run from outside: the start-up log while it runs, the
// clean exit with its configuration file, and the verdict on the last run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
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

// A sandbox on a private X server where there is one, so that the intro can
// be skipped; the offscreen driver otherwise (the intro then plays out).
std::unique_ptr<bvtest::Sandbox> NewSandbox(const std::string& user = "tester") {
  return std::make_unique<bvtest::Sandbox>(
      bvtest::XvfbAvailable() ? bvtest::Sandbox::kXvfb : bvtest::Sandbox::kOffscreen, user);
}

// Runs the game until its start-up log is complete; the log's lines. A log
// left by an earlier run must first be rewritten. On an X server the intro,
// which plays for many seconds, is skipped with a left click: clicks are
// made only while the intro's line is the last one logged, since the intro
// drops earlier input and start-up flushes what arrives after it.
std::vector<std::string> StartAndReadLog(bvtest::Sandbox& box, bvtest::GameProcess& game) {
  using Clock = std::chrono::steady_clock;
  const std::string path = box.UserData() + "/DebugLog";
  const std::string intro = "Playing intro sequence...\r\n";
  const struct timespec old = ModifiedAt(path);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kStartMs);
  Clock::time_point lastClick{};
  bool window = false;
  while (Clock::now() < deadline) {
    const struct timespec now = ModifiedAt(path);
    bool rewritten = now.tv_sec != old.tv_sec || now.tv_nsec != old.tv_nsec;
    std::string text = bvtest::ReadText(path);
    if (rewritten && text.find("*** END LOG ***") != std::string::npos) return SplitCrLf(text);
    if (!game.Running()) break;
    size_t at = text.find(intro);
    bool inIntro = rewritten && at != std::string::npos && at + intro.size() == text.size();
    if (inIntro && box.X() && Clock::now() - lastClick > std::chrono::milliseconds(500)) {
      if (!window) window = game.WaitForWindow(kStartMs);
      int x, y, w, h;
      if (window && game.WindowGeometry(&x, &y, &w, &h)) game.ClickAt(w / 2, h / 2, 1);
      lastClick = Clock::now();
    }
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
    auto sandbox = NewSandbox();
    bvtest::Sandbox& box = *sandbox;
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
  // A level-set file of one small level with this title, or a broken one.
  auto setBytes = [](const std::string& title) {
    TLevelSet set;
    set.title = title;
    set.numLevels = 1;
    auto lev = std::make_shared<TLevel>();
    lev->width = 8;
    lev->height = 8;
    set.levels.push_back(lev);
    platform::Bank bank = set.ToBytes();
    return std::string(reinterpret_cast<const char*>(bank.Data()), bank.Size());
  };
  const std::string broken = "not a level set";
  auto place = [&](const std::string& path, const std::string& bytes) {
    return WriteFile(path, bytes) ? path : std::string();
  };
  const std::string good = place(files / "Good One.BVXL", setBytes("Launched"));
  const std::string other = place(files / "Other.BVXL", setBytes("Other"));
  const std::string bad = place(files / "Broken.BVXL", broken);
  const std::string lower = place(files / "lower.bvxl", setBytes("Lower"));
  const std::string demo = place(files / "<DEMO>.BVXL", setBytes("Demo"));
  const std::string badGood = place(files / "sub/Good One.BVXL", broken);
  const std::string padded = setBytes("Big");
  const std::string big =
      place(files / "Big.BVXL", padded + std::string(kSetMaxFileBytes + 1 - padded.size(), 'x'));
  const std::string longName(245, 'L');
  const std::string longOne = place(files / (longName + ".BVXL"), setBytes("Long"));
  ASSERT_FALSE(good.empty() || other.empty() || bad.empty() || lower.empty() || demo.empty() ||
               badGood.empty() || big.empty() || longOne.empty());
  const std::string present = setBytes("Present");

  const std::string checking = "Checking command line for level set import...";
  const std::string found = "  File(s) found, checking...";
  const std::string defaults = "Loading default levels (Brimvale XL)...";
  const std::string none = "    No valid level set found";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> inLevels;  // there before the start
    std::vector<std::string> wanted;  // in this order
    std::vector<std::string> unwanted;
    std::vector<std::string> copied, notCopied;
  };
  const Case cases[] = {
      // What the reader refuses is never copied into the level-set folder.
      {"broken first, then a good one", {bad, good}, {},
       {checking, found, "    \"Good One\" imported and loaded", "Initialising menu..."}, {defaults},
       {"Good One.BVXL"}, {"Broken.BVXL"}},
      {"larger than any level set", {big}, {}, {checking, found, none, defaults}, {}, {},
       {"Big.BVXL"}},
      {"a name of 245 bytes", {longOne}, {},
       {checking, found, "    \"" + longName + "\" imported and loaded"}, {defaults},
       {longName + ".BVXL"}, {}},
      {"only the first loadable one", {good, other}, {},
       {checking, found, "    \"Good One\" imported and loaded"}, {defaults},
       {"Good One.BVXL"}, {"Other.BVXL"}},
      {"lower-case extension", {lower}, {},
       {checking, found, none, defaults, DefaultSetOutcome()}, {}, {}, {"lower.bvxl"}},
      {"a training-set name", {demo}, {}, {checking, found, none, defaults}, {}, {},
       {"<DEMO>.BVXL"}},
      // The launched file is broken, the one already there loads and stays.
      {"a set of that name is already there", {badGood}, {{"Good One.BVXL", present}},
       {checking, found, "    \"Good One\" imported and loaded"}, {defaults}, {}, {}},
      {"the default set does not load", {}, {{"Brimvale XL.BVXL", broken}},
       {checking, "  No file(s) found", defaults, "  Fail", "Initialising menu...",
        "Starting main menu loop...", "*** END LOG ***"},
       {found}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sandbox = NewSandbox();
    bvtest::Sandbox& box = *sandbox;
    ASSERT_TRUE(box.Ok()) << box.Error();
    MakeUserFolders(box);
    for (const auto& [name, bytes] : c.inLevels) {
      ASSERT_TRUE(WriteFile(box.UserData() + "/Levels/" + name, bytes));
    }
    bvtest::LaunchOptions options;
    options.args = c.args;
    auto game = box.Launch(WithExe(options));
    ASSERT_TRUE(game);
    std::vector<std::string> log = StartAndReadLog(box, *game);
    game->Kill();
    EXPECT_EQ(MissingInOrder(log, c.wanted), "");
    for (const auto& line : c.unwanted) EXPECT_FALSE(Contains(log, line)) << line;
    for (const auto& f : c.copied) {
      EXPECT_EQ(platform::FileType(box.UserData() + "/Levels/" + f), platform::kFileFile) << f;
    }
    for (const auto& f : c.notCopied) {
      EXPECT_EQ(platform::FileType(box.UserData() + "/Levels/" + f), platform::kFileNone) << f;
    }
    for (const auto& [name, bytes] : c.inLevels) {
      EXPECT_EQ(bvtest::ReadText(box.UserData() + "/Levels/" + name), bytes) << name;
    }
  }
}

// The system asks the game to end while it starts (as at logout): the game
// ends at once instead of after the intro and the loading, through the same
// clean exit as from the title. A save that fails at that exit is told on
// the error output.
TEST(GameRun, ATerminationSignalDuringStartUpEndsTheGameCleanly) {
  for (const bool blocked : {false, true}) {
    SCOPED_TRACE(blocked ? "config.ini cannot be written" : "a plain start");
    bvtest::Sandbox box;  // offscreen: the intro plays out for many seconds
    ASSERT_TRUE(box.Ok()) << box.Error();
    MakeUserFolders(box);
    if (blocked) {
      ASSERT_TRUE(platform::CreateDir(box.UserData() + "/config.ini"));
    }
    auto game = box.Launch(WithExe());
    ASSERT_TRUE(game);
    ASSERT_TRUE(box.WaitForText(box.UserData() + "/DebugLog", "Playing intro sequence...", kStartMs))
        << game->Stderr();
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(game->Pid(), SIGTERM), 0);
    bvtest::ExitStatus status = game->WaitExit(kStartMs);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - sent);
    EXPECT_TRUE(status.Exited(0)) << status.Describe();
    EXPECT_LT(took.count(), bvtest::Scaled(2000)) << "the intro alone plays for about ten seconds";
    EXPECT_EQ(platform::FileType(box.UserData() + "/DebugLog"), platform::kFileNone);
    const std::string told = "Your settings and progress could not be saved: the disk may be full.";
    if (blocked) {
      EXPECT_NE(game->Stderr().find(told), std::string::npos) << game->Stderr();
      EXPECT_EQ(platform::FileType(box.UserData() + "/config.ini"), platform::kFileDir);
    } else {
      EXPECT_EQ(game->Stderr().find(told), std::string::npos) << game->Stderr();
      EXPECT_NE(bvtest::ReadText(box.UserData() + "/config.ini").find("[bvxl_prefs]"),
                std::string::npos);
    }
  }
}

// A kill during a save leaves its temporary file behind; the next start
// removes every one of the game's own naming, and nothing else.
TEST(GameRun, StartUpRemovesTheTemporaryFilesOfKilledSaves) {
  auto sandbox = NewSandbox();
  bvtest::Sandbox& box = *sandbox;
  ASSERT_TRUE(box.Ok()) << box.Error();
  MakeUserFolders(box);
  const std::string stale[] = {"/.config.ini.0a1b2c3d4e.tmp", "/Profiles/.Anna.profile.zz00zz00zz.tmp",
                               "/Levels/.Quick.BVXL.k3k3k3k3k3.tmp", "/Key Maps/.config.5555544444.tmp"};
  const std::string kept[] = {"/notes.tmp", "/Levels/.Quick.BVXL.tmp"};
  for (const std::string& f : stale) ASSERT_TRUE(WriteFile(box.UserData() + f, "torn"));
  for (const std::string& f : kept) ASSERT_TRUE(WriteFile(box.UserData() + f, "mine"));
  auto game = box.Launch(WithExe());
  ASSERT_TRUE(game);
  std::vector<std::string> log = StartAndReadLog(box, *game);
  game->Kill();
  for (const std::string& f : stale) {
    EXPECT_EQ(platform::FileType(box.UserData() + f), platform::kFileNone) << f;
    EXPECT_TRUE(Contains(log, "  \"" + platform::StripDir(f) + "\" removed")) << f;
  }
  EXPECT_EQ(MissingInOrder(log, {"Initialising game...", "Removing stale temporary files...",
                                 "Initialising player profile..."}),
            "");
  for (const std::string& f : kept) EXPECT_EQ(bvtest::ReadText(box.UserData() + f), "mine") << f;
}

TEST(GameRun, UserNameNamesTheFirstProfile) {
  struct Case {
    const char* user;  // nullptr: USER unset
    const char* shown;
  };
  // A control character would break the profile's name line: it is dropped.
  const Case cases[] = {{"anna", "Anna"}, {"o'neil", "O'neil"}, {"", " "}, {nullptr, " "},
                        {"odd\nuser", "Odduser"}, {"\x1b", " "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user ? c.user : "<unset>");
    auto sandbox = NewSandbox();
    bvtest::Sandbox& box = *sandbox;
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

TEST(GameRun, WithoutTheTileAnimationsStartUpEnds) {
  // A copy of the game whose data folder lacks the tile animation file (and
  // the intro's logo, which leaves the intro out).
  bvtest::GameCopy copy(WithExe().exe);
  ASSERT_TRUE(copy.Ok()) << copy.Error();
  ASSERT_TRUE(copy.Remove("Gfx/tileData.ini"));
  ASSERT_TRUE(copy.Remove("Gfx/ktrLogoIntro.png"));

  bvtest::Sandbox box;  // offscreen: the message box goes to the error output
  ASSERT_TRUE(box.Ok()) << box.Error();
  bvtest::LaunchOptions options;
  options.exe = copy.Exe();
  auto game = box.Launch(options);
  ASSERT_TRUE(game);
  bvtest::ExitStatus status = game->WaitExit(kStartMs);
  EXPECT_TRUE(status.Exited(0)) << status.Describe();
  EXPECT_NE(game->Stderr().find("Failed to initialise tile animations"), std::string::npos)
      << game->Stderr();
  // The log stays behind, ending with the failure and without its end line.
  std::vector<std::string> log = SplitCrLf(bvtest::ReadText(box.UserData() + "/DebugLog"));
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "Reading tile animation data...");
  EXPECT_EQ(log.back(), "  Failed to open tile animation file");
}

TEST(GameRun, WithoutTheTrainingSetsStartUpEnds) {
  // The demo plays behind the menus and the tutorial is a menu choice away:
  // a copy of the game without either set (missing, or not a level set)
  // ends its start-up with a message and status 0, and never gets to play.
  struct Case {
    const char* file;
    bool corrupt;
    const char* message;
  };
  const Case cases[] = {
      {"Levels/Trainers/Demo.BVXL", false, "Failed to load the demo levels"},
      {"Levels/Trainers/Tutorial.BVXL", false, "Failed to load the tutorial levels"},
      {"Levels/Trainers/Demo.BVXL", true, "Failed to load the demo levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.corrupt ? " damaged" : " missing"));
    bvtest::GameCopy copy(WithExe().exe);
    ASSERT_TRUE(copy.Ok()) << copy.Error();
    ASSERT_TRUE(c.corrupt ? copy.Write(c.file, "[bvxl_levfile]\r\nbroken") : copy.Remove(c.file));
    ASSERT_TRUE(copy.Remove("Gfx/ktrLogoIntro.png"));  // no intro

    bvtest::Sandbox box;
    ASSERT_TRUE(box.Ok()) << box.Error();
    bvtest::LaunchOptions options;
    options.exe = copy.Exe();
    auto game = box.Launch(options);
    ASSERT_TRUE(game);
    bvtest::ExitStatus status = game->WaitExit(kStartMs);
    EXPECT_TRUE(status.Exited(0)) << status.Describe();
    EXPECT_NE(game->Stderr().find(c.message), std::string::npos) << game->Stderr();
    const std::string log = bvtest::ReadText(box.UserData() + "/DebugLog");
    EXPECT_EQ(log.find("Starting main menu loop..."), std::string::npos);
  }
}
