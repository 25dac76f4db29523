// The generated screen art: sizes and frame counts the loaders need, the
// glyph width rule, the animation table against its sheets, collision
// shapes, stretchable pieces and a repeatable generator.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "media/character_anims.h"

namespace {

const std::string kGfx = std::string(BV_DATA_DIR) + "Gfx/";

struct Picture {
  int width = 0, height = 0;
  bool hasAlpha = false;
  std::vector<uint8_t> rgba;  // 4 bytes a pixel
  bool ok() const { return width > 0; }
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
  int Alpha(int x, int y) const { return At(x, y)[3]; }
};

Picture ReadPng(const std::string& path) {
  Picture pic;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return pic;
  pic.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) return pic;
  pic.width = int(image.width);
  pic.height = int(image.height);
  pic.rgba = std::move(buffer);
  return pic;
}

// One cell of a sheet, in reading order.
struct Cell {
  const Picture* pic;
  int x0, y0, w, h;
  int Alpha(int x, int y) const { return pic->Alpha(x0 + x, y0 + y); }
  const uint8_t* At(int x, int y) const { return pic->At(x0 + x, y0 + y); }
};

Cell CellOf(const Picture& pic, int w, int h, int frame) {
  int columns = pic.width / w;
  return Cell{&pic, (frame % columns) * w, (frame / columns) * h, w, h};
}

int WholeCells(const Picture& pic, int w, int h) { return (pic.width / w) * (pic.height / h); }

// The glyph advance the game measures: rightmost column with alpha > 0, + 1.
int GlyphWidth(const Cell& c) {
  for (int x = c.w - 1; x >= 0; --x)
    for (int y = 0; y < c.h; ++y)
      if (c.Alpha(x, y) > 0) return x + 1;
  return 0;
}

int CountAlphaAtLeast(const Cell& c, int alpha) {
  int n = 0;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) n += c.Alpha(x, y) >= alpha;
  return n;
}

