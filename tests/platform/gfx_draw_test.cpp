// Drawing on an offscreen OpenGL screen, checked by reading pixels back.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "gfx_fixture.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/image.h"

using namespace platform;
using gfxtest::A;
using gfxtest::B;
using gfxtest::G;
using gfxtest::R;

namespace {

class DrawTest : public gfxtest::ScreenTest {};

// A solid image of one ARGB colour.
ImageRef SolidImage(int w, int h, uint32_t argb, int frames = 1) {
  ImageRef img = CreateImage(w, h, frames);
  for (int f = 0; f < frames; ++f) {
    Pixmap px = img->FramePixels(f);
    std::fill(px.pixels.begin(), px.pixels.end(), argb);
    img->SetFramePixels(f, px);
  }
  return img;
}

void ExpectNear(uint32_t pixel, int r, int g, int b, int tolerance = 1) {
  EXPECT_NEAR(R(pixel), r, tolerance);
  EXPECT_NEAR(G(pixel), g, tolerance);
  EXPECT_NEAR(B(pixel), b, tolerance);
}

TEST_F(DrawTest, ImageIsTintedByTheColourAndBlendedByAlpha) {
  ImageRef white = SolidImage(8, 8, 0xFFFFFFFF);
  SetColor(255, 0, 0);
  DrawImage(white, 10, 10);
  ExpectNear(Pixel(10, 10), 255, 0, 0);
  ExpectNear(Pixel(17, 17), 255, 0, 0);
  EXPECT_EQ(Pixel(18, 10) & 0xFFFFFF, 0u);  // nothing beyond the frame
  EXPECT_EQ(Pixel(9, 10) & 0xFFFFFF, 0u);

  // Half alpha over a blue rectangle.
  SetColor(0, 0, 255);
  DrawRect(40, 10, 8, 8);
  SetColor(255, 255, 255);
  SetAlpha(0.5f);
  DrawImage(white, 40, 10);
  ExpectNear(Pixel(44, 14), 128, 128, 255, 2);

  // The image's own alpha multiplies with the drawing alpha.
  SetAlpha(1);
  DrawImage(SolidImage(4, 4, 0x80FF0000), 60, 10);
  ExpectNear(Pixel(61, 11), 128, 0, 0, 2);
  EXPECT_EQ(A(Pixel(61, 11)), 255);  // the screen reads opaque
}

TEST_F(DrawTest, ImageScalesAndRotatesClockwiseAboutItsHandle) {
  // 4 × 2: left half red, right half green; handle in the middle.
  ImageRef img = CreateImage(4, 2);
  Pixmap px = img->FramePixels(0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) px.pixels[y * 4 + x] = x < 2 ? 0xFFFF0000 : 0xFF00FF00;
  img->SetFramePixels(0, px);
  img->MidHandle();

  DrawImage(img, 20, 20);  // covers 18..21 × 19..20
  ExpectNear(Pixel(18, 19), 255, 0, 0);
  ExpectNear(Pixel(21, 20), 0, 255, 0);
  EXPECT_EQ(Pixel(22, 20) & 0xFFFFFF, 0u);

  // A quarter turn clockwise: what pointed right now points down.
  SetRotation(90);
  DrawImage(img, 60, 60);  // covers 59..60 × 58..61
  ExpectNear(Pixel(59, 58), 255, 0, 0);
  ExpectNear(Pixel(60, 59), 255, 0, 0);
  ExpectNear(Pixel(59, 61), 0, 255, 0);
  EXPECT_EQ(Pixel(61, 60) & 0xFFFFFF, 0u);
  EXPECT_EQ(Pixel(58, 60) & 0xFFFFFF, 0u);
  SetRotation(0);

  // Scale 3 × 2 about the handle: 12 × 4 from (94, 98).
  SetScale(3, 2);
  DrawImage(img, 100, 100);
  ExpectNear(Pixel(94, 98), 255, 0, 0);
  ExpectNear(Pixel(105, 101), 0, 255, 0);
  EXPECT_EQ(Pixel(93, 100) & 0xFFFFFF, 0u);
  EXPECT_EQ(Pixel(106, 100) & 0xFFFFFF, 0u);
  EXPECT_EQ(Pixel(100, 102) & 0xFFFFFF, 0u);

  // A frame out of range draws nothing.
  SetScale(1, 1);
  Cls();
  DrawImage(img, 50, 50, 1);
  DrawImage(img, 50, 50, -1);
  EXPECT_TRUE(Lit(0, 0, gfxtest::kScreenW, gfxtest::kScreenH).empty());
}

TEST_F(DrawTest, TileModeIsMipMappedWhenShrunk) {
  // A checkerboard of single pixels shrunk to a quarter, placed so that every
  // screen pixel samples the centre of one white texel: without mip-maps it
  // stays white, with them it is the grey average.
  auto checker = [](int mode) {
    ImageRef img = CreateImage(64, 64, 1, mode);
    Pixmap px = img->FramePixels(0);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) px.pixels[y * 64 + x] = (x + y) % 2 ? 0xFF000000 : 0xFFFFFFFF;
    img->SetFramePixels(0, px);
    return img;
  };
  SetScale(0.25f, 0.25f);
  DrawImage(checker(kImageDefault), 100.375f, 100.375f);
  DrawImage(checker(kImageTile), 200.375f, 100.375f);
  ExpectNear(Pixel(108, 108), 255, 255, 255);
  ExpectNear(Pixel(208, 108), 128, 128, 128, 3);

