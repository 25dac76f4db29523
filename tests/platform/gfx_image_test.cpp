// Loading pictures: masking, sheets, bad files, letter case, grabbing, and
// images that outlive the screen they were drawn on.
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include "gfx_fixture.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/pixmap.h"
#include "support/temp_dir.h"

using namespace platform;
using gfxtest::WritePng;

namespace {

// A picture whose every pixel is distinct: the cell index in red, the x and
// y inside the picture in green and blue.
std::vector<uint32_t> Numbered(int w, int h, int cellW, int cellH) {
  std::vector<uint32_t> px(size_t(w) * h);
  int cols = w / cellW;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t cell = uint32_t((y / cellH) * cols + x / cellW);
      px[size_t(y) * w + x] = 0xFF000000u | (cell + 1) << 16 | uint32_t(x) << 8 | uint32_t(y);
    }
  return px;
}

TEST(ImageMaskTest, BlackBecomesTransparentWithTheAverageOfOpaqueNeighbours) {
  bvtest::TempDir dir("gfx");
  // 4 × 3, without alpha. Black at (1,1) has neighbours red, green, blue,
  // grey and black ones; black at (3,2) has only black neighbours.
  const uint32_t K = 0xFF000000, Rd = 0xFFFF0000, Gn = 0xFF00FF00, Bl = 0xFF0000FF,
                 Gy = 0xFF101010;
  std::vector<uint32_t> pic = {Rd, Gn, K, K,   //
                               Bl, K,  K, K,   //
                               Gy, K,  K, K};
  ASSERT_TRUE(WritePng(dir / "m.png", 4, 3, pic, false));
  ImageRef img = LoadImage(dir / "m.png");
  ASSERT_TRUE(img);
  const Pixmap& px = img->FramePixels(0);
  EXPECT_EQ(px.At(0, 0), 0xFFFF0000u);  // colours become opaque
  EXPECT_EQ(px.At(0, 2), 0xFF101010u);  // dark grey is not black
  // (1,1): average of red, green, blue and grey, alpha 0.
  EXPECT_EQ(px.At(1, 1), uint32_t((0xFF + 0x10) / 4) << 16 | uint32_t((0xFF + 0x10) / 4) << 8 |
                             uint32_t((0xFF + 0x10) / 4));
  EXPECT_EQ(px.At(3, 2), 0u);          // no opaque neighbour: transparent black
  EXPECT_EQ(px.At(2, 0), 0x0000FF00u); // green is its only opaque neighbour

  // The tile mode masks nothing.
  ImageRef tile = LoadImage(dir / "m.png", kImageTile);
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->FramePixels(0).At(1, 1), 0xFF000000u);

  // A picture with an alpha channel keeps it, black and all.
  std::vector<uint32_t> withAlpha = {0xFF000000, 0x80FF0000, 0x00000000, 0x40102030};
  ASSERT_TRUE(WritePng(dir / "a.png", 2, 2, withAlpha, true));
  ImageRef a = LoadImage(dir / "a.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->FramePixels(0).pixels, withAlpha);
}

TEST(ImageMaskTest, NeighboursAreTakenFromTheSameFrameOnly) {
  bvtest::TempDir dir("gfx");
  // Two 2 × 1 cells: [red, black] [white, black]. The black of cell 0 must
  // not see the white of cell 1 beside it.
  std::vector<uint32_t> pic = {0xFFFF0000, 0xFF000000, 0xFFFFFFFF, 0xFF000000};
  ASSERT_TRUE(WritePng(dir / "s.png", 4, 1, pic, false));
  ImageRef img = LoadAnimImage(dir / "s.png", 2, 1, 0, 2);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->FramePixels(0).At(1, 0), 0x00FF0000u);
  EXPECT_EQ(img->FramePixels(1).At(1, 0), 0x00FFFFFFu);
}

