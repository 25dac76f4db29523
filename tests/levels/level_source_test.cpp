// Level-set sources: what a broken source costs.
#include <gtest/gtest.h>

#include <string>

#include "levels/level_source.h"

namespace {

// Every cell of a broken map is an error of its own (told at the map's
// "end" line); a source of any size keeps only the first hundred and says
// that the rest were left out.
TEST(LevelSource, ErrorsAreKeptUpToAHundred) {
  std::string text = "title Broken\n";
  for (int n = 0; n < 100; ++n) {
    text += "level x\ntime 9\nversion 2049\nmap\n";
    for (int y = 0; y < 64; ++y) text += std::string(64, 'Z') + "\n";
    text += "end\n";
  }
  const LevelSource source = ParseLevelSource(text, "broken.lvl", false);
  EXPECT_EQ(source.set, nullptr);
  ASSERT_EQ(source.errors.size(), 101u);
  EXPECT_EQ(source.errors[0], "broken.lvl:70: unknown cell character 'Z'");
  EXPECT_EQ(source.errors[100].substr(source.errors[100].find(": ")),
            ": too many errors, the rest left out");

  const LevelSource one = ParseLevelSource("title One\nlevel a\nmap\n@Z.E\nend\n", "one.lvl", false);
  ASSERT_EQ(one.errors.size(), 1u);
  EXPECT_EQ(one.errors[0], "one.lvl:5: unknown cell character 'Z'");
}

// A text editor may save the source with a UTF-8 byte-order mark: it reads
// as the same source. Only at the very start is it skipped.
TEST(LevelSource, AByteOrderMarkAtTheStartIsSkipped) {
  const std::string source = "title Marked\nlevel a\nmap\n@.E\nend\n";
  const LevelSource plain = ParseLevelSource(source, "plain.lvl", false);
  const LevelSource marked = ParseLevelSource("\xEF\xBB\xBF" + source, "marked.lvl", false);
  ASSERT_TRUE(plain.set);
  ASSERT_TRUE(marked.set) << (marked.errors.empty() ? "" : marked.errors[0]);
  EXPECT_EQ(marked.set->title, "Marked");
  EXPECT_EQ(marked.set->ToBytes().Bytes(), plain.set->ToBytes().Bytes());
  const LevelSource inside = ParseLevelSource("title X\n\xEF\xBB\xBFlevel a\nmap\n@.E\nend\n", "x.lvl", false);
  EXPECT_FALSE(inside.set);
}

// Metal plates ('%') come in single blocks, pairs and 2 x 2 blocks, shaped
// by their own neighbours (the edge of the level is not a plate); a shape
// that would need an edge or middle piece, which the family lacks, is an
// error naming the cell.
TEST(LevelSource, MetalPlatesTakeTheirPieceFromTheirNeighbours) {
  const struct {
    const char* map;   // rows joined by '/'
    int x, y, code;    // one cell and the code it gets
  } cases[] = {
      {"%.@E", 0, 0, 51},             // single block, even in the corner
      {"%%@E", 0, 0, 55}, {"%%@E", 1, 0, 53},  // bar: left end, right end
      {"%@E/%..", 0, 0, 52}, {"%@E/%..", 0, 1, 54},  // column: top, bottom
      {"%%@/%%E", 0, 0, 47}, {"%%@/%%E", 1, 0, 48},  // 2 x 2: the corners
      {"%%@/%%E", 1, 1, 49}, {"%%@/%%E", 0, 1, 50},
      {"#%@E", 0, 0, 62},             // rock: the edge counts, the plate does not
  };
  for (const auto& c : cases) {
    std::string rows = c.map;
    for (char& ch : rows)
      if (ch == '/') ch = '\n';
    const LevelSource src =
        ParseLevelSource("level t\ntime 9\nversion 2049\nmap\n" + rows + "\nend\n", "t.lvl", true);
    ASSERT_NE(src.set, nullptr) << c.map << ": " << (src.errors.empty() ? "" : src.errors[0]);
    EXPECT_EQ(src.set->levels[0]->map[c.x][c.y], c.code) << c.map << " at " << c.x << "," << c.y;
  }
  const LevelSource bar = ParseLevelSource("level t\nmap\n%%%@E\nend\n", "bar.lvl", false);
  EXPECT_EQ(bar.set, nullptr);
  ASSERT_EQ(bar.errors.size(), 1u);
  EXPECT_EQ(bar.errors[0].rfind("bar.lvl:4: metal plates at (1, 0) need an edge or middle piece", 0), 0u)
      << bar.errors[0];
}

}  // namespace
