// The level sets the build compiles into the data folder: each loads, and
// each level is one the editor could have made and the game can play.
#include <set>
#include <string>

#include "levels/level_set.h"
#include "platform/files.h"
#include "core/paths.h"

#include <gtest/gtest.h>

namespace {

// The codes of the editor's palette.
bool InPalette(int code) {
  return (code >= 0 && code <= 4) || (code >= 6 && code <= 15) || (code >= 17 && code <= 24) ||
         (code >= 26 && code <= 28) || (code >= 30 && code <= 32) || code == 34 || (code >= 36 && code <= 105);
}

// How a boulder or egg resting on a code behaves: 4 it falls in, 3 it rolls
// off either side (left first), 1 only to the left, 2 only to the right, 0 it
// stays. Walls by their piece: corners and bar ends are rounded on one side,
// single blocks and column tops on both.
int RollValue(int code) {
  switch (code) {
    case 0: case 17: case 18: case 19: case 20: case 25: case 26: case 28: case 30: case 34: case 106:
      return 4;
    case 1: case 3: case 4: case 10: case 11: case 12: case 13: case 22: case 27:
    case 41: case 42: case 43: case 44: case 45:
      return 3;
    default: break;
  }
  int piece = -1;
  if (code >= 46 && code <= 55) piece = code - 46 < 5 ? code - 46 : code - 46 + 4;
  if (code >= 56 && code <= 71) piece = code - 56;
  if (code >= 72 && code <= 87) piece = code - 72;
  if (code >= 88 && code <= 103) piece = code - 88;
  if (piece == 1 || piece == 13) return 1;
  if (piece == 2 || piece == 11) return 2;
  if (piece == 9 || piece == 10) return 3;
  return 0;
}

// A level's boulders and eggs wait for the player: none falls or rolls off
// the moment the level starts.
void CheckLooseObjectsRest(const TLevel& lv) {
  auto roll = [&](int x, int y) {
    const bool inside = x >= 0 && y >= 0 && x < lv.width && y < lv.height;
    return RollValue(inside ? lv.map[x][y] : 46);
  };
  for (int y = 0; y < lv.height; ++y) {
    for (int x = 0; x < lv.width; ++x) {
      if (lv.map[x][y] != 3 && lv.map[x][y] != 4) continue;
      const int below = roll(x, y + 1);
      const bool left = (below == 1 || below == 3) && roll(x - 1, y) == 4 && roll(x - 1, y + 1) == 4;
      const bool right = (below == 2 || below == 3) && roll(x + 1, y) == 4 && roll(x + 1, y + 1) == 4;
      EXPECT_TRUE(below != 4 && !left && !right) << "the object at " << x << "," << y << " moves at the start";
    }
  }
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
      gems += code == 1 || (code >= 6 && code <= 9) || code == 105;  // loose, in safes, pulsators
    }
  }
  EXPECT_EQ(heroes, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_GT(gems, 0);
  CheckLooseObjectsRest(lv);
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < lv.width && y < lv.height; };
  for (int r = 0; r < lv.numTrans; ++r) {
    const int* row = lv.trans[r];
    ASSERT_TRUE(inside(row[0], row[1]) && inside(row[2], row[3])) << "transporter " << r;
    EXPECT_EQ(lv.map[row[0]][row[1]], 14) << "transporter " << r;
    // Never into a wall, gloop, a skull or the exit, unless a pad blows the
    // cell up; what else lies there the hero clears first.
    const int dest = lv.map[row[2]][row[3]];
    bool bombed = false;
    for (int p = 0; p < lv.numPads; ++p) bombed |= lv.pads[p][2] == row[2] && lv.pads[p][3] == row[3];
    const bool deadly = dest == 21 || dest == 22 || dest == 32 || (dest >= 46 && dest <= 103);
    EXPECT_TRUE(!deadly || bombed) << "transporter " << r << " lands on " << dest;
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

  // One lesson for each of the 37 lesson texts.
  auto tutorial = TLevelSet::Load("<TUTS>");
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->numLevels, 37);
  CheckDefaultTable(*tutorial);
  for (int i = 0; i < tutorial->numLevels; ++i)
    CheckLevel(*tutorial->levels[size_t(i)], "lesson " + std::to_string(i + 1));
}

}  // namespace