TEST(ScreenArt, EveryPictureHasTheCellsItsLoaderCuts) {
  // 0 cell size: one whole picture. Frames 0: count taken from the size.
  struct Row {
    const char* file;
    int cellW, cellH, frames;
  } rows[] = {
      {"title.png", 0, 0, 1},        {"titleBack.png", 0, 0, 1},
      {"ktrLogoIntro.png", 0, 0, 1}, {"progressBar.png", 0, 0, 1},
      {"presents.png", 0, 0, 1},     {"fontMain.png", 24, 24, 95},
      {"fontRock.png", 32, 32, 59},  {"fontLargeRock.png", 64, 64, 59},
      {"dobb.png", 64, 64, 0},       {"nasties.png", 64, 64, 0},
      {"borders.png", 16, 16, 36},   {"guiButtons.png", 24, 24, 13},
      {"gameIcons.png", 64, 64, 7},  {"bar.png", 48, 8, 3},
      {"gameOver.png", 0, 0, 1},     {"timeOut.png", 0, 0, 1},
      {"ouch.png", 0, 0, 1},         {"theEnd.png", 0, 0, 1},
      {"gameLogo.png", 0, 0, 1},     {"ktrLogo.png", 0, 0, 1},
      {"gameBorder.png", 128, 128, 9}, {"sky.png", 0, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    Picture pic = ReadPng(kGfx + r.file);
    ASSERT_TRUE(pic.ok());
    // Without alpha the loader would mask out every exactly black pixel.
    EXPECT_TRUE(pic.hasAlpha);
    if (r.cellW == 0) continue;
    EXPECT_EQ(pic.width % r.cellW, 0);
    EXPECT_EQ(pic.height % r.cellH, 0);
    if (r.frames > 0)
      EXPECT_GE(WholeCells(pic, r.cellW, r.cellH), r.frames);
    else
      EXPECT_GE(WholeCells(pic, r.cellW, r.cellH), 1);
  }
  // The end sequence stretches the sky to the screen's width; it must then
  // still cover the height of every mode from 1024 × 768 to 1920 × 1200.
  Picture sky = ReadPng(kGfx + "sky.png");
  ASSERT_TRUE(sky.ok());
  EXPECT_GE(double(sky.height) / sky.width, 768.0 / 1024.0);
}

TEST(ScreenArt, GlyphSheetsFollowTheWidthRule) {
  struct Font {
    const char* file;
    int cell, frames;
  } fonts[] = {{"fontMain.png", 24, 95}, {"fontRock.png", 32, 59}, {"fontLargeRock.png", 64, 59}};
  for (const Font& f : fonts) {
    SCOPED_TRACE(f.file);
    Picture pic = ReadPng(kGfx + f.file);
    ASSERT_TRUE(pic.ok());
    ASSERT_GE(WholeCells(pic, f.cell, f.cell), f.frames);
    for (int n = 1; n < f.frames; ++n) {
      SCOPED_TRACE("character " + std::string(1, char(32 + n)));
      Cell c = CellOf(pic, f.cell, f.cell, n);
      int width = GlyphWidth(c);
      EXPECT_GT(width, 1);
      EXPECT_LT(width, f.cell);  // room for the next glyph's left margin
      // The ink starts in from the left edge, so glyphs set side by side
      // by their advances do not touch.
      for (int y = 0; y < f.cell; ++y) ASSERT_EQ(c.Alpha(0, y), 0) << "row " << y;
      // Light, untinted ink: the game colours the text.
      long sum = 0, weight = 0;
      for (int y = 0; y < f.cell; ++y)
        for (int x = 0; x < f.cell; ++x) {
          const uint8_t* p = c.At(x, y);
          if (p[3] >= 64) {
            EXPECT_LE(std::abs(int(p[0]) - int(p[2])), 8);
          }
          sum += long(p[0] + p[1] + p[2]) * p[3];
          weight += 3L * p[3];
        }
      ASSERT_GT(weight, 0);
      EXPECT_GE(sum / weight, 110);
    }
  }
}

TEST(ScreenArt, TintedPicturesAreLightGrey) {
  // The game tints these by its drawing colour, so they carry no hue and
  // enough light for the tint to show.
  struct Row {
    const char* file;
    int minimumGrey;
  } rows[] = {{"borders.png", 110}, {"guiButtons.png", 140}, {"gameOver.png", 110},
              {"timeOut.png", 110}, {"ouch.png", 110},       {"bar.png", 110}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    Picture pic = ReadPng(kGfx + r.file);
    ASSERT_TRUE(pic.ok());
    long sum = 0, weight = 0;
    int hued = 0;
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x) {
        const uint8_t* p = pic.At(x, y);
        if (p[3] < 64) continue;
        hued += std::abs(int(p[0]) - int(p[1])) > 16 || std::abs(int(p[1]) - int(p[2])) > 16;
        sum += long(p[0] + p[1] + p[2]) * p[3];
        weight += 3L * p[3];
      }
    ASSERT_GT(weight, 0);
    EXPECT_EQ(hued, 0);
    EXPECT_GE(sum / weight, r.minimumGrey);
  }
  // The counters' backing plate (frame 6 of the icons) is tinted too.
  Picture icons = ReadPng(kGfx + "gameIcons.png");
  ASSERT_TRUE(icons.ok());
  Cell plate = CellOf(icons, 64, 64, 6);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint8_t* p = plate.At(x, y);
      ASSERT_LE(std::abs(int(p[0]) - int(p[2])), 2) << x << "," << y;
    }
}

TEST(ScreenArt, StretchedPiecesDoNotChangeAlongTheirStretch) {
  // Edge and middle pieces are scaled along one axis; anything but a
  // constant profile along that axis would smear into streaks.
  struct Row {
    const char* file;
    int cellW, cellH, frame;
    bool horizontal;  // stretched horizontally: every column the same
  } rows[] = {
      {"borders.png", 16, 16, 1, true},   {"borders.png", 16, 16, 7, true},
      {"borders.png", 16, 16, 3, false},  {"borders.png", 16, 16, 5, false},
      {"borders.png", 16, 16, 10, true},  {"borders.png", 16, 16, 14, false},
      {"borders.png", 16, 16, 19, true},  {"borders.png", 16, 16, 21, false},
      {"borders.png", 16, 16, 28, true},  {"borders.png", 16, 16, 32, false},
      {"guiButtons.png", 24, 24, 5, true}, {"guiButtons.png", 24, 24, 4, false},
      {"bar.png", 48, 8, 1, false},
      {"gameBorder.png", 128, 128, 1, true}, {"gameBorder.png", 128, 128, 7, true},
      {"gameBorder.png", 128, 128, 3, false}, {"gameBorder.png", 128, 128, 5, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.file) + " frame " + std::to_string(r.frame));
    Picture pic = ReadPng(kGfx + r.file);
    ASSERT_TRUE(pic.ok());
    Cell c = CellOf(pic, r.cellW, r.cellH, r.frame);
    int differing = 0;
    for (int y = 0; y < r.cellH; ++y)
      for (int x = 0; x < r.cellW; ++x) {
        const uint8_t* p = c.At(x, y);
        const uint8_t* q = r.horizontal ? c.At(0, y) : c.At(x, 0);
        for (int k = 0; k < 4; ++k) differing += std::abs(int(p[k]) - int(q[k])) > 2;
      }
    EXPECT_EQ(differing, 0);
  }
  // Both centre pieces of a nine-piece panel fill uniformly.
  Picture borders = ReadPng(kGfx + "borders.png");
  ASSERT_TRUE(borders.ok());
  for (int style = 1; style < 4; ++style) {
    Cell c = CellOf(borders, 16, 16, style * 9 + 4);
    EXPECT_GT(c.Alpha(8, 8), 128) << "style " << style;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(c.Alpha(x, y), c.Alpha(0, 0)) << "style " << style;
  }
}

