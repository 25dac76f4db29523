/*
 * Expands two compact lists, kLines for single codes and short runs and kWallStyles for wall
 * pieces, into six tables indexed by object code. Build does this during compilation and the
 * public constants copy its result. Together the lists cover each code from 0 to 168 exactly once,
 * so neither loop overwrites the other; a new entry must keep that.
 */
#include "cave/object_tables.h"

#include <array>

namespace {

struct Tables {
  CodeTable images{};
  CodeTable roll{};
  MoverTable movement{};
  MoverTable kill{};
  CodeTable critical{};
  CodeTable solid{};
};

// One line per code or run of codes; the image runs up with the code.
struct Line {
  // The hero to gloop columns fill the four movement rows; unsafe goes to row 0 of kill and
  // verdict to critical.
  int first, last, image, roll, hero, monster, pulsator, gloop, unsafe, verdict, solid;
};

constexpr Line kLines[] = {
    // code      image roll hero mon puls gloop unsafe verdict solid
    {0, 0, 0, 4, 1, 1, 1, 1, 0, 0, 0},
    {1, 1, 1, 3, 1, 0, 0, 0, 0, 2, 0},
    {2, 2, 3, 0, 1, 0, 0, 0, 0, 0, 1},
    {3, 3, 2, 3, 0, 0, 0, 0, 1, 0, 0},
    {4, 4, 31, 3, 0, 0, 0, 0, 1, 0, 0},
    {5, 5, 32, 0, 0, 0, 0, 0, 1, 0, 0},
    {6, 9, 4, 0, 0, 0, 0, 0, 1, 2, 1},
    {10, 13, 8, 3, 1, 0, 0, 0, 0, 1, 0},
    {14, 14, 15, 0, 1, 0, 0, 0, 0, 2, 0},
    {15, 15, 30, 0, 0, 0, 1, 0, 1, 1, 0},
    {16, 16, 0, 0, 0, 0, 0, 0, 1, 0, 1},
    {17, 20, 33, 4, 1, 1, 1, 1, 0, 0, 0},
    {21, 21, 38, 0, 1, 0, 1, 0, 1, 0, 0},
    {22, 22, 37, 3, 1, 0, 0, 0, 1, 0, 0},
    {23, 23, 28, 0, 1, 0, 0, 0, 0, 0, 0},
    {24, 24, 12, 0, 0, 0, 0, 0, 1, 0, 1},
    {25, 25, 13, 4, 1, 1, 1, 1, 0, 0, 1},
    {26, 26, 14, 4, 1, 1, 1, 1, 0, 1, 0},
    {27, 27, 27, 3, 1, 0, 0, 0, 0, 0, 0},
    {28, 28, 17, 4, 1, 1, 1, 1, 0, 0, 1},
    {29, 29, 18, 0, 0, 0, 0, 0, 1, 0, 1},
    {30, 30, 16, 4, 1, 1, 1, 1, 0, 0, 0},
    {31, 31, 29, 0, 1, 0, 0, 0, 0, 0, 0},
    {32, 32, 24, 0, 0, 0, 0, 0, 1, 2, 1},
    {33, 33, 25, 0, 1, 0, 0, 0, 0, 2, 1},
    {34, 34, 26, 4, 1, 1, 1, 1, 0, 1, 0},
    {35, 35, 0, 0, 1, 0, 0, 1, 0, 0, 0},
    {36, 40, 19, 0, 0, 0, 0, 0, 1, 0, 1},
    {41, 45, 39, 3, 1, 0, 0, 0, 0, 0, 0},
    {104, 104, 45, 0, 0, 1, 1, 1, 0, 0, 0},
    {105, 105, 44, 0, 0, 0, 0, 0, 0, 0, 0},
    {106, 106, 0, 4, 1, 0, 1, 1, 0, 0, 0},
    {107, 107, 0, 4, 1, 0, 0, 0, 0, 0, 0},
    {166, 166, 0, 0, 0, 0, 0, 0, 0, 0, 1},
    {167, 167, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {168, 168, 0, 0, 0, 0, 0, 1, 0, 0, 0},
};

// A wall style: its first code, how many codes, its family's solidity and
// its first frame. Ten-code styles (family 1) hold pieces 0-4 and 9-13.
struct WallStyle {
  int first, count, solid, image;
};

constexpr WallStyle kWallStyles[] = {
    {56, 16, 1, 46},  {118, 16, 1, 78}, {134, 16, 1, 94},  // family 0
    {46, 10, 1, 110}, {108, 10, 1, 120},                   // family 1
    {88, 16, 0, 130}, {150, 16, 0, 146},                   // family 2
    {72, 16, 1, 62},                                       // family 3
};

// Takes the piece number, not the offset within a style; pieces not named here count as flat.
constexpr int WallRoll(int piece) {
  if (piece == 1 || piece == 13) return 1;
  if (piece == 2 || piece == 11) return 2;
  if (piece == 9 || piece == 10) return 3;
  return 0;
}

constexpr Tables Build() {
  Tables t;
  for (const Line& l : kLines) {
    for (int c = l.first; c <= l.last; ++c) {
      // In the run 6 to 9 with image 4, code 8 gets 4 + (8 - 6) = 6.
      t.images[c] = l.image + (c - l.first);
      t.roll[c] = l.roll;
      t.movement[kMoverHero][c] = l.hero;
      t.movement[kMoverMonster][c] = l.monster;
      t.movement[kMoverPulsator][c] = l.pulsator;
      t.movement[kMoverGloop][c] = l.gloop;
      t.kill[0][c] = l.unsafe;
      t.critical[c] = l.verdict;
      t.solid[c] = l.solid;
    }
  }
  for (const WallStyle& w : kWallStyles) {
    for (int i = 0; i < w.count; ++i) {
      const int c = w.first + i;
      // A ten-code style skips pieces 5 to 8: code 51 is offset 5 from 46, hence piece 9 with roll
      // 3, while its image follows the offset, 110 + 5 = 115.
      const int piece = w.count == 10 && i >= 5 ? i + 4 : i;
      t.images[c] = w.image + i;
      t.roll[c] = WallRoll(piece);
      // Movement and verdict keep their initial zeros for walls, so no mover may enter one.
      t.kill[0][c] = 1;
      t.solid[c] = w.solid;
    }
  }
  return t;
}

constexpr Tables kTables = Build();

}  // namespace

// The extern declarations in the header give these constants external linkage; without them
// constexpr would keep each one private to this source.
constexpr CodeTable objImages = kTables.images;
constexpr CodeTable objRollData = kTables.roll;
constexpr MoverTable objMovementData = kTables.movement;
constexpr MoverTable objKillData = kTables.kill;
constexpr CodeTable objCriticalData = kTables.critical;
constexpr CodeTable objSolid = kTables.solid;

// Wall pieces 108 to 165 have table entries but fail the range test, unlike 46 to 103.
bool IsLevelCode(int code) {
  if (code < 0 || code > 105) return false;
  return code != 5 && code != 16 && code != 25 && code != 29 && code != 33 && code != 35;
}

void InitObjectTables() {}