TEST(ImageFormatTest, EveryColourTypeReadsAsArgb) {
  bvtest::TempDir dir("gfx");
  struct Case {
    const char* what;
    int colorType, bitDepth;
    std::vector<uint8_t> rows;  // a 2 × 2 picture
    std::vector<uint32_t> palette;
    std::vector<uint8_t> trns;
    bool interlaced;
    std::vector<uint32_t> expected;  // as the default mode loads it
  };
  const Case cases[] = {
      {"grey", PNG_COLOR_TYPE_GRAY, 8, {0, 128, 255, 64}, {}, {}, false,
       // the black pixel is masked with its three grey neighbours
       {0x00959595, 0xFF808080, 0xFFFFFFFF, 0xFF404040}},
      {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0, 255, 128, 10, 255, 0, 9, 200}, {}, {},
       false, {0xFF000000, 0x0A808080, 0x00FFFFFF, 0xC8090909}},
      {"palette", PNG_COLOR_TYPE_PALETTE, 2, {0x10, 0xA0}, {0x000000, 0xFF0000, 0x00FF00}, {}, false,
       // indices 0 1 / 2 2: black is masked
       {0x0055AA00, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00}},
      {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 0},
       {0x000000, 0xFF0000, 0x00FF00}, {255, 128, 0}, false,
       // a picture with transparency keeps it, black stays opaque
       {0xFF000000, 0x80FF0000, 0x0000FF00, 0xFF000000}},
      {"16-bit colour", PNG_COLOR_TYPE_RGB, 16,
       {0xFF, 0xFF, 0x80, 0x00, 0x00, 0x01, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF},
       {}, {}, false,
       {0xFFFF8000, 0xFF12569A, 0x00AF9C88, 0xFFFEFEFE}},
      {"interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {}, {}, true,
       {0x04010203, 0x08050607, 0x0C090A0B, 0x100D0E0F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir / (std::string(c.what) + ".png");
    ASSERT_TRUE(gfxtest::WritePngRaw(path, 2, 2, c.colorType, c.bitDepth, c.rows, c.palette,
                                     c.trns, c.interlaced));
    ImageRef img = LoadImage(path);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->FramePixels(0).pixels, c.expected);
  }
}

TEST(ImageSheetTest, CellsComeInReadingOrderAndPartialCellsAreDropped) {
  bvtest::TempDir dir("gfx");
  // 10 × 7 in 3 × 3 cells: three whole columns, two whole rows.
  ASSERT_TRUE(WritePng(dir / "sheet.png", 10, 7, Numbered(10, 7, 3, 3), true));
  ImageRef all = LoadAnimImage(dir / "sheet.png", 3, 3, 0, 6);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->Frames(), 6);
  EXPECT_EQ(all->Width(), 3);
  EXPECT_EQ(all->Height(), 3);
  EXPECT_EQ(all->HandleX(), 0);
  for (int f = 0; f < 6; ++f) {
    const Pixmap& px = all->FramePixels(f);
    EXPECT_EQ(gfxtest::R(px.At(0, 0)), f + 1) << f;
    EXPECT_EQ(gfxtest::G(px.At(2, 1)), (f % 3) * 3 + 2) << f;
    EXPECT_EQ(gfxtest::B(px.At(2, 1)), (f / 3) * 3 + 1) << f;
  }
  ImageRef tail = LoadAnimImage(dir / "sheet.png", 3, 3, 2, 4);
  ASSERT_TRUE(tail);
  EXPECT_EQ(gfxtest::R(tail->FramePixels(0).At(0, 0)), 3);
  EXPECT_EQ(gfxtest::R(tail->FramePixels(3).At(0, 0)), 6);

  // Too few whole cells, or nonsense cells: no image.
  EXPECT_FALSE(LoadAnimImage(dir / "sheet.png", 3, 3, 0, 7));
  EXPECT_FALSE(LoadAnimImage(dir / "sheet.png", 3, 3, 3, 4));
  EXPECT_FALSE(LoadAnimImage(dir / "sheet.png", 0, 3, 0, 1));
  EXPECT_FALSE(LoadAnimImage(dir / "sheet.png", 3, 3, -1, 1));
  // Cells larger than the picture hold no frame; asking for none is fine.
  ImageRef none = LoadAnimImage(dir / "sheet.png", 64, 64, 0, 0);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->Frames(), 0);
  EXPECT_TRUE(none->FramePixels(0).pixels.empty());

  ImageRef whole = LoadImage(dir / "sheet.png");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Width(), 10);
  EXPECT_EQ(whole->Height(), 7);
  whole->MidHandle();
  EXPECT_EQ(whole->HandleX(), 5.0f);
  EXPECT_EQ(whole->HandleY(), 3.5f);
}

