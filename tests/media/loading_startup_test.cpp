// The built game at start-up, run from outside: the intro skipped by a left
// click, the loading screen's layout on a screenshot, and the fatal media
// failures on damaged copies of the game's data.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/image.h"
#include "support/harness.h"

namespace {

constexpr int kStartMs = 60000;

std::string GameExe() {
  const char* exe = std::getenv("BV_EXE");
  return exe && *exe ? exe : std::string(BV_BINARY_DIR) + "/brimvale";
}

std::string LogOf(const bvtest::Sandbox& box) { return box.UserData() + "/DebugLog"; }

// The pixels that the built-in text font inks fully for a text, drawn here
// on the offscreen screen: (column, row) pairs from the text's top-left.
std::vector<std::pair<int, int>> FullInk(const std::string& text) {
  std::vector<std::pair<int, int>> ink;
  if (!platform::OpenScreen(640, 64, 0, 0)) return ink;
  platform::Cls();
  platform::SetColor(255, 255, 255);
  platform::DrawText(text, 0, 0);
  const int w = platform::TextWidth(text), h = platform::TextHeight(text);
  std::vector<uint32_t> px = platform::ReadScreenPixels(0, 0, w, h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      if ((px[size_t(row) * w + col] & 0xFFFFFF) == 0xFFFFFF) ink.push_back({col, row});
  platform::CloseScreen();
  return ink;
}

// Whether a text is drawn in `rgb` with its top-left at (x, y).
bool TextAt(const bvtest::Image& shot, const std::vector<std::pair<int, int>>& ink, int x, int y,
            uint32_t rgb) {
  if (ink.size() < 20) return false;
  for (auto [col, row] : ink)
    if ((shot.At(x + col, y + row) & 0xFFFFFF) != rgb) return false;
  return true;
}

const std::string kStatus = "Loading media - please wait";
const std::string kStarting = "Starting...";
const std::string kVersion = "v1.00 (Build 2012.2.25)";

// A status text and the pixels its ink fills.
struct Status {
  const std::string* text;
  std::vector<std::pair<int, int>> ink;
};

// Whether a screenshot of the window shows the loading screen: one of the
// status texts centred below the title picture, the bar's white frame and
// black band 24 pixels below the text's top, and the version line in black
// ending 16 pixels from the right edge, 24 from the bottom.
bool ShowsLoadingScreen(const bvtest::Image& shot, int titleHeight,
                        const std::vector<Status>& statuses,
                        const std::vector<std::pair<int, int>>& versionInk, std::string* why) {
  const int w = shot.width, h = shot.height;
  const int top = (h - 16) / 2 + titleHeight / 2 + 24;
  const int barX = w / 2 - 128, barY = top + 24;
  for (int col = 0; col < 256; ++col) {
    if ((shot.At(barX + col, barY) & 0xFFFFFF) != 0xFFFFFF) return *why = "no bar frame", false;
  }
  if ((shot.At(barX + 1, barY + 1) & 0xFFFFFF) != 0 || (shot.At(barX + 254, barY + 14) & 0xFFFFFF) != 0)
    return *why = "no black band", false;
  bool status = false;
  for (const Status& st : statuses)
    status = status || TextAt(shot, st.ink, (w - 8 * int(st.text->size())) / 2, top, 0xFFFFFF);
  if (!status) return *why = "no centred status text", false;
  if (!TextAt(shot, versionInk, w - 8 * int(kVersion.size()) - 16, h - 24, 0))
    return *why = "no version line", false;
  return true;
}

TEST(LoadingStartup, ClickSkipsTheIntroThenTheLoadingScreenShows) {
  BV_SKIP_WITHOUT_XVFB();
  auto title = platform::LoadPixmap(std::string(BV_DATA_DIR) + "Gfx/title.png");
  ASSERT_TRUE(title);
  const std::vector<Status> statuses = {{&kStatus, FullInk(kStatus)},
                                         {&kStarting, FullInk(kStarting)}};
  const auto versionInk = FullInk(kVersion);
  ASSERT_GE(statuses[0].ink.size(), 20u);
  ASSERT_GE(statuses[1].ink.size(), 20u);
  bvtest::Sandbox box(bvtest::Sandbox::kXvfb);
  ASSERT_TRUE(box.Ok()) << box.Error();
  std::filesystem::create_directories(box.DataHome());
  bvtest::LaunchOptions options;
  options.exe = GameExe();
  auto game = box.Launch(options);
  ASSERT_TRUE(game);
  ASSERT_TRUE(game->WaitForWindow(kStartMs));
  ASSERT_TRUE(box.WaitForText(LogOf(box), "Playing intro sequence...", kStartMs)) << game->Stderr();
  int x, y, w, h;
  ASSERT_TRUE(game->WindowGeometry(&x, &y, &w, &h));
  // Let a few intro frames pass, then click.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The loading screen is up from the first counted step until the title's
  // first frame, the last part of that time showing "Starting..."; catch it
  // on one of several screenshots. Loading takes less time than a
  // screenshot, so the game is held still while each one is taken and let
  // go on for a few milliseconds in between, from before it sees the click
  // (which waits for it in the X server) on.
  // The time the game runs from the click on is counted.
  using Clock = std::chrono::steady_clock;
  Clock::duration ran{};
  ::kill(game->Pid(), SIGSTOP);
  const bool clickSent = game->ClickAt(w / 2, h / 2, 1);
  std::string why = "no screenshot";
  bool seen = false;
  // The game's own time is counted; the wall clock bounds the watch, for a
  // start-up that never ends.
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(bvtest::Scaled(60000));
  while (clickSent && !seen && game->Running() && Clock::now() < deadline) {
    bvtest::Image shot = game->WindowScreenshot();
    if (!shot.Empty()) seen = ShowsLoadingScreen(shot, title->height, statuses, versionInk, &why);
    if (bvtest::ReadText(LogOf(box)).find("*** END LOG ***") != std::string::npos) break;
    const Clock::time_point go = Clock::now();
    ::kill(game->Pid(), SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    ::kill(game->Pid(), SIGSTOP);
    ran += Clock::now() - go;
  }
  const Clock::time_point letGo = Clock::now();
  ::kill(game->Pid(), SIGCONT);
  ASSERT_TRUE(clickSent);
  EXPECT_TRUE(seen) << why;

  // The intro (15 s and more when played) ended at the click.
  ASSERT_TRUE(box.WaitForText(LogOf(box), "Loading audio...", kStartMs));
  ran += Clock::now() - letGo;
  EXPECT_LT(ran, std::chrono::seconds(8));
  const std::string log = bvtest::ReadText(LogOf(box));
  EXPECT_NE(log.find("Playing intro sequence...\r\n  Success\r\n"), std::string::npos) << log;
  game->Kill();
}

// Each case damages a fresh copy of the executable and its data folder.
TEST(DamagedData, FatalMediaFailuresEndWithStatusZero) {
  struct Case {
    const char* what;
    std::function<bool(bvtest::GameCopy&)> damage;
    const char* message;
    const char* logLine;  // the log's last line
  } cases[] = {
      {"missing sound effect",
       [](bvtest::GameCopy& copy) { return copy.Remove("Sfx/Egg Crack.wav"); },
       "Failed to load all sound effects", "  Loading sound effects..."},
      {"missing glyph sheet",
       [](bvtest::GameCopy& copy) { return copy.Remove("Gfx/fontRock.png"); },
       "Failed to load fonts", "    Aborted - not all graphics loaded"},
      {"animation table ends early",
       [](bvtest::GameCopy& copy) {
         return copy.Write("Gfx/animData.ini", "3,1,2,-1\n3,1,2,-1\n");
       },
       "Failed to initialise character animations - ", "  Failed to load character animation file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bvtest::GameCopy copy(GameExe());
    ASSERT_TRUE(copy.Ok()) << copy.Error();
    // Without the intro's logo the intro is left out, which keeps these runs short.
    ASSERT_TRUE(copy.Remove("Gfx/ktrLogoIntro.png"));
    ASSERT_TRUE(c.damage(copy));

    bvtest::Sandbox box;
    ASSERT_TRUE(box.Ok()) << box.Error();
    std::filesystem::create_directories(box.DataHome());
    bvtest::LaunchOptions options;
    options.exe = copy.Exe();
    auto game = box.Launch(options);
    ASSERT_TRUE(game);
    bvtest::ExitStatus status = game->WaitExit(kStartMs);
    EXPECT_TRUE(status.Exited(0)) << status.Describe();
    EXPECT_NE(game->Stderr().find(c.message), std::string::npos) << game->Stderr();
    // The start-up log stays behind without its end line.
    std::string log = bvtest::ReadText(LogOf(box));
    EXPECT_EQ(log.find("*** END LOG ***"), std::string::npos);
    EXPECT_TRUE(log.size() >= std::string(c.logLine).size() + 2 &&
                log.compare(log.size() - std::string(c.logLine).size() - 2, std::string::npos,
                            std::string(c.logLine) + "\r\n") == 0)
        << log;
  }
}

}  // namespace
