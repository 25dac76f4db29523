// The cave's pictures in the built data folder: every sheet against the cells
// and frames its loader cuts, the shapes the creatures are tested against,
// the pictures the game tints, the joins of earth and gloop quarters, the
// backdrops' seams and the tile-animation table against its sheet.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/number_readers.h"
#include "support/temp_dir.h"

namespace {

const std::string kData = BV_DATA_DIR;

struct Picture {
  bool ok = false;
  bool hasAlpha = false;
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // alpha in the top byte
};

Picture ReadPicture(const std::string& file) {
  Picture pic;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, (kData + file).c_str())) return pic;
  pic.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_BGRA;  // little-endian words read as ARGB
  pic.width = int(image.width);
  pic.height = int(image.height);
  pic.argb.resize(size_t(pic.width) * pic.height);
  pic.ok = png_image_finish_read(&image, nullptr, pic.argb.data(), 0, nullptr) != 0;
  return pic;
}

// One frame of a sheet cut in reading order, as the image loader cuts it.
struct Frame {
  const Picture* pic;
  int cellW, cellH, frame;
  uint32_t At(int x, int y) const {
    const int columns = pic->width / cellW;
    const int ox = (frame % columns) * cellW, oy = (frame / columns) * cellH;
    return pic->argb[size_t(oy + y) * pic->width + ox + x];
  }
  int Alpha(int x, int y) const { return int(At(x, y) >> 24); }
  // Share of the pixels in the rectangle whose alpha is at least `min`.
  double Cover(int min, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const {
    if (x1 < 0) x1 = cellW;
    if (y1 < 0) y1 = cellH;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Alpha(x, y) >= min;
    return double(n) / ((x1 - x0) * (y1 - y0));
  }
};

int WholeCells(const Picture& p, int cw, int ch) { return (p.width / cw) * (p.height / ch); }

const Picture& Tiles() {
  static const Picture pic = ReadPicture("Gfx/map64.png");
  return pic;
}
Frame Tile(int frame) { return {&Tiles(), 64, 64, frame}; }

TEST(TileArtSheets, HoldTheCellsTheirLoadersCut) {
  struct Case {
    const char* file;
    int cellW, cellH, frames;
  };
  // Frame counts the loader asks for; the animated sheet is cut from its
  // size and checked against the animation table below.
  const Case cases[] = {
      {"Gfx/map64.png", 64, 64, 190},     {"Gfx/mapAnim.png", 64, 64, 1},
      {"Gfx/earth.png", 32, 32, 36},      {"Gfx/gloop.png", 32, 32, 13},
      {"Gfx/gems.png", 64, 64, 6},        {"Gfx/shimmer.png", 64, 64, 21},
      {"Gfx/explosion.png", 64, 64, 10},  {"Gfx/scores.png", 64, 64, 6},
      {"GfX/bubbles.png", 64, 64, 3},     {"Gfx/backgrounds.png", 256, 256, 4},
      {"Gfx/dust.png", 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Picture p = ReadPicture(c.file);
    ASSERT_TRUE(p.ok);
    // Without an alpha channel the default mode would mask exact black.
    EXPECT_TRUE(p.hasAlpha);
    EXPECT_GE(WholeCells(p, c.cellW, c.cellH), c.frames);
    EXPECT_EQ(p.width % c.cellW, 0);
    EXPECT_EQ(p.height % c.cellH, 0);
  }
}

TEST(TileArtSheets, EveryFrameOfTheEffectSheetsShowsSomething) {
  // Each of these frames is drawn for ticks on end; a blank one is a flicker.
  struct Case {
    const char* file;
    int cell, frames;
  };
  const Case cases[] = {
      {"Gfx/explosion.png", 64, 10}, {"Gfx/scores.png", 64, 6}, {"Gfx/gems.png", 64, 6},
      {"GfX/bubbles.png", 64, 3},    {"Gfx/gloop.png", 32, 13},
  };
  for (const Case& c : cases) {
    const Picture p = ReadPicture(c.file);
    ASSERT_TRUE(p.ok) << c.file;
    for (int f = 0; f < c.frames; ++f)
      EXPECT_GT((Frame{&p, c.cell, c.cell, f}.Cover(32)), 0.02) << c.file << " frame " << f;
  }
}

TEST(TileArtTiles, EveryUsedFrameShowsSomethingAndTheEmptyLookNothing) {
  const Picture& p = Tiles();
  ASSERT_TRUE(p.ok);
  // Frame 0 is drawn for a monster's cell over the item beneath it.
  EXPECT_EQ(Tile(0).Cover(1), 0.0);
  std::vector<int> used;
  for (int f = 1; f <= 161; ++f) used.push_back(f);
  for (int f = 163; f <= 179; ++f) used.push_back(f);
  for (int f : used) {
    SCOPED_TRACE(f);
    EXPECT_GT(Tile(f).Cover(128), 0.03);
  }
}

TEST(TileArtTiles, ShapesCreaturesAreTestedAgainstAreSolid) {
  // (frame, least share of the cell at alpha 128 or more, of its middle 32 × 32)
  struct Case {
    int frame;
    double cell, middle;
  };
  const Case cases[] = {
      {17, 0.9, 1.0},   // hidden blockade: the shape of a pad blast
      {18, 0.9, 1.0},   // blockade, raised on a monster
      {12, 0.9, 1.0},   // time door closing
      {2, 0.6, 1.0},    // boulder
      {31, 0.4, 0.95},  // egg
      {38, 0.7, 1.0},   // gloop
      {1, 0.15, 0.6},   // gem, a safe turned over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    EXPECT_GE(Tile(c.frame).Cover(128), c.cell);
    EXPECT_GE(Tile(c.frame).Cover(128, 16, 16, 48, 48), c.middle);
  }
}

TEST(TileArtTiles, PointersAreLightForTheirTintAndThePlainOneHangsFromItsTip) {
  for (int f = 166; f <= 171; ++f) {
    SCOPED_TRACE(f);
    const Frame fr = Tile(f);
    double light = 0;
    int n = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const uint32_t c = fr.At(x, y);
        if ((c >> 24) < 128) continue;
        const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
        light += std::min({r, g, b});
        ++n;
      }
    ASSERT_GT(n, 0);
    EXPECT_GT(light / n, 170.0);  // mostly white: a tint shows in its own colour
  }
  // The hot spot is the frame's top-left corner.
  const Frame pointer = Tile(166);
  EXPECT_GE(pointer.Alpha(1, 1), 128);
  EXPECT_EQ(pointer.Cover(1, 40, 0, 64, 64), 0.0);
  EXPECT_EQ(pointer.Cover(1, 0, 50, 64, 64), 0.0);
}

TEST(TileArtQuarters, EarthQuartersJoinTheirNeighbours) {
  const Picture p = ReadPicture("Gfx/earth.png");
  ASSERT_TRUE(p.ok);
  auto q = [&](int f) { return Frame{&p, 32, 32, f}; };
  // Enclosed quarters fill their square, or earth masses show holes.
  for (int f : {21, 20, 15, 14, 35, 30, 5, 0}) {
    SCOPED_TRACE(f);
    EXPECT_GE(q(f).Cover(255, 8, 8, 24, 24), 1.0);
  }
  for (int f : {21, 20, 15, 14}) {
    SCOPED_TRACE(f);
    EXPECT_EQ(q(f).Cover(255), 1.0);
  }
  // (frame, x, y, opaque?): open sides are rounded off, solid sides reach
  // the quarter's edge.
  struct Case {
    int frame, x, y;
    bool opaque;
  };
  const Case cases[] = {
      {7, 0, 0, false},   {7, 31, 31, true},  {10, 31, 0, false}, {10, 0, 31, true},
      {25, 0, 31, false}, {25, 31, 0, true},  {28, 31, 31, false}, {28, 0, 0, true},
      {33, 16, 0, false}, {33, 0, 31, true},  {23, 0, 16, false}, {23, 31, 0, true},
      {2, 16, 31, false}, {2, 31, 0, true},   {12, 31, 16, false}, {12, 0, 31, true},
      {35, 0, 0, false},  {35, 4, 0, true},   {35, 0, 4, true},   {0, 31, 31, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << " at " << c.x << "," << c.y);
    if (c.opaque)
      EXPECT_EQ(q(c.frame).Alpha(c.x, c.y), 255);
    else
      EXPECT_EQ(q(c.frame).Alpha(c.x, c.y), 0);
  }
}

TEST(TileArtQuarters, GloopQuartersJoinTheirNeighbours) {
  const Picture p = ReadPicture("Gfx/gloop.png");
  ASSERT_TRUE(p.ok);
  auto q = [&](int f) { return Frame{&p, 32, 32, f}; };
  EXPECT_EQ(q(0).Cover(200), 1.0);
  // (frame, x, y, covered?): outer corners 1-4, edges 5-8 and inner corners
  // 9-12 in the order top-left/top, top-right/right, bottom-right/bottom,
  // bottom-left/left.
  struct Case {
    int frame, x, y;
    bool covered;
  };
  const Case cases[] = {
      {1, 0, 0, false},   {1, 31, 31, true},  {2, 31, 0, false},  {2, 0, 31, true},
      {3, 31, 31, false}, {3, 0, 0, true},    {4, 0, 31, false},  {4, 31, 0, true},
      {5, 16, 0, false},  {5, 0, 31, true},   {5, 31, 31, true},  {6, 31, 16, false},
      {6, 0, 0, true},    {7, 16, 31, false}, {7, 0, 0, true},    {8, 0, 16, false},
      {8, 31, 31, true},  {9, 0, 0, false},   {9, 31, 0, true},   {9, 0, 31, true},
      {10, 31, 0, false}, {10, 0, 0, true},   {11, 31, 31, false}, {11, 0, 31, true},
      {12, 0, 31, false}, {12, 31, 31, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << " at " << c.x << "," << c.y);
    if (c.covered)
      EXPECT_GE(q(c.frame).Alpha(c.x, c.y), 200);
    else
      EXPECT_EQ(q(c.frame).Alpha(c.x, c.y), 0);
  }
}

TEST(TileArtBackdrops, TileWithoutSeamsAndDustStaysThin) {
  const Picture p = ReadPicture("Gfx/backgrounds.png");
  ASSERT_TRUE(p.ok);
  auto diff = [](uint32_t a, uint32_t b) {
    int d = 0;
    for (int s : {0, 8, 16}) d += std::abs(int((a >> s) & 255) - int((b >> s) & 255));
    return double(d);
  };
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    const Frame fr{&p, 256, 256, f};
    EXPECT_EQ(fr.Cover(255), 1.0);  // it fills the screen
    double inner = 0, seamX = 0, seamY = 0;
    for (int i = 0; i < 256; ++i) {
      inner += diff(fr.At(127, i), fr.At(128, i)) + diff(fr.At(i, 127), fr.At(i, 128));
      seamX += diff(fr.At(255, i), fr.At(0, i));
      seamY += diff(fr.At(i, 255), fr.At(i, 0));
    }
    inner /= 2;
    EXPECT_LE(seamX, inner * 2 + 256 * 6);
    EXPECT_LE(seamY, inner * 2 + 256 * 6);
  }
  // The dust lies over the whole cave view.
  const Picture dust = ReadPicture("Gfx/dust.png");
  ASSERT_TRUE(dust.ok);
  const Frame whole{&dust, dust.width, dust.height, 0};
  EXPECT_LT(whole.Cover(64), 0.05);
  EXPECT_GT(whole.Cover(16), 0.0);
}