  // Sides that halve unevenly down to one texel keep the colour throughout.
  ImageRef odd = CreateImage(13, 7, 1, kImageTile);
  Pixmap px = odd->FramePixels(0);
  std::fill(px.pixels.begin(), px.pixels.end(), 0xFF20C040u);
  odd->SetFramePixels(0, px);
  SetScale(0.125f, 0.125f);
  DrawImage(odd, 300.0f, 100.0f);
  ExpectNear(Pixel(300, 100), 0x20, 0xC0, 0x40, 3);
}

// Quads on whole pixels, unscaled and unrotated, show their texels as they
// are; every other quad, drawn in the same frame before and after them, is
// still filtered. A picture of a black and a white texel shows which.
TEST_F(DrawTest, OnlyQuadsOnWholePixelsSkipTheFilter) {
  for (int mode : {kImageDefault, kImageTile}) {
    SCOPED_TRACE(mode == kImageTile ? "tile mode" : "default mode");
    ImageRef img = CreateImage(2, 1, 1, mode);
    Pixmap px = img->FramePixels(0);
    px.pixels = {0xFF000000, 0xFFFFFFFF};
    img->SetFramePixels(0, px);
    struct Case {
      float x, scale, rotation;
      int column;  // screen column checked, on row 10
      int grey;    // what it shows
      int tolerance;
    } cases[] = {
        {10, 1, 0, 10, 0, 0},      {10, 1, 0, 11, 255, 0},   // texels as they are
        {20.5f, 1, 0, 21, 128, 3},                            // half a pixel off
        {30, 2, 0, 31, 64, 3},     {30, 2, 0, 32, 191, 3},   // stretched
        {41, 1, 180, 39, 255, 0},  {41, 1, 180, 40, 0, 0},   // turned: not exact
        {50, 1, 0, 50, 0, 0},      {50, 1, 0, 51, 255, 0},   // after the others
    };
    Cls();
    for (const Case& c : cases) {
      SetScale(c.scale, 1);
      SetRotation(c.rotation);
      DrawImage(img, c.x, c.rotation == 0 ? 10 : 11);
    }
    SetScale(1, 1);
    SetRotation(0);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "at " << c.x << " scale " << c.scale << " column " << c.column);
      const uint32_t p = Pixel(c.column, 10);
      EXPECT_NEAR(R(p), c.grey, c.tolerance);
      EXPECT_NEAR(B(p), c.grey, c.tolerance);
    }
  }
}

