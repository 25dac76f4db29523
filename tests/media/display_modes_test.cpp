// Display modes: the default screen kind from the desktop, which listed modes
// are stored and in what order, the start-up default, the mode lookups, and
// opening the screen with its fallbacks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "media/display_modes.h"
#include "platform/display.h"
#include "core/debug_log.h"
#include "core/paths.h"
#include "core/settings.h"
#include "support/temp_dir.h"

namespace {

using Mode = platform::DisplayMode;
using Row = std::array<int, 4>;

void ResetDisplayState() {
  gfxModes.clear();
  gfxCntModes = 0;
  gfxCurMode = -1;
  scrWidth = scrHeight = scrDepth = scrHertz = 0;
  fullscreen = autoResize = 0;
}

std::vector<Row> StoredRows() {
  return std::vector<Row>(gfxModes.begin(), gfxModes.begin() + gfxCntModes);
}

// The display step without the driver check: desktop, then the listing.
void Detect(const Mode& desktop, const std::vector<Mode>& listed) {
  ResetDisplayState();
  ReadDesktop(desktop);
  gfxModes.assign(listed.size(), Row{0, 0, 0, 0});
  StoreGraphicsModes(listed);
}

TEST(DisplayModes, DesktopChoosesTheScreenKind) {
  struct Case {
    int width, height;
    int fullscreen, autoResize;
  } cases[] = {
      {1024, 768, 1, 0},   // exactly the minimum width
      {1280, 720, 1, 0},   // exactly the minimum height
      {1024, 600, 1, 0},   // minimum width, too low: still "meets the minimum"
      {1366, 768, 0, 1},
      {800, 600, 0, 1},    // smaller than the minimum is not "meeting" it
      {1920, 1200, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    ResetDisplayState();
    ReadDesktop({c.width, c.height, 32, 60});
    EXPECT_EQ(fullscreen, c.fullscreen);
    EXPECT_EQ(autoResize, c.autoResize);
    EXPECT_EQ(deskWidth, c.width);
    EXPECT_FLOAT_EQ(deskAspect, float(c.width) / float(c.height));
  }
}

TEST(DisplayModes, ListedModesAreFilteredDeduplicatedAndSorted) {
  struct Case {
    const char* what;
    std::vector<Mode> listed;
    std::vector<Row> stored;
  } cases[] = {
      {"sorted by width, height, depth, rate",
       {{1280, 1024, 32, 60}, {1024, 768, 32, 75}, {1024, 768, 16, 60}, {1024, 768, 32, 60},
        {800, 600, 32, 60}},
       {{1024, 768, 16, 60}, {1024, 768, 32, 60}, {1024, 768, 32, 75}, {1280, 1024, 32, 60}}},
      {"acceptance limits",
       {{1152, 700, 32, 60}, {1920, 1440, 32, 60}, {1280, 800, 32, 59}, {1280, 720, 32, 60},
        {1920, 1200, 32, 60}, {1600, 900, 32, 0}, {1000, 768, 32, 60}},
       {{1280, 720, 32, 60}, {1600, 900, 32, 0}, {1920, 1200, 32, 60}}},
      {"a rate-0 row covers a later rated twin",
       {{1024, 768, 32, 0}, {1024, 768, 32, 60}}, {{1024, 768, 32, 0}}},
      {"a rated row does not cover a later rate-0 twin",
       {{1024, 768, 32, 60}, {1024, 768, 32, 0}}, {{1024, 768, 32, 0}, {1024, 768, 32, 60}}},
      // A 24-bit mode is stored as 32, so either order gives one row that a
      // lookup of 32 (what the platform reports) finds again.
      {"24 after 32", {{1024, 768, 32, 60}, {1024, 768, 24, 60}}, {{1024, 768, 32, 60}}},
      {"24 before 32", {{1024, 768, 24, 60}, {1024, 768, 32, 60}}, {{1024, 768, 32, 60}}},
      {"every key reversed",
       {{1600, 1200, 32, 85}, {1600, 1200, 32, 60}, {1600, 1200, 16, 60}, {1600, 900, 32, 60},
        {1280, 1200, 32, 60}},
       {{1280, 1200, 32, 60}, {1600, 900, 32, 60}, {1600, 1200, 16, 60}, {1600, 1200, 32, 60},
        {1600, 1200, 32, 85}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Detect({1920, 1080, 32, 60}, c.listed);
    EXPECT_EQ(StoredRows(), c.stored);
  }
}

TEST(DisplayModes, StartUpLogLines) {
  struct Case {
    Mode desktop;
    std::vector<Mode> listed;
    const char* log;
  } cases[] = {
      {{1366, 768, 32, 60},
       {{1280, 1024, 32, 60}, {800, 600, 32, 60}, {1024, 768, 24, 0}},
       "Desktop larger than mimimum, default to windowed\r\n"
       "  Stored: 1280x1024x32 @ 60hz\r\n"
       "  Stored: 1024x768x32 @ 0hz\r\n"
       "  Auto selection based on desktop (1366x768x32 @ 60hz)\r\n"
       "  Selected: 1024x768x32 @ 60hz\r\n"},
      {{1280, 720, 32, 75},
       {{1280, 720, 32, 60}, {1024, 768, 32, 60}},
       "Desktop only meets minimum, default to full-screen\r\n"
       "  Stored: 1280x720x32 @ 60hz\r\n"
       "  Stored: 1024x768x32 @ 60hz\r\n"
       "  Auto selection based on desktop (1280x720x32 @ 75hz)\r\n"
       "  Selected: 1280x720x32 @ 60hz\r\n"},
  };
  const std::string savedCommon = pathCommonData;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    bvtest::TempDir dir;
    pathCommonData = dir.Path() + "/";
    SetGameRunning();
    Detect(c.desktop, c.listed);
    CloseLogFile();
    const std::string text = bvtest::ReadFileBytes(dir / "DebugLog");
    EXPECT_NE(text.find(c.log), std::string::npos) << text;
  }
  pathCommonData = savedCommon;
}

TEST(DisplayModes, NothingUsableListedStillStoresOneMode) {
  Detect({1280, 800, 32, 60}, {});
  EXPECT_EQ(StoredRows(), (std::vector<Row>{{1280, 800, 32, 60}}));
  EXPECT_EQ(gfxCurMode, 0);
  // A desktop the game would not accept falls back to 1024 x 768.
  Detect({800, 600, 24, 60}, {{800, 600, 24, 60}});
  EXPECT_EQ(StoredRows(), (std::vector<Row>{{1024, 768, 32, 0}}));
  EXPECT_EQ(gfxCurMode, 0);
  EXPECT_EQ(scrWidth, 1024);
  EXPECT_EQ(scrHeight, 768);
}

TEST(DisplayModes, StartUpDefaultMode) {
  struct Case {
    const char* what;
    Mode desktop;
    std::vector<Mode> listed;
    int curMode;
    Row settings;
  } cases[] = {
      // Window: the smallest stored size at the desktop's depth and 60 Hz,
      // found through a stored rate of 0; a 24-bit desktop counts as 32.
      {"window on a 24-bit desktop", {1920, 1080, 24, 60},
       {{1280, 800, 32, 60}, {1024, 768, 32, 0}}, 0, {1024, 768, 32, 60}},
      {"full-screen desktop mode", {1280, 720, 32, 60},
       {{1024, 768, 32, 60}, {1280, 720, 32, 60}}, 1, {1280, 720, 32, 60}},
      // The desktop's mode is not stored: a stored one of the same size
      // from index 1 on, with all four of its values.
      {"desktop rate not stored", {1280, 720, 32, 75},
       {{1024, 768, 32, 60}, {1280, 720, 32, 60}}, 1, {1280, 720, 32, 60}},
      {"desktop size not stored", {1024, 600, 32, 60},
       {{1280, 800, 32, 60}, {1024, 768, 16, 60}}, 0, {1024, 768, 16, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Detect(c.desktop, c.listed);
    EXPECT_EQ(gfxCurMode, c.curMode);
    EXPECT_EQ((Row{scrWidth, scrHeight, scrDepth, scrHertz}), c.settings);
  }
}

TEST(DisplayModes, TallDesktopTakesTheNearestAspect) {
  struct Case {
    std::vector<Mode> listed;
    Row settings;
  } cases[] = {
      // Both are 1.6 wide per high; the larger is met first and wins.
      {{{1680, 1050, 32, 60}, {1920, 1200, 32, 60}}, {1920, 1200, 32, 60}},
      {{{1280, 1024, 32, 60}, {1600, 1200, 32, 60}}, {1600, 1200, 32, 60}},
      // Equally near and neither exact: still the larger.
      {{{1200, 900, 32, 60}, {1600, 1200, 32, 60}}, {1600, 1200, 32, 60}},
      // The desktop's rate is not stored: 60 Hz is looked up instead.
      {{{1280, 800, 32, 60}}, {1280, 800, 32, 60}},
  };
  for (const Case& c : cases) {
    Detect({2560, 1600, 32, 75}, c.listed);
    fullscreen = 1;
    int found = FindAspect();
    EXPECT_EQ((Row{scrWidth, scrHeight, scrDepth, scrHertz}), c.settings);
    ASSERT_GE(found, 0);
    EXPECT_EQ(gfxModes[size_t(found)][0], c.settings[0]);
    EXPECT_EQ(gfxModes[size_t(found)][1], c.settings[1]);
  }
}

TEST(DisplayModes, FindGraphicsModeMatching) {
  ResetDisplayState();
  EXPECT_EQ(FindGraphicsMode(1024, 768, 32, 60), -1);  // nothing stored
  gfxModes = {{1024, 768, 32, 0}, {1280, 800, 32, 60}, {1280, 800, 32, 75}};
  gfxCntModes = 3;
  struct Case {
    int w, h, d, r;
    int found;
  } cases[] = {
      {1024, 768, 32, 60, 0},  // a stored rate of 0 matches any
      {1024, 768, 32, 0, 0},
      {1280, 800, 32, 75, 2},
      {1280, 800, 32, 0, -1},  // asking for 0 matches only rate-0 rows
      {1280, 800, 16, 60, -1},
      {1280, 800, 24, 60, 1},  // 24 is looked up as 32
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << "x" << c.d << "@" << c.r);
    scrDepth = 0;
    EXPECT_EQ(FindGraphicsMode(c.w, c.h, c.d, c.r), c.found);
    EXPECT_EQ(scrDepth, c.d == 24 ? 32 : 0);
  }
  // Rows beyond the stored count are never matched.
  gfxCntModes = 1;
  EXPECT_EQ(FindGraphicsMode(1280, 800, 32, 60), -1);
}

// The offscreen display lists no full-screen modes, so every requested mode
// falls back.
TEST(DisplayModes, StartGraphicsFallsBackToModesThatExist) {
  ResetDisplayState();
  ReadDesktop(platform::DesktopMode());
  fullscreen = 0;
  scrWidth = 1280;
  scrHeight = 800;
  scrDepth = 32;
  scrHertz = 60;
  EXPECT_EQ(StartGraphics(), 0);
  ASSERT_TRUE(platform::ScreenIsOpen());
  EXPECT_FALSE(platform::ScreenIsFullscreen());
  EXPECT_EQ((Row{scrWidth, scrHeight, scrDepth, scrHertz}), (Row{1024, 768, 16, 60}));
  EXPECT_EQ(platform::ScreenWidth(), 1024);
  EXPECT_EQ(platform::ScreenHeight(), 768);
  platform::CloseScreen();

  // Full-screen falls back to the desktop's own mode.
  fullscreen = 1;
  scrWidth = 1920;
  scrHeight = 1200;
  EXPECT_EQ(StartGraphics(), 0);
  ASSERT_TRUE(platform::ScreenIsOpen());
  EXPECT_EQ((Row{scrWidth, scrHeight, scrDepth, scrHertz}),
            (Row{deskWidth, deskHeight, deskDepth, deskHertz}));
  EXPECT_EQ(platform::ScreenWidth(), scrWidth);
  EXPECT_EQ(platform::ScreenHeight(), scrHeight);
  platform::CloseScreen();
}

}  // namespace
