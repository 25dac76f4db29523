// The bitmap fonts drawn from synthetic glyph sheets on an offscreen screen,
// the word wrap, and the number and text helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "media/fonts.h"
#include "media/media_loader.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/image.h"

namespace {

// Draws text with glyph blocks of known size and reads the screen back, so each expected position
// follows from plain sums of widths. The fixture opens one screen for the whole suite and, for
// each test, swaps the global font images and width tables for synthetic ones and then restores
// them. Sheet builds the images, and LitExtent reduces what was drawn to a rectangle that can be
// compared. The TextHelpers tests need neither screen nor fixture.
constexpr int kW = 1024, kH = 768;

// A sheet whose glyphs are solid white blocks as wide as their advance and
// as high as the cell; the blank is empty.
platform::ImageRef Sheet(int cell, const int* widths, int glyphs) {
  platform::ImageRef img = platform::CreateImage(cell, cell, glyphs);
  // Frame 0 is the blank, character 32, and is left unpainted.
  for (int g = 1; g < glyphs; ++g) {
    platform::Pixmap px = img->FramePixels(g);
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < std::min(widths[g], cell); ++x) px.pixels[size_t(y) * cell + x] = 0xFFFFFFFFu;
    img->SetFramePixels(g, px);
  }
  return img;
}

// Lit extent of a screen rectangle: left, right, top, bottom (-1 when dark).
struct Extent {
  int left = -1, right = -1, top = -1, bottom = -1;
  bool operator==(const Extent&) const = default;
};
// Lets a failed EXPECT_EQ print the rectangle in readable form; it must stay in the namespace of
// Extent to be found.
std::ostream& operator<<(std::ostream& o, const Extent& e) {
  return o << "[" << e.left << ".." << e.right << " x " << e.top << ".." << e.bottom << "]";
}

// The result is in screen coordinates with both ends included: 25 lit columns from 100 give
// 100..124. Rows are scanned downwards, so the last lit one is the bottom, but left and right need
// comparing because a later row may reach further.
Extent LitExtent(int x0, int y0, int w, int h) {
  const std::vector<uint32_t> px = platform::ReadScreenPixels(x0, y0, w, h);
  Extent e;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The low colour byte alone is enough, since the tests draw white on a cleared screen.
      if ((px[size_t(y) * w + x] & 0xFF) < 128) continue;
      if (e.left < 0 || x0 + x < e.left) e.left = x0 + x;
      e.right = std::max(e.right, x0 + x);
      if (e.top < 0) e.top = y0 + y;
      e.bottom = y0 + y;
    }
  return e;
}

class FontsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(platform::OpenScreen(kW, kH, 0, 0)); }
  static void TearDownTestSuite() { platform::CloseScreen(); }

  void SetUp() override {
    // The order small, large, rock is the one TearDown relies on when it restores by index.
    saved_ = {imgFontSmall, imgFontLarge, imgFontRock};
    std::copy(std::begin(fontWidthSmall), std::end(fontWidthSmall), savedSmall_);
    std::copy(std::begin(fontWidthLarge), std::end(fontWidthLarge), savedLarge_);
    std::copy(std::begin(fontWidthRock), std::end(fontWidthRock), savedRock_);
    // Every glyph 8 wide, blanks included, unless a test says otherwise.
    std::fill(std::begin(fontWidthSmall), std::end(fontWidthSmall), 8);
    std::fill(std::begin(fontWidthLarge), std::end(fontWidthLarge), 8);
    std::fill(std::begin(fontWidthRock), std::end(fontWidthRock), 8);
    // Tables are indexed by character code minus 32, so 'A' is entry 33. The unequal widths 10 and
    // 15 make "AB" 25 wide, an odd number that also shows how centring rounds.
    fontWidthSmall['A' - 32] = fontWidthLarge['A' - 32] = fontWidthRock['A' - 32] = 10;
    fontWidthSmall['B' - 32] = fontWidthLarge['B' - 32] = fontWidthRock['B' - 32] = 15;
    // The sheets come after the widths are set, because each block is painted as wide as its table
    // entry.
    imgFontSmall = Sheet(24, fontWidthSmall, kSmallGlyphs);
    imgFontLarge = Sheet(32, fontWidthLarge, kRockGlyphs);
    imgFontRock = Sheet(64, fontWidthRock, kRockGlyphs);
    // Colour, alpha and scale persist between draws, so a value left by an earlier test would
    // change the lit extents.
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
    platform::SetScale(1.0f, 1.0f);
    platform::Cls();
  }
  void TearDown() override {
    imgFontSmall = saved_[0];
    imgFontLarge = saved_[1];
    imgFontRock = saved_[2];
    std::copy(std::begin(savedSmall_), std::end(savedSmall_), fontWidthSmall);
    std::copy(std::begin(savedLarge_), std::end(savedLarge_), fontWidthLarge);
    std::copy(std::begin(savedRock_), std::end(savedRock_), fontWidthRock);
  }

  std::vector<platform::ImageRef> saved_;
  int savedSmall_[kSmallGlyphs], savedLarge_[kRockGlyphs], savedRock_[kRockGlyphs];
};