// Quads that cover what lies beneath are drawn without blending, which
// must never reach a quad that does not: a translucent frame after an
// opaque one of the same sheet, an opaque frame under a translucent tint,
// a frame whose pixels turned translucent after it was drawn, a rectangle
// in a half alpha. Each is drawn over blue.
TEST_F(DrawTest, OnlyQuadsThatCoverEverythingSkipBlending) {
  ImageRef sheet = CreateImage(4, 4, 2);
  Pixmap px = sheet->FramePixels(0);
  std::fill(px.pixels.begin(), px.pixels.end(), 0xFFFF0000u);  // opaque red
  sheet->SetFramePixels(0, px);
  std::fill(px.pixels.begin(), px.pixels.end(), 0x80FF0000u);  // half red
  sheet->SetFramePixels(1, px);
  SetColor(0, 0, 255);
  DrawRect(0, 0, 200, 20);
  SetColor(255, 255, 255);
  DrawImage(sheet, 10, 10, 0);
  DrawImage(sheet, 20, 10, 1);
  SetAlpha(0.5f);
  DrawImage(sheet, 30, 10, 0);
  SetAlpha(1);
  DrawImage(sheet, 40, 10, 0);
  ExpectNear(Pixel(11, 11), 255, 0, 0);
  ExpectNear(Pixel(21, 11), 128, 0, 127, 2);
  ExpectNear(Pixel(31, 11), 128, 0, 127, 2);
  ExpectNear(Pixel(41, 11), 255, 0, 0);
  // The opaque frame turns translucent: drawn again, it blends.
  sheet->SetFramePixels(0, px);
  DrawImage(sheet, 50, 10, 0);
  SetColor(0, 255, 0);
  DrawRect(60, 10, 4, 4);
  SetAlpha(0.5f);
  DrawRect(70, 10, 4, 4);
  SetAlpha(1);
  ExpectNear(Pixel(51, 11), 128, 0, 127, 2);
  ExpectNear(Pixel(61, 11), 0, 255, 0);
  ExpectNear(Pixel(71, 11), 0, 128, 127, 2);
}

// A frame drawn the same as the one presented last is left out, up to 30 in
// a row; a pixel's move, a tint, new pixels in an image or reading the
// screen back each make a frame that is presented.
TEST_F(DrawTest, OnlyAFrameTheSameAsTheLastIsLeftOut) {
  ImageRef img = SolidImage(8, 8, 0xFFFF0000);
  auto frame = [&](float x) {
    Cls();
    DrawImage(img, x, 10);
    DrawRect(50, 50, 4, 4);
    DrawText("ok", 60, 60);
    Flip(kSyncOff);
    return FramesPresented();
  };
  frame(10);  // after what the fixture drew
  const int first = frame(10);
  struct Step {
    const char* what;
    std::function<void()> before;
    float x;
    int added;
  } steps[] = {
      {"the same again", [] {}, 10, 0},
      {"moved by a pixel", [] {}, 11, 1},
      {"and the same again", [] {}, 11, 0},
      {"tinted", [] { SetAlpha(0.5f); }, 11, 1},
      {"untinted", [] { SetAlpha(1); }, 11, 1},
      {"new pixels, the same drawing", [&] {
         Pixmap px = img->FramePixels(0);
         std::fill(px.pixels.begin(), px.pixels.end(), 0xFF00FF00u);
         img->SetFramePixels(0, px);
       }, 11, 1},
      {"read back while drawn", [] { ReadScreenPixels(0, 0, 1, 1); }, 11, 1},
      {"the same once more", [] {}, 11, 0},
  };
  int count = first;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.before();
    const int now = frame(step.x);
    EXPECT_EQ(now - count, step.added);
    count = now;
  }
  // However long it stays the same, the picture is presented again after
  // 30 frames left out in a row.
  for (int i = 0; i < 45; ++i) frame(11);
  EXPECT_EQ(FramesPresented() - count, 1);
  // The picture of the frames left out is still there.
  ExpectNear(Pixel(12, 11), 0, 255, 0);
  EXPECT_EQ(Pixel(9, 11) & 0xFFFFFF, 0u);
}

