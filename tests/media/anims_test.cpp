// Character animation tables read from file texts: which lines count, how
// rows end, the two monster styles, and the files that must be refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/character_anims.h"
#include "platform/files.h"
#include "core/debug_log.h"
#include "core/paths.h"
#include "support/temp_dir.h"

namespace {

// Eight hero rows (delay r+1, frames 10r and 10r+1, loop), in the order
// they are given.
std::string HeroRows() {
  std::string text;
  for (int r = 0; r < kDobbAnims; ++r) {
    text += std::to_string(r + 1) + "," + std::to_string(10 * r) + "," +
            std::to_string(10 * r + 1) + ",-1\r\n";
  }
  return text;
}

class AnimsTest : public testing::Test {
 protected:
  bool Read(const std::string& text) {
    const std::string path = dir_.Path() + "/animData.ini";
    EXPECT_TRUE(bvtest::WriteFileBytes(path, text));
    return ReadCharacterAnims(path);
  }
  std::vector<int> DobbRow(int r, int n) { return {dobbAnims[r], dobbAnims[r] + n}; }
  std::vector<int> MonsterRow(int r, int n) { return {monsterAnims[r], monsterAnims[r] + n}; }

  bvtest::TempDir dir_;
};

TEST_F(AnimsTest, StyleOneReadsTwoMonsterRows) {
  ASSERT_TRUE(Read("; notes\r\n\r\n HeroRows are indented: skipped\r\n" + HeroRows() +
                   "60\r\n; details follow\r\n1,9,11,7\r\n-5 a minus line is skipped\r\n"
                   "8,1,2,3,-1\r\n10,3,-2\r\n4,4,4,-1\r\n"));
  for (int r = 0; r < kDobbAnims; ++r) {
    EXPECT_EQ(DobbRow(r, 5), (std::vector<int>{r + 1, 10 * r, 10 * r + 1, -1, 0})) << r;
  }
  EXPECT_EQ(dobbCollisionImage, 60);
  EXPECT_EQ(monsterType, 1);
  EXPECT_EQ(imgEye, 9);
  EXPECT_EQ(monsterEyeX, 11);
  EXPECT_EQ(monsterEyeY, 7);
  EXPECT_EQ(MonsterRow(0, 5), (std::vector<int>{8, 1, 2, 3, -1}));
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(MonsterRow(r, 4), (std::vector<int>(4, 0))) << r;
  // The second data line is the pulsator; the third is never read.
  EXPECT_EQ(MonsterRow(5, 4), (std::vector<int>{10, 3, -2, 0}));
}

TEST_F(AnimsTest, RowContents) {
  struct Case {
    const char* line;
    std::vector<int> row;  // slots 0 to 4 of monster row 0
  } cases[] = {
      {"5,-1", {5, -1, 0, 0, 0}},                  // no frames, end mark in slot 1
      {"4,7,8,-2,9", {4, 7, 8, -2, 0}},            // after the mark nothing is taken
      {"3,0,0,-1", {3, 0, 0, -1, 0}},              // frame 0 is a frame
      {"0,1,-1", {0, 1, -1, 0, 0}},
      {"7,12,13,-1\t; note", {7, 12, 13, -1, 0}},  // a tab ends the values
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string monsters = std::string(c.line) + "\n";
    for (int r = 1; r < kMonsterAnims; ++r) monsters += "1,2,-1\n";
    ASSERT_TRUE(Read(HeroRows() + "5\n0,0,0,0\n" + monsters));
    EXPECT_EQ(monsterType, 0);
    EXPECT_EQ(MonsterRow(0, 5), c.row);
    EXPECT_EQ(MonsterRow(5, 3), (std::vector<int>{1, 2, -1}));
  }
}

TEST_F(AnimsTest, CollisionLineIsWhateverFollowsTheHeroRows) {
  ASSERT_TRUE(Read(HeroRows() + "; a comment\n77\n"
                   "1,1,-1\n1,1,-1\n1,1,-1\n1,1,-1\n1,1,-1\n1,1,-1\n"));
  EXPECT_EQ(dobbCollisionImage, 0);  // the comment holds no digit
  // "77" is then the details line.
  EXPECT_EQ(monsterType, 77);
}

TEST_F(AnimsTest, LongestRowsFitTheirArrays) {
  std::string hero;
  for (int i = 0; i < kDobbSlots - 1; ++i) hero += std::to_string(i) + ",";
  hero += "-2\n";  // the end mark in the last slot
  std::string monster;
  for (int i = 0; i < kMonsterSlots - 1; ++i) monster += std::to_string(i) + ",";
  monster += "-1\n";
  std::string text;
  for (int r = 0; r < kDobbAnims; ++r) text += hero;
  ASSERT_TRUE(Read(text + "3\n1,0,0,0\n" + monster + monster));
  EXPECT_EQ(dobbAnims[7][kDobbSlots - 1], -2);
  EXPECT_EQ(dobbAnims[7][kDobbSlots - 2], kDobbSlots - 2);
  EXPECT_EQ(monsterAnims[5][kMonsterSlots - 1], -1);
}

// The start-up step writes every line it reads to the start-up log, except
// the collision line, with the monster row each line went to.
TEST_F(AnimsTest, StartUpLogShowsTheLinesRead) {
  bvtest::TempDir log;
  const std::string savedData = pathGameData, savedCommon = pathCommonData;
  pathGameData = dir_.Path() + "/";
  pathCommonData = log.Path() + "/";
  ASSERT_TRUE(platform::CreateDir(dir_.Path() + "/Gfx"));
  ASSERT_TRUE(bvtest::WriteFileBytes(dir_.Path() + "/Gfx/animData.ini",
                                     "; hero\r\n" + HeroRows() + "60\r\n; details\r\n1,9,11,7\r\n"
                                     "; body\r\n8,1,2,-1\r\n10,3,-2\r\nnever read\r\n"));
  SetGameRunning();
  InitCharacterAnims();
  CloseLogFile();
  pathGameData = savedData;
  pathCommonData = savedCommon;

  std::string want = "Initialising character animations...\r\n  Dobb: ; hero\r\n";
  for (int r = 0; r < kDobbAnims; ++r) {
    want += "  Dobb: " + std::to_string(r + 1) + "," + std::to_string(10 * r) + "," +
            std::to_string(10 * r + 1) + ",-1\r\n";
  }
  want += "  Getting monster details: ; details\r\n  Getting monster details: 1,9,11,7\r\n"
          "  Nasties: ; body - 0\r\n  Nasties: 8,1,2,-1 - 0\r\n  Nasties: 10,3,-2 - 5\r\n"
          "  Done\r\n";
  const std::string text = bvtest::ReadFileBytes(log.Path() + "/DebugLog");
  EXPECT_NE(text.find(want), std::string::npos) << text;
  EXPECT_EQ(dobbCollisionImage, 60);
}

TEST_F(AnimsTest, RefusedFiles) {
  std::string longHero;
  for (int i = 0; i < kDobbSlots; ++i) longHero += "1,";
  longHero += "-1\n";  // the end mark would fall past the last slot
  std::string longMonster;
  for (int i = 0; i < kMonsterSlots; ++i) longMonster += "1,";
  longMonster += "-1\n";
  const std::string sixRows = "1,1,-1\n1,1,-1\n1,1,-1\n1,1,-1\n1,1,-1\n1,1,-1\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"hero rows only", HeroRows()},
      {"no details line", HeroRows() + "5\n; nothing else\n"},
      {"style 0 with two monster rows", HeroRows() + "5\n0,0,0,0\n1,1,-1\n1,2,-1\n"},
      {"style 1 with one monster row", HeroRows() + "5\n1,0,0,0\n1,1,-1\n"},
      {"a hero row without end mark", "1,2,3\n" + HeroRows() + "5\n0,0,0,0\n" + sixRows},
      {"a hero row too long", longHero + HeroRows() + "5\n0,0,0,0\n" + sixRows},
      {"a monster row without end mark", HeroRows() + "5\n1,0,0,0\n1,2,3\n1,1,-1\n"},
      {"a monster row too long", HeroRows() + "5\n1,0,0,0\n" + longMonster + "1,1,-1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Read(c.text));
  }
  EXPECT_FALSE(ReadCharacterAnims(dir_.Path() + "/missing.ini"));
}

}  // namespace
