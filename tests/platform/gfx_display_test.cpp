// Display modes and presenting frames.
#include <SDL.h>

#include <chrono>
#include <thread>

#include "gfx_fixture.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/sdl_internal.h"
#include "support/harness.h"

using namespace platform;

namespace {

TEST(DisplayModeTest, DepthAndMatchRules) {
  EXPECT_EQ(ReportedDepth(24), 32);
  EXPECT_EQ(ReportedDepth(32), 32);
  EXPECT_EQ(ReportedDepth(16), 16);

  const DisplayMode mode{1024, 768, 32, 60};
  struct Case {
    int w, h, d, r;
    bool match;
  };
  const Case cases[] = {
      {1024, 768, 32, 60, true},  {0, 0, 0, 0, true},         {1024, 0, 0, 0, true},
      {0, 768, 32, 0, true},      {1024, 768, 24, 60, true},  {1024, 768, 16, 60, false},
      {1280, 768, 32, 60, false}, {1024, 720, 32, 60, false}, {1024, 768, 32, 75, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ModeMatches(mode, c.w, c.h, c.d, c.r), c.match)
        << c.w << "x" << c.h << "x" << c.d << "@" << c.r;
  // A mode without a reported rate matches only a request for any rate.
  EXPECT_FALSE(ModeMatches({1024, 768, 32, 0}, 1024, 768, 32, 60));
  EXPECT_TRUE(ModeMatches({1024, 768, 32, 0}, 1024, 768, 32, 0));
}

TEST(DisplayModeTest, ListedModesFollowTheRules) {
  EXPECT_TRUE(OpenGLDriverAvailable());
  DisplayMode desk = DesktopMode();
  EXPECT_GT(desk.width, 0);
  EXPECT_NE(desk.depth, 24);
  for (const DisplayMode& m : ListFullscreenModes()) {
    EXPECT_GT(m.width, 0);
    EXPECT_NE(m.depth, 24);
    EXPECT_TRUE(FullscreenModeExists(m.width, m.height, m.depth, m.refresh));
  }
  EXPECT_FALSE(FullscreenModeExists(12345, 678, 0, 0));
}

TEST(DisplayScreenTest, WindowOpensClosesAndPacesFrames) {
  EXPECT_FALSE(ScreenIsOpen());
  Flip();  // nothing open: harmless
  SetAppTitle("Brimvale XL");
  ASSERT_TRUE(OpenScreen(320, 200, 0, 50));
  EXPECT_TRUE(ScreenIsOpen());
  EXPECT_FALSE(ScreenIsFullscreen());
  EXPECT_EQ(ScreenWidth(), 320);
  SDL_Window* window = internal::Window();
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Brimvale XL");
  EXPECT_EQ(SDL_GetWindowFlags(window) & (SDL_WINDOW_RESIZABLE | SDL_WINDOW_FULLSCREEN), 0u);

  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  };
  // The default pacing of a window with a rate: 10 frames at 50 Hz.
  Flip();
  auto start = Clock::now();
  for (int i = 0; i < 10; ++i) Flip();
  EXPECT_GE(ms(Clock::now() - start), 180);

  // Vertical sync asked for: waited for, or paced in software where the
  // driver does not wait (after a few frames that show it).
  start = Clock::now();
  for (int i = 0; i < 30; ++i) Flip(kSyncOn);
  EXPECT_GE(ms(Clock::now() - start), 400);
  // So are new frames that take more than half a period to draw (on a
  // screen opened again, at 40 Hz, whose driver is not yet known not to
  // wait), which without the wait would come at 75 a second.
  CloseScreen();
  ASSERT_TRUE(OpenScreen(320, 200, 0, 40));
  start = Clock::now();
  for (int i = 0; i < 30; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(13));
    DrawRect(float(i), 0, 1, 1);
    Flip(kSyncOn);
  }
  EXPECT_GE(ms(Clock::now() - start), 580);

  // The frame drawn before a flip is what was read back before it.
  Cls();
  SetColor(10, 200, 30);
  DrawRect(0, 0, 4, 4);
  EXPECT_EQ(ReadScreenPixels(1, 1, 1, 1).at(0), 0xFF0AC81Eu);
  start = Clock::now();
  for (int i = 0; i < 20; ++i) Flip(kSyncOff);
  EXPECT_LT(ms(Clock::now() - start), 350);  // 50 Hz pacing would take 380

  CloseScreen();
  EXPECT_FALSE(ScreenIsOpen());
  EXPECT_EQ(ScreenWidth(), 0);
  EXPECT_FALSE(OpenScreen(0, 200, 0, 0));
}

TEST(DisplayScreenTest, FullScreenOpensInAListedMode) {
  std::vector<DisplayMode> modes = ListFullscreenModes();
  if (modes.empty()) GTEST_SKIP() << "the video driver lists no full-screen modes";
  const DisplayMode& m = modes.front();
  ASSERT_TRUE(OpenScreen(m.width, m.height, m.depth, m.refresh));
  EXPECT_TRUE(ScreenIsFullscreen());
  EXPECT_EQ(ScreenWidth(), m.width);
  EXPECT_EQ(ScreenHeight(), m.height);
  SetColor(255, 0, 255);
  DrawRect(float(m.width - 1), float(m.height - 1), 1, 1);
  EXPECT_EQ(ReadScreenPixels(m.width - 1, m.height - 1, 1, 1).at(0), 0xFFFF00FFu);
  Flip();
  CloseScreen();
  EXPECT_FALSE(ScreenIsOpen());
}

// The offscreen driver lists no modes, so the full-screen test above runs
// again inside a private X server that does (with its 60 Hz modes added).
TEST(DisplayScreenTest, FullScreenOpensOnAnXServer) {
  BV_SKIP_WITHOUT_XVFB();
  bvtest::Sandbox box(bvtest::Sandbox::kXvfb);
  ASSERT_TRUE(box.Ok()) << box.Error();
  bvtest::LaunchOptions options;
  options.exe = AppFile();
  options.args = {"--gtest_filter=DisplayScreenTest.FullScreenOpensInAListedMode"};
  auto run = box.Launch(options);
  ASSERT_TRUE(run);
  const bvtest::ExitStatus status = run->WaitExit(60000);
  EXPECT_TRUE(status.Exited(0)) << status.Describe() << "\n" << run->Stdout() << run->Stderr();
  EXPECT_NE(run->Stdout().find("[       OK ] DisplayScreenTest.FullScreenOpensInAListedMode"),
            std::string::npos)
      << run->Stdout();
}

}  // namespace
