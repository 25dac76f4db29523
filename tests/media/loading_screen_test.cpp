// The loading screen's parts drawn on the offscreen screen: the progress
// bar's frame, band, picture and cover; step counting; the intro left out
// when its pictures are missing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/loading_screen.h"
#include "media/media_loader.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "core/debug_log.h"
#include "core/paths.h"
#include "core/settings.h"
#include "support/temp_dir.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000;

class LoadingScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::OpenScreen(640, 480, 0, 0));
    scrWidth = 640;
    scrHeight = 480;
    imgTitle = imgTitleBack = imgLogoLarge = imgPresents = nullptr;
    // A small red progress picture, stretched over the bar's inner area.
    imgProgress = platform::CreateImage(16, 4);
    platform::Pixmap red;
    red.width = 16;
    red.height = 4;
    red.pixels.assign(64, 0xFFFF0000u);
    imgProgress->SetFramePixels(0, red);
  }
  void TearDown() override { platform::CloseScreen(); }

  uint32_t At(int x, int y) { return platform::ReadScreenPixels(x, y, 1, 1)[0] & 0xFFFFFF; }
};

TEST_F(LoadingScreenTest, ProgressBarRevealsThePictureInProportion) {
  const int x = 100, y = 50;
  struct Case {
    float value, maximum;
    int shown;  // picture columns left uncovered, of 252
  } cases[] = {{0, 48, 0}, {24, 48, 126}, {12, 48, 63}, {48, 48, 252}, {60, 48, 252}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " of " << c.maximum);
    platform::Cls();
    ProgressBar(x, y, 256, 16, c.value, c.maximum);
    EXPECT_EQ(At(x, y), kWhite);
    EXPECT_EQ(At(x + 255, y + 15), kWhite);
    EXPECT_EQ(At(x + 1, y + 1), kBlack);
    EXPECT_EQ(At(x + 254, y + 14), kBlack);
    EXPECT_EQ(At(x + 256, y + 8), kBlack);  // nothing outside the frame
    for (int col = 0; col < 252; ++col) {
      const uint32_t want = col < c.shown ? kRed : kBlack;
      ASSERT_EQ(At(x + 2 + col, y + 2), want) << "column " << col;
      ASSERT_EQ(At(x + 2 + col, y + 13), want) << "column " << col;
    }
    float sx = 0, sy = 0;
    platform::GetScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);
    int r, g, b;
    platform::GetColor(r, g, b);
    EXPECT_EQ((r << 16) | (g << 8) | b, int(kWhite));
  }
}

TEST_F(LoadingScreenTest, OnlyAnAdvanceCountsASteps) {
  filesToLoad = 48;
  loadingProgress = 0;
  UpdateLoadingBar(0, 0);
  UpdateLoadingBar(0, 1);
  EXPECT_EQ(loadingProgress, 0.0f);
  UpdateLoadingBar(1, 0);
  UpdateLoadingBar(1, 1);
  EXPECT_EQ(loadingProgress, 2.0f);
}

// A counted step draws a frame only when the bar has moved by a pixel and
// the display has had the time to show the frame before; the last step
// always draws. A red screen left as it was shows a step that drew nothing.
TEST_F(LoadingScreenTest, StepsDrawWhatTheDisplayCanShow) {
  struct Case {
    const char* what;
    int hertz, files;
    float from;  // progress of the frame on the screen
    int waitMs;
    bool drawn;
  } cases[] = {
      {"moved, within the display's period", 1, 48, 0, 0, false},
      {"moved, a period later", 50, 48, 0, 30, true},
      {"less than a pixel, a period later", 50, 1000, 0, 30, false},
      {"the last step, within the period", 1, 48, 47, 0, true},
  };
  const int hertz = scrHertz;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scrHertz = c.hertz;
    filesToLoad = c.files;
    LoadingScreen(c.from, 0);
    platform::SetColor(255, 0, 0);
    platform::DrawRect(0, 0, 640, 480);
    platform::SetColor(255, 255, 255);
    if (c.waitMs > 0) platform::Delay(c.waitMs);
    loadingProgress = c.from;
    UpdateLoadingBar(1, 0);
    EXPECT_EQ(loadingProgress, c.from + 1);
    EXPECT_EQ(At(5, 5), c.drawn ? kBlack : kRed);
  }
  scrHertz = hertz;
}

// The status text under the bar's frame: which one a step shows depends on
// the steps done, the steps of a whole load and whether tunes are loading.
// Without a title picture the text is centred on the screen.
TEST_F(LoadingScreenTest, StatusTextFollowsTheSteps) {
  const std::string loading = "Loading media - please wait";
  const std::string caching = "Caching music - please wait";
  const std::string starting = "Starting...";
  // The text as drawn alone at the place the loading screen puts it.
  auto reference = [&](const std::string& text) {
    platform::Cls();
    platform::SetColor(255, 255, 255);
    platform::DrawText(text, float((640 - platform::TextWidth(text)) / 2), float((480 - 16) / 2));
    return platform::ReadScreenPixels(0, (480 - 16) / 2, 640, 16);
  };
  struct Case {
    float progress;
    int files, caching;
    const std::string* text;
  } cases[] = {
      {1, 48, 0, &loading},   {47, 48, 0, &loading}, {48, 48, 0, &starting},
      {48, 55, 1, &caching},  {54, 55, 1, &caching}, {55, 55, 1, &starting},
      {48, 55, 0, &loading},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.progress << " of " << c.files << " caching " << c.caching);
    const std::vector<uint32_t> want = reference(*c.text);
    filesToLoad = c.files;
    platform::Cls();
    LoadingScreen(c.progress, c.caching);
    EXPECT_EQ(platform::ReadScreenPixels(0, (480 - 16) / 2, 640, 16), want) << *c.text;
  }
}

TEST_F(LoadingScreenTest, IntroLeftOutWithoutItsPictures) {
  bvtest::TempDir dir;
  pathCommonData = dir.Path() + "/";
  SetGameRunning();
  platform::SetAlpha(0.25f);
  platform::SetColor(10, 20, 30);
  Intro();
  CloseLogFile();
  EXPECT_EQ(platform::GetAlpha(), 1.0f);
  int r, g, b;
  platform::GetColor(r, g, b);
  EXPECT_EQ(r + g + b, 3 * 255);
  EXPECT_NE(bvtest::ReadFileBytes(dir / "DebugLog")
                .find("Playing intro sequence...\r\n    Aborted - not all graphics loaded\r\n"),
            std::string::npos);
}

}  // namespace
