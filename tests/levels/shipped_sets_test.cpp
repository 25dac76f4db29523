// The level sets the build compiles into the data folder: each loads, and
// each level is one the editor could have made and the game can play.
#include <set>
#include <string>

#include "levels/level_set.h"
#include "platform/files.h"
#include "startup/paths.h"

#include <gtest/gtest.h>

namespace {

// The codes of the editor's palette.
bool InPalette(int code) {
  return (code >= 0 && code <= 4) || (code >= 6 && code <= 15) || (code >= 17 && code <= 24) ||
         (code >= 26 && code <= 28) || (code >= 30 && code <= 32) || code == 34 || (code >= 36 && code <= 105);
}

void CheckLevel(const TLevel& lv, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_GE(lv.version, 2049);
  EXPECT_LE(lv.version, 32000);
  EXPECT_GT(lv.timeLimit, 0);
  int heroes = 0, exits = 0, gems = 0;
  for (int y = 0; y < lv.height; ++y) {
    for (int x = 0; x < lv.width; ++x) {
      const int code = lv.map[x][y];
      EXPECT_TRUE(InPalette(code)) << "code " << code << " at " << x << "," << y;
      heroes += code == 104;
      exits += code == 32;
      gems += code == 1;
    }
  }
  EXPECT_EQ(heroes, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_GT(gems, 0);
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < lv.width && y < lv.height; };
  for (int r = 0; r < lv.numTrans; ++r) {
    const int* row = lv.trans[r];
    ASSERT_TRUE(inside(row[0], row[1]) && inside(row[2], row[3])) << "transporter " << r;
    EXPECT_EQ(lv.map[row[0]][row[1]], 14) << "transporter " << r;
    const int dest = lv.map[row[2]][row[3]];
    EXPECT_TRUE(dest == 0 || dest == 2) << "transporter " << r << " lands on " << dest;
  }
  for (int r = 0; r < lv.numPads; ++r) {
    const int* row = lv.pads[r];
    ASSERT_TRUE(inside(row[0], row[1]) && inside(row[2], row[3])) << "pad " << r;
    EXPECT_EQ(lv.map[row[0]][row[1]], 30) << "pad " << r;
  }
  // Every transporter and pad cell has its link.
  for (int y = 0; y < lv.height; ++y) {
    for (int x = 0; x < lv.width; ++x) {
      const int code = lv.map[x][y];
      if (code != 14 && code != 30) continue;
      const auto& rows = code == 14 ? lv.trans : lv.pads;
      const int n = code == 14 ? lv.numTrans : lv.numPads;
      bool linked = false;
      for (int r = 0; r < n; ++r) linked |= rows[r][0] == x && rows[r][1] == y;
      EXPECT_TRUE(linked) << "cell " << x << "," << y;
    }
  }
}

void CheckDefaultTable(const TLevelSet& set) {
  for (int i = 0; i < kHiScoreEntries; ++i) {
    EXPECT_EQ(set.hiScores[i], 1000000 - 50000 * i);
    EXPECT_EQ(set.hiNames[i], "KTR Software");
    EXPECT_EQ(set.hiFirst[i], 0);
    EXPECT_EQ(set.hiLast[i], 0);
  }
}

TEST(ShippedSets, EveryLevelIsPlayable) {
  pathLevels = std::string(BV_DATA_DIR) + "Levels/";
  pathLevelsBackup = pathLevels;
  auto listing = platform::ListDir(pathLevels);
  ASSERT_TRUE(listing);
  std::set<std::string> names;
  for (const std::string& entry : *listing) {
    if (platform::ExtractExt(entry) == "BVXL") names.insert(platform::StripAll(entry));
  }
  ASSERT_TRUE(names.count("Brimvale XL"));

  for (const std::string& name : names) {
    auto set = TLevelSet::Load(name);
    ASSERT_NE(set, nullptr) << name;
    EXPECT_FALSE(set->title.empty()) << name;
    CheckDefaultTable(*set);
    for (int i = 0; i < set->numLevels; ++i) CheckLevel(*set->levels[size_t(i)], name + " level " + std::to_string(i + 1));
  }
  auto main = TLevelSet::Load("Brimvale XL");
  EXPECT_GE(main->numLevels, 5);
  std::set<int> versions;
  for (const auto& lv : main->levels) versions.insert(lv->version);
  EXPECT_EQ(versions.size(), main->levels.size()) << "each level has its own version";

  auto demo = TLevelSet::Load("<DEMO>");
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->filename, "<DEMO>");
  CheckDefaultTable(*demo);
  CheckLevel(*demo->levels[0], "demo");
}

}  // namespace