TEST_F(DrawTest, SheetsOfMoreFramesThanATextureHoldsDrawEveryFrame) {
  // Past the driver's layer limit (2048 at most in practice) frames go into
  // further textures.
  const int frames = 4100;
  ImageRef img = CreateImage(2, 1, frames);
  for (int f : {0, 2047, 2048, 4099}) {
    Pixmap px = img->FramePixels(f);
    px.pixels[0] = 0xFF000000u | uint32_t(f + 1);
    img->SetFramePixels(f, px);
  }
  int x = 0;
  for (int f : {0, 2047, 2048, 4099}) {
    DrawImage(img, float(x), 0, f);
    EXPECT_EQ(Pixel(x, 0), 0xFF000000u | uint32_t(f + 1)) << f;
    x += 2;
  }
}

TEST_F(DrawTest, ViewportClipsDrawingAndOriginMovesIt) {
  SetViewport(10, 20, 5, 4);
  DrawRect(0, 0, 100, 100);
  auto lit = Lit(0, 0, 40, 40);
  ASSERT_EQ(lit.size(), 20u);
  EXPECT_EQ(lit.front(), std::make_pair(10, 20));
  EXPECT_EQ(lit.back(), std::make_pair(14, 23));
  int x, y, w, h;
  GetViewport(x, y, w, h);
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({10, 20, 5, 4}));

  // Clearing ignores the viewport.
  SetViewport(0, 0, 1, 1);
  SetColor(255, 255, 255);
  SetViewport(0, 0, gfxtest::kScreenW, gfxtest::kScreenH);
  DrawRect(100, 100, 10, 10);
  SetViewport(0, 0, 1, 1);
  Cls();
  EXPECT_EQ(Pixel(105, 105) & 0xFFFFFF, 0u);

  SetViewport(0, 0, gfxtest::kScreenW, gfxtest::kScreenH);
  SetOrigin(30, 40);
  DrawRect(1, 2, 2, 1);
  auto moved = Lit(0, 0, 60, 60);
  EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{31, 42}, {32, 42}}));
}

TEST_F(DrawTest, LinesSetEveryPixelFromEndToEnd) {
  struct Case {
    float x1, y1, x2, y2;
    std::set<std::pair<int, int>> pixels;
  };
  const Case cases[] = {
      {5, 5, 5, 5, {{5, 5}}},                                   // length 0: one pixel
      {2, 3, 5, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},           // horizontal
      {5, 3, 2, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},           // backwards
      {7, 1, 7, 4, {{7, 1}, {7, 2}, {7, 3}, {7, 4}}},           // vertical
      {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},           // diagonal
      {4, 1, 1, 4, {{4, 1}, {3, 2}, {2, 3}, {1, 4}}},           // anti-diagonal
      {0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},  // shallow
      {2, 6, 0, 0, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}}},  // steep, upwards
  };
  for (const Case& c : cases) {
    Cls();
    DrawLine(c.x1 + 10, c.y1 + 10, c.x2 + 10, c.y2 + 10);
    std::set<std::pair<int, int>> got;
    for (auto [x, y] : Lit(0, 0, 30, 30)) got.emplace(x - 10, y - 10);
    EXPECT_EQ(got, c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }

  // An outline of four lines covers exactly the border of a 4 × 3 block.
  Cls();
  DrawLine(0, 0, 3, 0);
  DrawLine(3, 0, 3, 2);
  DrawLine(3, 2, 0, 2);
  DrawLine(0, 2, 0, 0);
  EXPECT_EQ(Lit(0, 0, 10, 10).size(), 10u);

  // A line from far off the screen draws the part on it; ends out of all
  // reach, or not numbers, draw nothing.
  Cls();
  DrawLine(-1e6f, 5, 5, 5);
  std::vector<std::pair<int, int>> row;
  for (int x = 0; x <= 5; ++x) row.emplace_back(x, 5);
  EXPECT_EQ(Lit(0, 0, 30, 30), row);
  Cls();
  DrawLine(NAN, 0, 5, 5);
  DrawLine(0, 0, 1e30f, 0);
  DrawLine(3, 3, 3, -INFINITY);
  EXPECT_TRUE(Lit(0, 0, gfxtest::kScreenW, gfxtest::kScreenH).empty());
}

