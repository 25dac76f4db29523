// The editor in the real game, driven from outside on a private X server:
// from the title into the editor, a new set with a small level painted,
// checked, stored and play-tested to the exit with the keys, the set saved
// and the editor left; then the saved set loads in the game and its level
// plays to the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "levels/level_set.h"
#include "platform/files.h"
#include "support/harness.h"

namespace {

constexpr int kStartMs = 30000;

bool WriteFile(const std::string& path, const std::string& bytes) {
  platform::CreateDir(platform::ExtractDir(path));
  auto out = platform::OpenWrite(path);
  return out && out->WriteString(bytes) && out->Close();
}

// The game to run, $BV_EXE or the executable of this build, with its arguments.
bvtest::LaunchOptions Game(std::vector<std::string> args = {}) {
  bvtest::LaunchOptions options;
  const char* exe = std::getenv("BV_EXE");
  options.exe = exe && *exe ? exe : std::string(BV_BINARY_DIR) + "/brimvale";
  options.args = std::move(args);
  return options;
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Runs until the start-up log is complete, skipping the intro with clicks
// while it is the last step logged.
bool Start(bvtest::Sandbox& box, bvtest::GameProcess& game) {
  const std::string log = box.UserData() + "/DebugLog";
  const std::string intro = "Playing intro sequence...\r\n";
  bool window = false;
  for (int waited = 0; waited < kStartMs; waited += 250) {
    const std::string text = bvtest::ReadText(log);
    if (text.find("*** END LOG ***") != std::string::npos) return game.WaitForWindow(kStartMs);
    if (!game.Running()) return false;
    const size_t at = text.find(intro);
    if (at != std::string::npos && at + intro.size() == text.size()) {
      if (!window) window = game.WaitForWindow(kStartMs);
      if (window) game.ClickAt(512, 384, 1);
    }
    Pause(250);
  }
  return false;
}

// A click the game cannot miss: it reads the buttons held once a tick, and
// a slow frame takes a press and its release together.
void ClickAt(bvtest::GameProcess& game, int x, int y) {
  game.MoveMouse(x, y);
  Pause(150);
  game.MouseDown(1);
  Pause(600);
  game.MouseUp(1);
  Pause(500);
}

// Centre of item i (from 1) of a five-item menu on a 1024 x 768 screen.
int MenuItemY(int i) { return 288 + 48 * (i - 1); }

// Six points around the middle of a 1024 x 768 screen: inside the level-set
// menu's panel, and inside the edit screen's map window.
constexpr int kProbes[6][2] = {{232, 200}, {232, 560}, {790, 200}, {790, 560}, {512, 200}, {512, 560}};

bool SetMenuShown(const bvtest::Image& shot) {
  for (const auto& p : kProbes) {
    const uint32_t c = shot.At(p[0], p[1]);
    const int r = int(c >> 16 & 255), g = int(c >> 8 & 255), b = int(c & 255);
    if (r - g < 25 || r - b < 25) return false;
  }
  return true;
}

bool MapShown(const bvtest::Image& shot) {
  for (const auto& p : kProbes) {
    if ((shot.At(p[0], p[1]) & 0xFFFFFF) != 0) return false;
  }
  return true;
}

// A menu of five buttons (the main and the extras menu): each button's face
// or caption across the middle of its row, nothing of the kind above or below.
bool MenuShown(const bvtest::Image& shot) {
  auto button = [&](int y) {
    int hits = 0, all = 0;
    for (int x = 420; x < 604; x += 4) {
      const uint32_t c = shot.At(x, y);
      const int r = int(c >> 16 & 255), g = int(c >> 8 & 255), b = int(c & 255);
      const bool face = b > r + 20 && b > 70;
      const bool hover = g > r + 40 && g > b + 20 && g > 100;
      const bool caption = r > 170 && g > 170 && b > 170;
      hits += face || hover || caption ? 1 : 0;
      ++all;
    }
    return hits * 10 > all * 6;
  };
  for (int i = 1; i <= 5; ++i) {
    if (!button(MenuItemY(i) - 8)) return false;
  }
  return !button(MenuItemY(0) - 8) && !button(MenuItemY(6) - 8);
}

// Waits until the window shows what `shown` looks for.
bool WaitFor(bvtest::GameProcess& game, bool (*shown)(const bvtest::Image&), bool wanted = true) {
  for (int waited = 0; waited < kStartMs; waited += 200) {
    const bvtest::Image shot = game.WindowScreenshot();
    if (!shot.Empty() && shown(shot) == wanted) return true;
    Pause(200);
  }
  return false;
}

void Key(bvtest::GameProcess& game, const std::string& key) {
  game.Key(key);
  Pause(500);
}

// A sandbox with a windowed 1024 x 768 configuration and the profile
// "tester", and the game started in it past its intro.
class EditorRun : public ::testing::Test {
 protected:
  void StartGame() {
    box = std::make_unique<bvtest::Sandbox>(bvtest::Sandbox::kXvfb, "tester");
    ASSERT_TRUE(box->Ok()) << box->Error();
    for (const std::string& dir :
         {box->DataHome(), box->DataHome() + "/KTR Software", box->UserData()}) {
      platform::CreateDir(dir);
    }
    ASSERT_TRUE(WriteFile(box->UserData() + "/config.ini",
                          "[bvxl_prefs]\r\n[display]\r\n1024,768,32,60\r\n[fullscreen]\r\n0\r\n"
                          "[resize]\r\n0\r\n[custom_cursor]\r\n0\r\n"));
    game = box->Launch(Game());
    ASSERT_TRUE(game);
    ASSERT_TRUE(Start(*box, *game)) << game->Stderr();
  }
  // From the title through the extras menu to the level-set menu.
  void OpenEditor() {
    Key(*game, "Return");                  // the title: to the main menu
    ASSERT_TRUE(WaitFor(*game, MenuShown)) << "no main menu";
    ClickAt(*game, 512, MenuItemY(4));     // "Extras"
    ASSERT_TRUE(WaitFor(*game, MenuShown));
    ClickAt(*game, 512, MenuItemY(2));     // "Level Editor"
    ASSERT_TRUE(WaitFor(*game, SetMenuShown)) << "no level-set menu";
  }

  std::unique_ptr<bvtest::Sandbox> box;
  std::unique_ptr<bvtest::GameProcess> game;
};

}  // namespace

TEST_F(EditorRun, ASetMadeInTheEditorIsSavedAndPlays) {
  BV_SKIP_WITHOUT_XVFB();
  ASSERT_NO_FATAL_FAILURE(StartGame());
  Pause(500);
  ASSERT_NO_FATAL_FAILURE(OpenEditor());
  ClickAt(*game, 376, 256);              // "Create new level set"
  ASSERT_TRUE(WaitFor(*game, SetMenuShown, false));
  Key(*game, "Return");                  // "Create" with the defaults
  ASSERT_TRUE(WaitFor(*game, SetMenuShown));
  ClickAt(*game, 376, 464);              // "Create new level": the edit screen at 64 px a cell
  ASSERT_TRUE(WaitFor(*game, MapShown)) << "no edit screen";
  ClickAt(*game, 844, 208);              // the start position on the palette
  ClickAt(*game, 60, 112);               // cell (0, 0)
  ClickAt(*game, 860, 160);              // a gem
  ClickAt(*game, 124, 112);              // cell (1, 0)
  ClickAt(*game, 892, 304);              // the exit
  ClickAt(*game, 188, 112);              // cell (2, 0)
  Key(*game, "c");                       // check: no errors
  Key(*game, "Return");
  Key(*game, "s");                       // store: "Level stored successfully."
  Key(*game, "Return");
  Key(*game, "t");                       // the play-test
  ASSERT_TRUE(WaitFor(*game, MapShown, false)) << "no play-test";
  game->KeyDown("Right");                // to the gem and on to the opened exit
  const bool back = WaitFor(*game, MapShown);
  game->KeyUp("Right");
  ASSERT_TRUE(back) << "the play-test did not end";
  Key(*game, "Return");                  // the result box
  Key(*game, "Escape");                  // back to the level-set menu
  ASSERT_TRUE(WaitFor(*game, SetMenuShown));
  Key(*game, "s");                       // save the set
  Key(*game, "Return");
  Key(*game, "Return");                  // "Level set saved."
  Key(*game, "Escape");                  // leave the editor
  ASSERT_TRUE(WaitFor(*game, MenuShown)) << "no extras menu";
  ClickAt(*game, 512, MenuItemY(5));     // "Back to Main Menu"
  ASSERT_TRUE(WaitFor(*game, MenuShown));
  ClickAt(*game, 512, MenuItemY(5));     // "Exit to Desktop"
  bvtest::ExitStatus status = game->WaitExit(kStartMs);
  EXPECT_TRUE(status.Exited(0)) << status.Describe() << game->Stderr();

  const std::string file = box->UserData() + "/Levels/Levels by Tester.BVXL";
  auto bytes = platform::LoadBank(file);
  ASSERT_TRUE(bytes) << "the set was not saved";
  auto set = TLevelSet::FromBytes(*bytes, "Levels by Tester");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->title, "Tester's levels");
  ASSERT_EQ(set->numLevels, 1);
  const TLevel& lv = *set->levels[0];
  EXPECT_EQ(lv.width, 3);
  EXPECT_EQ(lv.height, 1);
  EXPECT_EQ(lv.map[0][0], 104);
  EXPECT_EQ(lv.map[1][0], 1);
  EXPECT_EQ(lv.map[2][0], 32);
  EXPECT_GE(lv.version, 2049);
  EXPECT_LE(lv.version, 32000);
  EXPECT_EQ(lv.timeLimit, 300);
  // The profile now counts the stored level as completed.
  EXPECT_NE(bvtest::ReadText(box->UserData() + "/Profiles/Tester.profile").find("Levels by Tester"),
            std::string::npos);