using DrawFn = void (*)(const std::string&, int, int, int, int);

TEST_F(FontsTest, AlignmentPlacesTheCells) {
  struct Case {
    DrawFn draw;
    int cell, hAlign, vAlign;
    Extent expected;  // "AB" (25 wide) drawn at (100, 200)
  };
  // Centring subtracts half the size, rounded down: 100 - 25 / 2 = 88 across, and 200 - 12 = 188
  // down for a 24 cell. A positive alignment ends the text just before the point, giving 75..99.
  // DrawRockFont is expected to show the 32 cell sheet held in imgFontLarge, and DrawLargeFont the
  // 64 cell one in imgFontRock.
  const Case cases[] = {
      {DrawMainFont, 24, 0, 0, {88, 112, 188, 211}},
      {DrawMainFont, 24, 1, 1, {75, 99, 176, 199}},
      {DrawMainFont, 24, -1, -1, {100, 124, 200, 223}},
      {DrawMainFont, 24, -5, 7, {100, 124, 176, 199}},  // only the sign counts
      {DrawRockFont, 32, 0, 0, {88, 112, 184, 215}},
      {DrawRockFont, 32, 1, -1, {75, 99, 200, 231}},
      {DrawLargeFont, 64, 0, 1, {88, 112, 136, 199}},
      {DrawLargeFont, 64, -1, 0, {100, 124, 168, 231}},
  };
  for (const Case& c : cases) {
    platform::Cls();
    c.draw("AB", 100, 200, c.hAlign, c.vAlign);
    EXPECT_EQ(LitExtent(0, 0, 400, 400), c.expected)
        << "cell " << c.cell << " align " << c.hAlign << "," << c.vAlign;
  }
  EXPECT_EQ(GetMainFontWidth("AB"), 25);
  EXPECT_EQ(GetRockFontWidth("AB"), 25);
  // The blank counts with its own width: 10 + 15 + 8 + 10 = 43.
  EXPECT_EQ(GetLargeFontWidth("AB A"), 43);
}

TEST_F(FontsTest, CharactersOutsideAFontDrawAndMeasureNothing) {
  struct Case {
    DrawFn draw;
    int (*width)(const std::string&);
    std::string text;
    int expectedWidth;
  };
  // The literals are split before "B" because a hex escape would otherwise take it as another
  // digit. The explicit length 4 keeps the zero byte inside the string.
  const Case cases[] = {
      {DrawMainFont, GetMainFontWidth, "A\x7F\x01\xE9\xFF" "B", 25},
      {DrawMainFont, GetMainFontWidth, "", 0},
      {DrawRockFont, GetRockFontWidth, "A[az~B", 25},  // 91 and up: no glyph
      {DrawLargeFont, GetLargeFontWidth, std::string("A\0\x80" "B", 4), 25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.width(c.text), c.expectedWidth);
    platform::Cls();
    c.draw(c.text, 100, 200, -1, -1);
    const Extent e = LitExtent(0, 0, 400, 400);
    if (c.expectedWidth == 0) {
      EXPECT_EQ(e, Extent{});
    } else {
      EXPECT_EQ(e.left, 100);
      EXPECT_EQ(e.right, 124) << "only A and B drawn, side by side";
    }
  }
}