// The animation table read the way the game reads it.
struct AnimTable {
  std::vector<std::vector<int>> hero;  // 8 rows: delay, frames, end mark
  int collision = -1;
  int type = -1, eye = -1, eyeX = 0, eyeY = 0;
  std::vector<std::vector<int>> monster;
};

std::vector<int> Values(const std::string& line) {
  std::vector<int> v;
  std::stringstream ss(line);
  std::string item;
  while (std::getline(ss, item, ',')) v.push_back(std::atoi(item.c_str()));
  return v;
}

bool IsData(const std::string& line) { return !line.empty() && line[0] >= '0' && line[0] <= '9'; }

AnimTable ReadAnimTable(const std::string& path) {
  AnimTable t;
  std::ifstream in(path);
  std::string line;
  auto next = [&]() {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
  while (t.hero.size() < 8 && next())
    if (IsData(line)) t.hero.push_back(Values(line));
  if (t.hero.size() < 8 || !next()) return t;
  t.collision = IsData(line) ? Values(line)[0] : 0;
  while (next())
    if (IsData(line)) {
      std::vector<int> v = Values(line);
      v.resize(4);
      t.type = v[0], t.eye = v[1], t.eyeX = v[2], t.eyeY = v[3];
      break;
    }
  size_t wanted = t.type == 1 ? 2 : 6;
  while (t.monster.size() < wanted && next())
    if (IsData(line)) t.monster.push_back(Values(line));
  return t;
}

TEST(ScreenArt, AnimationTableNamesOnlyFramesThatExist) {
  AnimTable t = ReadAnimTable(kGfx + "animData.ini");
  Picture dobb = ReadPng(kGfx + "dobb.png"), nasties = ReadPng(kGfx + "nasties.png");
  ASSERT_TRUE(dobb.ok());
  ASSERT_TRUE(nasties.ok());
  int dobbFrames = WholeCells(dobb, 64, 64), nastyFrames = WholeCells(nasties, 64, 64);
  ASSERT_EQ(t.hero.size(), 8u);
  ASSERT_EQ(t.monster.size(), t.type == 1 ? 2u : 6u);

  auto checkRow = [](const std::vector<int>& row, int frames, size_t slots) {
    ASSERT_GE(row.size(), 3u) << "a row needs a delay, a frame and its end mark";
    EXPECT_GT(row[0], 0) << "delay";
    size_t end = 1;
    while (end < row.size() && row[end] >= 0) {
      EXPECT_LT(row[end], frames) << "slot " << end;
      ++end;
    }
    ASSERT_LT(end, row.size()) << "no end mark";
    EXPECT_GT(end, 1u) << "no frames";
    EXPECT_TRUE(row[end] == -1 || row[end] == -2);
    EXPECT_LT(end, slots);
  };
  for (size_t r = 0; r < t.hero.size(); ++r) {
    SCOPED_TRACE("hero row " + std::to_string(r));
    checkRow(t.hero[r], dobbFrames, 128);
  }
  for (size_t r = 0; r < t.monster.size(); ++r) {
    SCOPED_TRACE("monster row " + std::to_string(r));
    checkRow(t.monster[r], nastyFrames, 64);
  }
  // The dying hero holds his last frame; every walk loops.
  const std::vector<int>& dying = t.hero[7];
  EXPECT_EQ(dying[dying.size() - 1], -2);
  EXPECT_GE(t.collision, 0);
  EXPECT_LT(t.collision, dobbFrames);
  if (t.type != 0) {
    EXPECT_GE(t.eye, 0);
    EXPECT_LT(t.eye + 1, nastyFrames);  // the eye drawn is the frame after
  }
}

TEST(ScreenArt, TheGamesReaderTakesTheAnimationTableAsShipped) {
  const AnimTable t = ReadAnimTable(kGfx + "animData.ini");
  ASSERT_EQ(t.hero.size(), 8u);
  ASSERT_TRUE(ReadCharacterAnims(kGfx + "animData.ini"));
  EXPECT_EQ(dobbCollisionImage, t.collision);
  EXPECT_EQ(monsterType, t.type);
  EXPECT_EQ(imgEye, t.eye);
  EXPECT_EQ(monsterEyeX, t.eyeX);
  EXPECT_EQ(monsterEyeY, t.eyeY);
  // Every row as the file writes it, up to its end mark; monster rows land
  // where the style puts them (rows 0 and 5 for style 1).
  auto same = [](const int* slots, const std::vector<int>& row) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (slots[i] != row[i]) return false;
      if (i > 0 && row[i] < 0) break;
    }
    return true;
  };
  for (size_t r = 0; r < t.hero.size(); ++r) EXPECT_TRUE(same(dobbAnims[r], t.hero[r])) << "hero row " << r;
  for (size_t m = 0; m < t.monster.size(); ++m) {
    const size_t row = (t.type == 1 && m == 1) ? 5 : m;
    EXPECT_TRUE(same(monsterAnims[row], t.monster[m])) << "monster row " << row;
  }
}