TEST(ImageFileTest, BadFilesGiveNoImage) {
  bvtest::TempDir dir("gfx");
  ASSERT_TRUE(WritePng(dir / "good.png", 16, 16, Numbered(16, 16, 4, 4), false));
  std::string good = bvtest::ReadFileBytes(dir / "good.png");
  ASSERT_GT(good.size(), 60u);
  ASSERT_TRUE(bvtest::WriteFileBytes(dir / "truncated.png", good.substr(0, good.size() / 2)));
  ASSERT_TRUE(bvtest::WriteFileBytes(dir / "header.png", good.substr(0, 8)));
  ASSERT_TRUE(bvtest::WriteFileBytes(dir / "text.png", "this is not a picture\n"));
  ASSERT_TRUE(bvtest::WriteFileBytes(dir / "empty.png", ""));
  std::string corrupt = good;
  for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] = char(i * 7);
  ASSERT_TRUE(bvtest::WriteFileBytes(dir / "corrupt.png", corrupt));
  ASSERT_EQ(mkdir((dir / "folder.png").c_str(), 0755), 0);
  // Refused by the first 33 bytes, before anything of the picture's size is
  // allocated: the header's width and height (bytes 16 to 23) say more than
  // a picture may be, or more than a file of this size can hold.
  auto sized = [&](uint32_t w, uint32_t h) {
    std::string bytes = good;
    for (int i = 0; i < 4; ++i) {
      bytes[size_t(16 + i)] = char(w >> (24 - 8 * i));
      bytes[size_t(20 + i)] = char(h >> (24 - 8 * i));
    }
    return bytes;
  };
  ASSERT_TRUE(bvtest::WriteFileBytes(dir / "too-many-pixels.png", sized(4097, 4096)));
  ASSERT_TRUE(bvtest::WriteFileBytes(dir / "too-wide.png", sized(8193, 1)));
  ASSERT_TRUE(bvtest::WriteFileBytes(dir / "more-than-it-holds.png", sized(4096, 4096)));
  ASSERT_TRUE(bvtest::WriteFileBytes(dir / "too-large-file.png", good));
  ASSERT_EQ(truncate((dir / "too-large-file.png").c_str(), off_t(kMaxPngFileBytes) + 1), 0);

  for (const char* name : {"missing.png", "truncated.png", "header.png", "text.png",
                           "empty.png", "corrupt.png", "folder.png", "too-many-pixels.png",
                           "too-wide.png", "more-than-it-holds.png", "too-large-file.png"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(LoadImage(dir / name));
    EXPECT_FALSE(LoadAnimImage(dir / name, 4, 4, 0, 1));
    EXPECT_FALSE(LoadPixmap(dir / name));
  }
  std::unique_ptr<Pixmap> px = LoadPixmap(dir / "good.png");
  ASSERT_TRUE(px);
  EXPECT_EQ(px->width, 16);
  EXPECT_EQ(px->pixels, Numbered(16, 16, 4, 4));  // pixels as stored, unmasked
}