// Every character 8 wide; the blank glyph is empty, so a drawn line shows as
// the span of its first to its last non-blank character.
TEST_F(FontsTest, WordWrapLines) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  // At 8 per character, "aaa bbb" needs 56, so a width of 55 breaks it. Text without words still
  // counts as one empty row, and a width of 0 puts each word on its own line.
  const Case cases[] = {
      {"", 100, {""}},
      {"   ", 100, {""}},
      {"aaa bbb", 56, {"aaa bbb"}},             // the line with the word fits exactly
      {"aaa bbb", 55, {"aaa", "bbb"}},
      {"  aaa bbb  ", 56, {"aaa bbb"}},         // outer blanks make no line
      {"aa  bb", 48, {"aa  bb"}},               // doubled blanks stay inside a line
      {"aa bb cc dd", 40, {"aa bb", "cc dd"}},
      {"abcdefghij", 40, {"abcdefghij"}},       // too wide alone: a line of its own
      {"aa abcdefghij bb", 40, {"aa", "abcdefghij", "bb"}},
      {"a b c", 0, {"a", "b", "c"}},
      {"\tlead and trail\n", 200, {"lead and trail"}},
  };
  // Only 1 centres; 2 must act like 0.
  for (int centred : {1, 0, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("\"" + c.text + "\" in " + std::to_string(c.width) +
                   (centred == 1 ? " centred" : " left"));
      EXPECT_EQ(GetMainFontRows(c.text, c.width), int(c.lines.size()));
      platform::Cls();
      const int x = 500, y = 100;
      DrawMainFontWrap(c.text, x, y, c.width, centred);
      // Runs one row past the last expected line to prove that nothing more was drawn below.
      for (size_t i = 0; i <= c.lines.size(); ++i) {
        const int top = y + 24 * int(i);
        const Extent got = LitExtent(0, top, kW, 24);
        if (i == c.lines.size() || c.lines[i].empty()) {
          EXPECT_EQ(got, Extent{}) << "line " << i << " dark";
          continue;
        }
        const int w = 8 * int(c.lines[i].size());
        // A 56 wide line centred on 500 starts at 472 and ends at 527.
        const int left = centred == 1 ? x - w / 2 : x;
        EXPECT_EQ(got, (Extent{left, left + w - 1, top, top + 23})) << "line " << i;
      }
    }
  }
}

// Commas are placed counting from the right, so the first group may have one to three digits.
TEST(TextHelpers, FormatNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"0", "0"},           {"123", "123"},
      {"1000", "1,000"}, {"12345", "12,345"}, {"123456", "123,456"},
      {"1234567", "1,234,567"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(FormatNumber(in), out) << in;
}

// The length never changes: letters become capitals and what has no place in 32 to 90 turns into a
// blank, such as '_', a tab or a zero byte.
TEST(TextHelpers, StripIllegalChars) {
  const std::pair<std::string, std::string> cases[] = {
      {"a_b", "A B"},
      {"Zo\xEB", "ZO "},              // the capital of e-diaeresis is above 90
      {"Jo_2", "JO 2"},
      {"tab\there~{}", "TAB HERE   "},
      {std::string("x\0y", 3), "X Y"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(StripIllegalChars(in), out) << in;
  std::string all;
  for (int c = 32; c <= 90; ++c) all += char(c);
  EXPECT_EQ(StripIllegalChars(all), all) << "32 to 90 pass unchanged";
  std::string high;
  // The counter is an int because a char could not count up to 255 on platforms where it is
  // signed.
  for (int c = 91; c <= 255; ++c) high += char(c);
  const std::string stripped = StripIllegalChars(high);
  ASSERT_EQ(stripped.size(), high.size());
  for (size_t i = 0; i < high.size(); ++i) {
    // The string starts at code 91, so position i holds code 91 + i; position 6 is 'a' and must
    // become 'A'.
    const int c = 91 + int(i);
    const char expected = c >= 'a' && c <= 'z' ? char(c - 32) : ' ';
    EXPECT_EQ(stripped[i], expected) << c;
  }
}

}  // namespace