  // The set loads in the game ...
  auto again = box->Launch(Game({file}));
  ASSERT_TRUE(again);
  ASSERT_TRUE(Start(*box, *again)) << again->Stderr();
  EXPECT_NE(bvtest::ReadText(box->UserData() + "/DebugLog")
                .find("    \"Levels by Tester\" imported and loaded"),
            std::string::npos);
  again->Key("Escape");
  EXPECT_TRUE(again->WaitExit(kStartMs).Exited(0));

  // ... and its level plays to the exit.
  std::string out;
  bvtest::ExitStatus replay =
      bvtest::RunCommand({std::string(BV_BINARY_DIR) + "/bvreplay", file, "1", "--moves-text",
                          "R200"},
                         {}, &out, 60000);
  EXPECT_TRUE(replay.Exited(0)) << replay.Describe() << out;
  EXPECT_NE(out.find("\"outcome\":\"completed\""), std::string::npos) << out;
}

TEST_F(EditorRun, InTheEditorOnlyATerminationSignalEndsTheGameAndItEndsCleanly) {
  BV_SKIP_WITHOUT_XVFB();
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_NO_FATAL_FAILURE(OpenEditor());
  ASSERT_TRUE(platform::DeleteFile(box->UserData() + "/config.ini"));

  Key(*game, "ctrl+q");
  Pause(1500);
  EXPECT_TRUE(game->Running()) << "the quit keys are dropped in the editor";
  ASSERT_EQ(kill(game->Pid(), SIGTERM), 0);
  bvtest::ExitStatus status = game->WaitExit(kStartMs);
  EXPECT_TRUE(status.Exited(0)) << status.Describe() << game->Stderr();
  EXPECT_EQ(platform::FileType(box->UserData() + "/DebugLog"), platform::kFileNone);
  EXPECT_EQ(platform::FileType(box->UserData() + "/config.ini"), platform::kFileFile)
      << "the exit sequence writes the configuration";
}
