// Panels, outlines and the game's own pointer drawn from synthetic sheets on
// an offscreen screen.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "media/input_reading.h"
#include "media/media_loader.h"
#include "media/panels.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "core/settings.h"

namespace {

constexpr int kW = 640, kH = 480;

// The red channel of border frame f encodes f; blue is 0x80 in the left
// half of the frame and 0x40 in the right, green 0xFF in the top half and
// 0xC0 in the bottom, so that a stretched piece shows two halves and a tiled
// one would repeat them.
platform::ImageRef Borders() {
  platform::ImageRef img = platform::CreateImage(16, 16, 36);
  for (int f = 0; f < 36; ++f) {
    platform::Pixmap px = img->FramePixels(f);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        px.pixels[size_t(y) * 16 + x] = 0xFF000000u | uint32_t(40 + f * 5) << 16 |
                                        (y < 8 ? 0xFF00u : 0xC000u) | (x < 8 ? 0x80u : 0x40u);
    img->SetFramePixels(f, px);
  }
  return img;
}

uint32_t Pixel(int x, int y) { return platform::ReadScreenPixels(x, y, 1, 1)[0] & 0xFFFFFFu; }

// The border frame shown at a pixel, -1 for a dark pixel.
int FrameAt(int x, int y) {
  const uint32_t p = Pixel(x, y);
  if (p == 0) return -1;
  const int red = int(p >> 16 & 255);
  return (red - 40 + 2) / 5;
}

std::set<std::pair<int, int>> LitPixels(int x0, int y0, int w, int h) {
  const std::vector<uint32_t> px = platform::ReadScreenPixels(x0, y0, w, h);
  std::set<std::pair<int, int>> lit;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (px[size_t(y) * w + x] & 0xFFFFFFu) lit.insert({x0 + x, y0 + y});
  return lit;
}

// Left, top, right, bottom of the lit pixels of the screen.
std::vector<int> LitBox() {
  const auto lit = LitPixels(0, 0, kW, kH);
  if (lit.empty()) return {};
  int l = kW, t = kH, r = -1, b = -1;
  for (const auto& [x, y] : lit) l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
  return {l, t, r, b};
}

class PanelsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(platform::OpenScreen(kW, kH, 0, 0)); }
  static void TearDownTestSuite() { platform::CloseScreen(); }
  void SetUp() override {
    savedBorders_ = imgBorders;
    savedTiles_ = imgTiles;
    savedFull_ = fullscreen;
    savedCustom_ = customCursors;
    imgBorders = Borders();
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
    platform::SetScale(1.0f, 1.0f);
    platform::Cls();
  }
  void TearDown() override {
    imgBorders = savedBorders_;
    imgTiles = savedTiles_;
    fullscreen = savedFull_;
    customCursors = savedCustom_;
    showCursors = 0;
    platform::SetColor(255, 255, 255);
  }
  platform::ImageRef savedBorders_, savedTiles_;
  int savedFull_ = 0, savedCustom_ = 0;
};