TEST(ScreenArt, CollisionShapesAndEyesWork) {
  AnimTable t = ReadAnimTable(kGfx + "animData.ini");
  Picture dobb = ReadPng(kGfx + "dobb.png"), nasties = ReadPng(kGfx + "nasties.png");
  ASSERT_TRUE(dobb.ok());
  ASSERT_TRUE(nasties.ok());
  ASSERT_GE(t.collision, 0);
  // The overlap test counts only pixels of alpha 128 or more.
  Cell hero = CellOf(dobb, 64, 64, t.collision);
  Cell monster = CellOf(nasties, 64, 64, 0);
  EXPECT_GT(CountAlphaAtLeast(hero, 128), 64 * 64 / 5);
  EXPECT_GT(CountAlphaAtLeast(monster, 128), 64 * 64 / 3);
  // A monster half a cell beside the hero touches him, as does the
  // pulsator in every frame it shows.
  auto overlaps = [](const Cell& a, const Cell& b, int dx, int dy) {
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        int bx = x - dx, by = y - dy;
        if (bx < 0 || by < 0 || bx >= 64 || by >= 64) continue;
        if (a.Alpha(x, y) >= 128 && b.Alpha(bx, by) >= 128) return true;
      }
    return false;
  };
  EXPECT_TRUE(overlaps(hero, monster, 32, 0));
  EXPECT_TRUE(overlaps(hero, monster, 0, 32));
  ASSERT_FALSE(t.monster.empty());
  const std::vector<int>& pulsator = t.monster.back();
  for (size_t i = 1; i < pulsator.size() && pulsator[i] >= 0; ++i) {
    Cell p = CellOf(nasties, 64, 64, pulsator[i]);
    EXPECT_TRUE(overlaps(hero, p, 32, 0)) << "pulsator frame " << pulsator[i];
  }
  // With eyes, the body is drawn over them: its frames must leave the eye
  // positions open, and the eye frame must be visible there.
  if (t.type != 0) {
    Cell eye = CellOf(nasties, 64, 64, t.eye + 1);
    EXPECT_EQ(eye.Alpha(32, 32), 255);
    const std::vector<int>& body = t.monster[0];
    for (size_t i = 1; i < body.size() && body[i] >= 0; ++i) {
      Cell b = CellOf(nasties, 64, 64, body[i]);
      EXPECT_EQ(b.Alpha(32 - t.eyeX, 32 - t.eyeY), 0) << "body frame " << body[i];
      if (t.eyeX > 0) {
        EXPECT_EQ(b.Alpha(32 + t.eyeX, 32 - t.eyeY), 0) << "body frame " << body[i];
      }
    }
  }
}

TEST(ScreenArt, GeneratorDrawsTheSameEveryRun) {
  std::string exe = std::string(BV_BINARY_DIR) + "/tools/screenart/screenart";
  std::string out = std::string(BV_BINARY_DIR) + "/screens_test_out";
  std::string command = "rm -rf '" + out + "' && '" + exe + "' '" + out + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* file : {"dobb.png", "fontMain.png", "fontLargeRock.png", "borders.png",
                           "gameBorder.png", "title.png", "sky.png"}) {
    auto slurp = [](const std::string& path) {
      std::ifstream in(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string a = slurp(out + "/Gfx/" + file), b = slurp(kGfx + file);
    EXPECT_FALSE(a.empty()) << file;
    EXPECT_TRUE(a == b) << file;
  }
  std::system(("rm -rf '" + out + "'").c_str());
}

}  // namespace
