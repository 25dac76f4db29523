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

}  // namespace
