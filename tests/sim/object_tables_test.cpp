// The six property tables against the table of codes they were drawn from.
#include <gtest/gtest.h>

#include <set>

#include "cave/object_tables.h"

namespace {

// Compares the object property tables, code by code, with expected values written out here. The
// first test goes through kRows and then kStyles and gathers the codes it meets, so it also shows
// that the two lists together cover the whole table. The second looks at the tables as wholes, for
// frames used twice and for the place where each movement row ends. The third compares IsLevelCode
// with a range less its exceptions, over the table and just outside it.
struct Row {
  int first, last;  // a run of codes; the image runs up with the code
  int image, roll, hero, monster, pulsator, gloop, unsafe, verdict, solid;
};

// Code, image, roll, hero, monster, pulsator, gloop, unsafe, verdict, solid.
const Row kRows[] = {
    {0, 0, 0, 4, 1, 1, 1, 1, 0, 0, 0},       {1, 1, 1, 3, 1, 0, 0, 0, 0, 2, 0},
    {2, 2, 3, 0, 1, 0, 0, 0, 0, 0, 1},       {3, 3, 2, 3, 0, 0, 0, 0, 1, 0, 0},
    {4, 4, 31, 3, 0, 0, 0, 0, 1, 0, 0},      {5, 5, 32, 0, 0, 0, 0, 0, 1, 0, 0},
    {6, 9, 4, 0, 0, 0, 0, 0, 1, 2, 1},       {10, 13, 8, 3, 1, 0, 0, 0, 0, 1, 0},
    {14, 14, 15, 0, 1, 0, 0, 0, 0, 2, 0},    {15, 15, 30, 0, 0, 0, 1, 0, 1, 1, 0},
    {16, 16, 0, 0, 0, 0, 0, 0, 1, 0, 1},     {17, 20, 33, 4, 1, 1, 1, 1, 0, 0, 0},
    {21, 21, 38, 0, 1, 0, 1, 0, 1, 0, 0},    {22, 22, 37, 3, 1, 0, 0, 0, 1, 0, 0},
    {23, 23, 28, 0, 1, 0, 0, 0, 0, 0, 0},    {24, 24, 12, 0, 0, 0, 0, 0, 1, 0, 1},
    {25, 25, 13, 4, 1, 1, 1, 1, 0, 0, 1},    {26, 26, 14, 4, 1, 1, 1, 1, 0, 1, 0},
    {27, 27, 27, 3, 1, 0, 0, 0, 0, 0, 0},    {28, 28, 17, 4, 1, 1, 1, 1, 0, 0, 1},
    {29, 29, 18, 0, 0, 0, 0, 0, 1, 0, 1},    {30, 30, 16, 4, 1, 1, 1, 1, 0, 0, 0},
    {31, 31, 29, 0, 1, 0, 0, 0, 0, 0, 0},    {32, 32, 24, 0, 0, 0, 0, 0, 1, 2, 1},
    {33, 33, 25, 0, 1, 0, 0, 0, 0, 2, 1},    {34, 34, 26, 4, 1, 1, 1, 1, 0, 1, 0},
    {35, 35, 0, 0, 1, 0, 0, 1, 0, 0, 0},     {36, 40, 19, 0, 0, 0, 0, 0, 1, 0, 1},
    {41, 45, 39, 3, 1, 0, 0, 0, 0, 0, 0},    {104, 104, 45, 0, 0, 1, 1, 1, 0, 0, 0},
    {105, 105, 44, 0, 0, 0, 0, 0, 0, 0, 0},  {106, 106, 0, 4, 1, 0, 1, 1, 0, 0, 0},
    {107, 107, 0, 4, 1, 0, 0, 0, 0, 0, 0},   {166, 166, 0, 0, 0, 0, 0, 0, 0, 0, 1},
    {167, 167, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {168, 168, 0, 0, 0, 0, 0, 1, 0, 0, 0},
};

// A wall style: first code, code count, first frame, solid for earth.
struct Style {
  int first, count, image, solid;
};
// Frames 46 to 161 are shared out among these styles with no gap and no overlap. A style added
// here needs frames of its own, or the frame count test fails.
const Style kStyles[] = {
    {56, 16, 46, 1},  {118, 16, 78, 1}, {134, 16, 94, 1},  // family 0
    {46, 10, 110, 1}, {108, 10, 120, 1},                   // family 1
    {88, 16, 130, 0}, {150, 16, 146, 0},                   // family 2
    {72, 16, 62, 1},                                       // family 3
};

TEST(ObjectTables, EveryCodeHasItsValues) {
  std::set<int> seen;
  for (const Row& r : kRows) {
    for (int c = r.first; c <= r.last; ++c) {
      SCOPED_TRACE("code " + std::to_string(c));
      seen.insert(c);
      // Only the image changes within a run. Codes 6 to 9 start at image 4, so code 8 must have 4
      // + (8 - 6) = 6, while its other values are those of the whole run.
      EXPECT_EQ(objImages[c], r.image + (c - r.first));
      EXPECT_EQ(objRollData[c], r.roll);
      EXPECT_EQ(objMovementData[kMoverHero][c], r.hero);
      EXPECT_EQ(objMovementData[kMoverMonster][c], r.monster);
      EXPECT_EQ(objMovementData[kMoverPulsator][c], r.pulsator);
      EXPECT_EQ(objMovementData[kMoverGloop][c], r.gloop);
      EXPECT_EQ(objKillData[0][c], r.unsafe);
      EXPECT_EQ(objCriticalData[c], r.verdict);
      EXPECT_EQ(objSolid[c], r.solid);
    }
  }
  for (const Style& s : kStyles) {
    for (int i = 0; i < s.count; ++i) {
      const int c = s.first + i;
      SCOPED_TRACE("wall code " + std::to_string(c));
      seen.insert(c);
      // Ten-code styles hold pieces 0-4 and 9-13.
      const int piece = s.count == 10 && i >= 5 ? i + 4 : i;
      // The roll value depends on the piece, not on the place in the style. Code 51 is number 5 of
      // the ten-code style at 46, so it is piece 9 and rolls 3; code 55 is number 9, piece 13, and
      // rolls 1.
      const int roll = piece == 1 || piece == 13 ? 1
                       : piece == 2 || piece == 11 ? 2
                       : piece == 9 || piece == 10 ? 3
                                                   : 0;
      // Frames follow the place in the style, so the pieces a ten-code style lacks take up no
      // frames: code 51 has frame 110 + 5 = 115.
      EXPECT_EQ(objImages[c], s.image + i);
      EXPECT_EQ(objRollData[c], roll);
      for (int mover = 0; mover < 4; ++mover) EXPECT_EQ(objMovementData[mover][c], 0);
      EXPECT_EQ(objKillData[0][c], 1);
      EXPECT_EQ(objCriticalData[c], 0);
      EXPECT_EQ(objSolid[c], s.solid);
    }
  }
  // The lists give 53 and 116 codes, 169 in all. A code left out of both makes the set too small.
  EXPECT_EQ(seen.size(), size_t(kObjectCodes));
}

TEST(ObjectTables, FramesAndRowLengths) {
  // Each frame 1 to 161 belongs to exactly one code.
  std::multiset<int> frames(objImages.begin(), objImages.end());
  for (int f = 1; f <= 161; ++f) EXPECT_EQ(frames.count(f), 1u) << "frame " << f;
  EXPECT_EQ(frames.count(0), 8u);
  // The compiled-in rows of the movement table end after 108, 35, 35 and
  // 31 values, before the entries set afterwards (104 in the creature rows,
  // 106 for pulsators and gloop, 34, 35 and 168 for gloop).
  const int ends[4] = {108, 35, 35, 31};
  for (int mover = 0; mover < 4; ++mover) {
    int last = -1;
    for (int c = 0; c < kObjectCodes; ++c) {
      const bool setLater = (mover > 0 && c == 104) || (mover >= 2 && c == 106) ||
                            (mover == 3 && (c == 34 || c == 35 || c == 168));
      // Keeps the highest code with a value that was not set afterwards. In the gloop row that is
      // 30, so the length below comes to 31; a row of zeros would give 0.
      if (objMovementData[mover][c] != 0 && !setLater) last = c;
    }
    EXPECT_EQ(last + 1, ends[mover]) << "row " << mover;
  }
}

TEST(ObjectTables, LevelCodes) {
  std::set<int> level;
  for (int c = 0; c < kObjectCodes; ++c)
    if (IsLevelCode(c)) level.insert(c);
  std::set<int> expected;
  // Six codes of 0 to 105 are not level codes, which leaves 100.
  for (int c = 0; c <= 105; ++c)
    if (c != 5 && c != 16 && c != 25 && c != 29 && c != 33 && c != 35) expected.insert(c);
  EXPECT_EQ(level, expected);
  EXPECT_FALSE(IsLevelCode(-1));
  EXPECT_FALSE(IsLevelCode(169));
  EXPECT_FALSE(IsLevelCode(255));
}

}  // namespace