TEST(TileArtAnimations, TableNamesFramesOfItsSheet) {
  const Picture anim = ReadPicture("Gfx/mapAnim.png");
  ASSERT_TRUE(anim.ok);
  const int frames = WholeCells(anim, 64, 64);
  std::ifstream in(kData + "Gfx/tileData.ini");
  ASSERT_TRUE(in.good());
  std::set<int> codes;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    SCOPED_TRACE(line);
    const int n = GetConfigParas(line);
    ASSERT_GE(n, 4);
    const int code = tempVars[0], delay = tempVars[1], count = tempVars[2];
    EXPECT_GE(code, 0);
    EXPECT_LE(code, 168);
    EXPECT_GE(delay, 1);  // 0 or less would never advance
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 125);
    EXPECT_EQ(n, 3 + count);
    for (int j = 0; j < count && 3 + j < n; ++j) {
      EXPECT_GE(tempVars[3 + j], 0);
      EXPECT_LT(tempVars[3 + j], frames);
      // Each frame of an animation shows something.
      EXPECT_GT((Frame{&anim, 64, 64, tempVars[3 + j]}.Cover(1)), 0.0);
    }
    codes.insert(code);
  }
  // Drawn by the cave without a test: gloop and the pads' bomb cells. The
  // armed exit switch's still frame is the empty look.
  for (int code : {21, 167, 35}) EXPECT_EQ(codes.count(code), 1u) << code;
}

TEST(TileArtGenerator, DrawsTheSamePicturesOnEveryRun) {
  // A second run into a fresh folder gives the pictures of the build, byte
  // for byte: no clock, no machine, no unseeded chance in them.
  bvtest::TempDir dir("tileart");
  const std::string tool = std::string(BV_BINARY_DIR) + "/tools/tileart/tileart";
  ASSERT_EQ(std::system(("\"" + tool + "\" \"" + dir.Path() + "\"").c_str()), 0);
  const char* files[] = {"Gfx/map64.png",     "Gfx/mapAnim.png",  "Gfx/earth.png",
                         "Gfx/gloop.png",     "Gfx/gems.png",     "Gfx/shimmer.png",
                         "Gfx/explosion.png", "Gfx/scores.png",   "GfX/bubbles.png",
                         "Gfx/backgrounds.png", "Gfx/dust.png"};
  for (const char* f : files) {
    SCOPED_TRACE(f);
    const std::string built = bvtest::ReadFileBytes(kData + f);
    ASSERT_FALSE(built.empty());
    EXPECT_TRUE(built == bvtest::ReadFileBytes(dir / f));
  }
}

}  // namespace