// The largest picture taken, from a small file: 4096 x 4096 one-bit grey.
TEST(ImageFileTest, TheLargestPictureIsTaken) {
  bvtest::TempDir dir("gfx");
  std::vector<uint8_t> rows(size_t(4096 / 8) * 4096, 0);
  for (size_t y = 0; y < 4096; ++y) rows[y * 512 + y / 8] = uint8_t(0x80 >> (y % 8));  // a diagonal
  ASSERT_TRUE(gfxtest::WritePngRaw(dir / "big.png", 4096, 4096, PNG_COLOR_TYPE_GRAY, 1, rows));
  std::unique_ptr<Pixmap> px = LoadPixmap(dir / "big.png");
  ASSERT_TRUE(px);
  ASSERT_EQ(px->width, 4096);
  ASSERT_EQ(px->height, 4096);
  EXPECT_EQ(px->At(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(px->At(1, 0), 0xFF000000u);
  EXPECT_EQ(px->At(4095, 4095), 0xFFFFFFFFu);
  px.reset();
  ImageRef img = LoadImage(dir / "big.png");
  ASSERT_TRUE(img);
  EXPECT_EQ(img->Frames(), 1);
  EXPECT_EQ(img->FramePixels(0).At(1, 0), 0x00FFFFFFu) << "black masked, white around it";
}

TEST(ImageFileTest, PathsMatchWithoutRegardToLetterCase) {
  bvtest::TempDir dir("gfx");
  ASSERT_EQ(mkdir((dir / "GfX").c_str(), 0755), 0);
  ASSERT_TRUE(WritePng(dir / "GfX/Bubbles.PNG", 2, 2, Numbered(2, 2, 1, 1), false));
  ImageRef img = LoadImage(dir / "gfx/bubbles.png");
  ASSERT_TRUE(img);
  EXPECT_EQ(img->Width(), 2);
}

class ImageScreenTest : public gfxtest::ScreenTest {};

TEST_F(ImageScreenTest, ImagesDrawAgainAfterTheScreenIsReopened) {
  bvtest::TempDir dir("gfx");
  std::vector<uint32_t> pic(8 * 8, 0xFF20C040);
  ASSERT_TRUE(WritePng(dir / "p.png", 8, 8, pic, false));
  ImageRef img = LoadImage(dir / "p.png");
  ImageRef tiles = LoadAnimImage(dir / "p.png", 4, 4, 0, 4, kImageTile);
  ASSERT_TRUE(img && tiles);
  DrawImage(img, 0, 0);
  DrawImage(tiles, 20, 0, 3);
  EXPECT_EQ(Pixel(4, 4), 0xFF20C040u);
  EXPECT_EQ(Pixel(21, 1), 0xFF20C040u);

  CloseScreen();
  ASSERT_TRUE(OpenScreen(gfxtest::kScreenW, gfxtest::kScreenH, 0, 0));
  Cls();
  DrawImage(img, 10, 10);
  DrawImage(tiles, 30, 10, 2);
  EXPECT_EQ(Pixel(17, 17), 0xFF20C040u);
  EXPECT_EQ(Pixel(33, 13), 0xFF20C040u);

  // Changed pixels are drawn as changed.
  Pixmap px = img->FramePixels(0);
  px.pixels[0] = 0xFFFFFFFF;
  img->SetFramePixels(0, px);
  DrawImage(img, 50, 50);
  EXPECT_EQ(Pixel(50, 50), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(51, 50), 0xFF20C040u);
}

// A picture of the screen's size goes to the driver in bands of rows: every
// row lands where it belongs, the last band a short one.
TEST_F(ImageScreenTest, APictureLargerThanABandArrivesWhole) {
  bvtest::TempDir dir("gfx");
  const int w = gfxtest::kScreenW, h = gfxtest::kScreenH;
  std::vector<uint32_t> pic(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pic[size_t(y) * w + x] = 0xFF000000u | uint32_t(1 + (x * 7 + y * 13) % 255) << 16 |
                               uint32_t(x & 255) << 8 | uint32_t(y & 255);
  ASSERT_TRUE(WritePng(dir / "big.png", w, h, pic, false));
  ImageRef img = LoadImage(dir / "big.png");
  ASSERT_TRUE(img);
  DrawImage(img, 0, 0);
  for (int y = 0; y < h; ++y)
    for (int x : {0, w / 2 + 1, w - 1}) ASSERT_EQ(Pixel(x, y), pic[size_t(y) * w + x]) << x << "," << y;
}

// A picture read from a file lets its pixels go once the driver holds them,
// and reads them again when they are asked for, when the screen is
// reopened, or never again once they were changed in memory.
TEST_F(ImageScreenTest, PixelsReadFromAFileAreLetGoOnceDrawnAndReadAgain) {
  bvtest::TempDir dir("gfx");
  const std::vector<uint32_t> pic = Numbered(8, 8, 4, 4);
  ASSERT_TRUE(WritePng(dir / "n.png", 8, 8, pic, false));
  ImageRef cells = LoadAnimImage(dir / "n.png", 4, 4, 1, 3);
  ASSERT_TRUE(cells);
  EXPECT_FALSE(cells->PixelsReleased());
  DrawImage(cells, 0, 0, 1);  // cell 2, the lower left
  EXPECT_TRUE(cells->PixelsReleased());
  EXPECT_EQ(Pixel(1, 2), pic[size_t(4 + 2) * 8 + 1]);
  // Asked for, they come back as they were cut.
  EXPECT_EQ(cells->FramePixels(1).At(1, 2), pic[size_t(4 + 2) * 8 + 1]);
  EXPECT_EQ(cells->FramePixels(2).At(3, 3), pic[size_t(7) * 8 + 7]);
  EXPECT_FALSE(cells->PixelsReleased());

  // The screen reopened, they are read from the file to be drawn again,
  // and let go again.
  CloseScreen();
  ASSERT_TRUE(OpenScreen(gfxtest::kScreenW, gfxtest::kScreenH, 0, 0));
  Cls();
  DrawImage(cells, 10, 10, 2);
  EXPECT_EQ(Pixel(13, 13), pic[size_t(7) * 8 + 7]);
  EXPECT_TRUE(cells->PixelsReleased());
  CloseScreen();
  ASSERT_TRUE(OpenScreen(gfxtest::kScreenW, gfxtest::kScreenH, 0, 0));
  Cls();
  DrawImage(cells, 10, 10, 1);
  EXPECT_EQ(Pixel(11, 12), pic[size_t(4 + 2) * 8 + 1]);

  // Changed in memory, they stay there: a reopened screen shows the change.
  Pixmap px = cells->FramePixels(0);
  px.pixels[0] = 0xFFFFFFFF;
  cells->SetFramePixels(0, px);
  DrawImage(cells, 20, 20, 0);
  EXPECT_FALSE(cells->PixelsReleased());
  CloseScreen();
  ASSERT_TRUE(OpenScreen(gfxtest::kScreenW, gfxtest::kScreenH, 0, 0));
  Cls();
  DrawImage(cells, 20, 20, 0);
  EXPECT_EQ(Pixel(20, 20), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(21, 20), pic[5]);  // cell 1 starts at x = 4

  // A file gone by then leaves transparent frames of the image's size.
  ImageRef whole = LoadImage(dir / "n.png");
  ASSERT_TRUE(whole);
  DrawImage(whole, 40, 40);
  ASSERT_TRUE(whole->PixelsReleased());
  ASSERT_EQ(unlink((dir / "n.png").c_str()), 0);
  const Pixmap& gone = whole->FramePixels(0);
  EXPECT_EQ(gone.width, 8);
  EXPECT_EQ(gone.height, 8);
  ASSERT_EQ(gone.pixels.size(), 64u);
  EXPECT_EQ(gone.At(5, 5), 0u);
  CloseScreen();
  ASSERT_TRUE(OpenScreen(gfxtest::kScreenW, gfxtest::kScreenH, 0, 0));
  Cls();
  DrawImage(whole, 40, 40);
  EXPECT_EQ(Pixel(45, 45), 0xFF000000u);
}

TEST_F(ImageScreenTest, GrabCopiesAScreenArea) {
  SetColor(255, 0, 0);
  DrawRect(10, 10, 2, 2);
  SetColor(0, 0, 255);
  DrawRect(12, 10, 2, 2);
  ImageRef img = CreateImage(4, 2);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->FramePixels(0).At(0, 0), 0u);  // new images are transparent
  GrabImage(img, 10, 10);
  const Pixmap& px = img->FramePixels(0);
  EXPECT_EQ(px.At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(px.At(3, 1), 0xFF0000FFu);

  // Beyond the screen's edge the copy stays transparent.
  ImageRef edge = CreateImage(4, 4);
  GrabImage(edge, gfxtest::kScreenW - 2, -2);
  EXPECT_EQ(edge->FramePixels(0).At(0, 0), 0u);
  EXPECT_EQ(edge->FramePixels(0).At(1, 2), 0xFF000000u);
  EXPECT_EQ(edge->FramePixels(0).At(2, 2), 0u);

  Cls();
  SetColor(255, 255, 255);
  DrawImage(img, 100, 100);
  EXPECT_EQ(Pixel(100, 100), 0xFFFF0000u);
  EXPECT_EQ(Pixel(103, 101), 0xFF0000FFu);
}

}  // namespace