TEST_F(DrawTest, RectangleScalesAndRotatesAboutItsCorner) {
  SetScale(2, 1);
  DrawRect(10, 10, 3, 2);
  EXPECT_EQ(Lit(0, 0, 40, 40).size(), 12u);
  Cls();
  SetScale(1, 1);
  SetRotation(90);
  DrawRect(20, 10, 3, 2);  // turns down: covers x 18..19, y 10..12
  auto lit = Lit(0, 0, 40, 40);
  EXPECT_EQ(lit.size(), 6u);
  EXPECT_EQ(lit.front(), std::make_pair(18, 10));
  EXPECT_EQ(lit.back(), std::make_pair(19, 12));
}

TEST_F(DrawTest, TileFillsTheViewportOnAGridThroughThePoint) {
  ImageRef img = CreateImage(4, 4);
  Pixmap px = img->FramePixels(0);
  px.pixels[0] = 0xFFFFFFFF;  // one lit pixel at the top-left of each copy
  img->SetFramePixels(0, px);
  img->MidHandle();
  SetViewport(8, 8, 16, 8);
  TileImage(img, 13, 13);  // a copy's top-left at (11, 11)
  auto lit = Lit(0, 0, 40, 40);
  std::vector<std::pair<int, int>> expected;
  for (int y : {11, 15})
    for (int x : {11, 15, 19, 23}) expected.emplace_back(x, y);
  EXPECT_EQ(lit, expected);

  // A grid point far away places the copies just as exactly: handle at
  // 2^30, so the copies start at 2^30 - 2, two columns right of a multiple of 4.
  Cls();
  TileImage(img, 1073741824.0f, 13);
  expected.clear();
  for (int y : {11, 15})
    for (int x : {10, 14, 18, 22}) expected.emplace_back(x, y);
  EXPECT_EQ(Lit(0, 0, 40, 40), expected);
}

TEST_F(DrawTest, TextDrawsInCellsOfEightBySixteen) {
  EXPECT_EQ(TextWidth("Hello"), 40);
  EXPECT_EQ(TextHeight("Hello"), 16);
  EXPECT_EQ(TextWidth(""), 0);
  SetColor(0, 255, 0);
  DrawText("HI", 50, 50);
  auto lit = Lit(40, 40, 40, 40);
  ASSERT_FALSE(lit.empty());
  bool left = false, right = false;
  for (auto [x, y] : lit) {
    EXPECT_TRUE(x >= 50 && x < 66 && y >= 50 && y < 66) << x << "," << y;
    (x < 58 ? left : right) = true;
    EXPECT_EQ(R(Pixel(x, y)), 0);
  }
  EXPECT_TRUE(left && right);
  Cls();
  DrawText(" \x01\x7f", 50, 50);  // blanks only
  EXPECT_TRUE(Lit(40, 40, 40, 40).empty());
}

TEST(DrawStateTest, ReopeningResetsTheState) {
  ASSERT_TRUE(OpenScreen(200, 150, 0, 0));
  SetColor(1, 2, 3);
  SetAlpha(0.25f);
  SetScale(2, 3);
  SetRotation(45);
  SetOrigin(5, 6);
  SetViewport(1, 1, 2, 2);
  ASSERT_TRUE(OpenScreen(256, 192, 0, 0));
  EXPECT_EQ(ScreenWidth(), 256);
  EXPECT_EQ(ScreenHeight(), 192);
  int r, g, b, vx, vy, vw, vh;
  float sx, sy, ox, oy;
  GetColor(r, g, b);
  GetScale(sx, sy);
  GetOrigin(ox, oy);
  GetViewport(vx, vy, vw, vh);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({255, 255, 255}));
  EXPECT_EQ(GetAlpha(), 1.0f);
  EXPECT_EQ(std::vector<float>({sx, sy, GetRotation(), ox, oy}),
            std::vector<float>({1, 1, 0, 0, 0}));
  EXPECT_EQ(std::vector<int>({vx, vy, vw, vh}), std::vector<int>({0, 0, 256, 192}));
  CloseScreen();
  EXPECT_FALSE(ScreenIsOpen());
}

}  // namespace