TEST_F(PanelsTest, NinePiecesStretchOverThePanel) {
  struct Probe {
    int x, y, piece;  // piece -1: dark
  };
  struct Case {
    int x, y, w, h, style, fill;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      // The filled heads-up panel: edges and centre stretched, not tiled.
      {100, 100, 256, 64, 3, 1,
       {{100, 100, 0}, {115, 115, 0}, {116, 100, 1}, {228, 108, 1}, {339, 115, 1},
        {340, 100, 2}, {355, 115, 2}, {100, 116, 3}, {115, 147, 3}, {116, 116, 4},
        {228, 131, 4}, {339, 147, 4}, {355, 131, 5}, {100, 148, 6}, {228, 163, 7},
        {355, 163, 8}}},
      // 32 high: corners and top and bottom edges only, bottom corners 16 down.
      {50, 300, 128, 32, 2, 1,
       {{50, 300, 0}, {50, 316, 6}, {100, 315, 1}, {100, 316, 7}, {177, 331, 8}}},
      // Not filled: the inside stays dark.
      {300, 250, 100, 80, 0, 0, {{350, 290, -1}, {300, 290, 3}, {399, 290, 5}, {350, 250, 1}}},
      // 24 x 24: four overlapping corners, the later ones on top.
      {500, 400, 24, 24, 1, 1, {{500, 400, 0}, {510, 402, 2}, {502, 410, 6}, {510, 410, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " style " + std::to_string(c.style));
    platform::Cls();
    DrawBorder(c.x, c.y, c.w, c.h, c.style, c.fill);
    if (c.fill) {
      EXPECT_EQ(LitBox(), (std::vector<int>{c.x, c.y, c.x + c.w - 1, c.y + c.h - 1}));
    }
    for (const Probe& p : c.probes) {
      EXPECT_EQ(FrameAt(p.x, p.y), p.piece < 0 ? -1 : c.style * 9 + p.piece)
          << "at " << p.x << "," << p.y;
    }
    if (c.w == 256) {
      // One piece over 224 pixels: its halves meet at x 228, not every 8.
      for (int x : {130, 210}) EXPECT_EQ(Pixel(x, 104) & 0xFF, 0x80u) << x;
      for (int x : {250, 330}) EXPECT_EQ(Pixel(x, 104) & 0xFF, 0x40u) << x;
      // One piece over the 32 pixels of the left side: halves meet at y 132.
      for (int y : {120, 130}) EXPECT_EQ(Pixel(104, y) >> 8 & 0xFF, 0xFFu) << y;
      for (int y : {134, 145}) EXPECT_EQ(Pixel(104, y) >> 8 & 0xFF, 0xC0u) << y;
    }
    float sx = 0, sy = 0;
    platform::GetScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
  }
}

TEST_F(PanelsTest, OutlinesCoverExactlyTheBorderPixels) {
  struct Case {
    int x, y, w, h;
  };
  const Case cases[] = {{10, 20, 1, 1}, {0, 0, 4, 3}, {50, 60, 7, 5}, {200, 100, 1, 6}};
  for (const Case& c : cases) {
    platform::Cls();
    DrawOutline(c.x, c.y, c.w, c.h);
    std::set<std::pair<int, int>> expected;
    for (int x = c.x; x < c.x + c.w; ++x)
      for (int y = c.y; y < c.y + c.h; ++y)
        if (x == c.x || y == c.y || x == c.x + c.w - 1 || y == c.y + c.h - 1) expected.insert({x, y});
    EXPECT_EQ(LitPixels(0, 0, 300, 200), expected) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
  }
}

TEST_F(PanelsTest, TheOwnPointerOnlyInFullScreenWithCustomCursors) {
  imgTiles = platform::CreateImage(64, 64, 167);
  platform::Pixmap px = imgTiles->FramePixels(166);
  std::fill(px.pixels.begin(), px.pixels.end(), 0xFFFFFFFFu);
  imgTiles->SetFramePixels(166, px);
  imgTiles->MidHandle();
  mx = 200;
  my = 150;
  struct Case {
    int full, custom;
    bool show, drawn;
  };
  const Case cases[] = {
      {0, 1, true, false}, {1, 0, true, false}, {1, 1, false, false}, {1, 1, true, true},
  };
  for (const Case& c : cases) {
    fullscreen = c.full;
    customCursors = c.custom;
    if (c.show) ShowPointer();
    else HidePointer();
    EXPECT_EQ(showCursors, c.show ? 1 : 0);
    platform::SetColor(255, 255, 255);
    platform::Cls();
    DrawMouse();
    SCOPED_TRACE("full " + std::to_string(c.full) + " custom " + std::to_string(c.custom));
    if (!c.drawn) {
      EXPECT_EQ(LitBox(), std::vector<int>{});
      continue;
    }
    EXPECT_EQ(LitBox(), (std::vector<int>{200, 150, 263, 213})) << "hot spot at the corner";
    EXPECT_EQ(Pixel(200, 150), 0x00FFFFu) << "cyan";
    int r, g, b;
    platform::GetColor(r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({0, 255, 255}));
  }
}

}  // namespace
