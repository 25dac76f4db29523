// The edit level: made from a stored level or new-level defaults, painted,
// linked and replaced, with its link records kept beside their cells.
#include <gtest/gtest.h>

#include "editor/edit_screen.h"
#include "editor/edit_screen_fixture.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "editor/painting.h"

namespace edscreen {
namespace {

using namespace Editor;

class PaintingTest : public EditTest {};

// Appends a level to the set and keeps numLevels equal to the length of the list. The caller
// shares the returned level with the set, so changes made afterwards are still seen when it is
// opened.
std::shared_ptr<TLevel> AddStored(int width, int height) {
  auto lv = std::make_shared<TLevel>();
  lv->width = width;
  lv->height = height;
  levelSet->levels.push_back(lv);
  levelSet->numLevels = int(levelSet->levels.size());
  return lv;
}

TEST_F(PaintingTest, NewLevelOpensEmptyWithDefaultsAtZoomEight) {
  OpenNew();
  const TLevel& e = *editLevel;
  EXPECT_EQ(zoomLevel, 8);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(e.timeLimit, 300);
  EXPECT_EQ(e.doorDelay, 15);
  EXPECT_EQ(e.gloopSpeed, 1);
  EXPECT_EQ(e.monsterDelay, 50);
  // A new level has no size yet, but painting works on the whole 64 by 64 map all the same.
  EXPECT_EQ(e.difficulty + e.width + e.height + e.version + e.numTrans + e.numPads, 0);
}

TEST_F(PaintingTest, StoredLevelIsCopiedExactlyAndOpensAtTheLargestFittingZoom) {
  // The 1024 x 768 window is 768 x 576: 12 x 9 cells at 64 pixels.
  struct Case { int w, h, zoom; };
  // A cell is eight pixels per zoom step. Zoom 4 gives 32 pixels, so 768 / 32 = 24 by 576 / 32 =
  // 18 cells fit and a width of 25 falls to zoom 2. Each pair of cases sits on either side of such
  // a limit.
  for (Case c : {Case{12, 9, 8}, Case{13, 9, 4}, Case{24, 18, 4}, Case{25, 1, 2}, Case{48, 36, 2},
                 Case{49, 1, 1}, Case{64, 64, 1}}) {
    // Empties the set so that index 0 is this case's level.
    levelSet->levels.clear();
    auto lv = AddStored(c.w, c.h);
    // Uses the last column and row, so a copy that stops one cell short would be noticed.
    lv->map[c.w - 1][c.h - 1] = 14;
    lv->numTrans = 1;
    lv->trans[0][0] = c.w - 1;
    lv->trans[0][1] = c.h - 1;
    lv->trans[0][3] = 2;
    lv->version = 4321;
    lv->timeLimit = 99;
    // A scroll position left from earlier, which opening a level must reset.
    offsetX = 5;
    OpenStored(0);
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    EXPECT_EQ(zoomLevel, c.zoom);
    EXPECT_EQ(offsetX, 0);
    EXPECT_EQ(saved, 1);
    EXPECT_NE(editLevel, lv);
    EXPECT_EQ(editLevel->map[c.w - 1][c.h - 1], 14);
    EXPECT_EQ(editLevel->numTrans, 1);
    EXPECT_EQ(editLevel->trans[0][3], 2);
    EXPECT_EQ(editLevel->version, 4321);
    EXPECT_EQ(editLevel->timeLimit, 99);
    WriteTile(2, 0, 0, 0);
    EXPECT_EQ(lv->map[0][0], 0) << "painting leaves the stored level alone";
  }
}

TEST_F(PaintingTest, StoredLevelDataIsBoundedOnTheWayIn) {
  auto lv = AddStored(100, -3);
  lv->width = 100;
  lv->height = 2;
  // Codes out of range, here 200 and -7, turn into empty cells, while 168 is still accepted.
  lv->map[0][0] = 200;
  lv->map[1][0] = -7;
  lv->map[2][0] = 168;
  lv->map[3][1] = 14;
  // The counts are limited to what the record table holds: 255 becomes 64 and a negative count
  // becomes 0.
  lv->numTrans = 255;
  lv->numPads = -4;
  lv->trans[0][0] = 3;
  lv->trans[0][1] = 1;
  // Coordinates are moved to the nearest cell of the map instead of being zeroed like bad codes:
  // 70 becomes 63 and -2 becomes 0.
  lv->trans[0][2] = 70;
  lv->trans[0][3] = -2;
  OpenStored(0);
  const TLevel& e = *editLevel;
  EXPECT_EQ(e.width, 64);
  EXPECT_EQ(e.map[0][0], 0);
  EXPECT_EQ(e.map[1][0], 0);
  EXPECT_EQ(e.map[2][0], 168);
  EXPECT_EQ(e.numTrans, 64);
  EXPECT_EQ(e.numPads, 0);
  EXPECT_EQ(e.trans[0][2], 63);
  EXPECT_EQ(e.trans[0][3], 0);
}

TEST_F(PaintingTest, TransporterThenDestinationAppendsOneRecord) {
  OpenNew();
  // The first call places the transporter and leaves setDest at 1; while that is set, the next
  // call is taken as the destination and paints nothing.
  WriteTile(14, 2, 3, 0);
  EXPECT_EQ(setDest, 1);
  EXPECT_EQ(editLevel->numTrans, 0) << "no record until the destination is given";
  saved = 1;
  WriteTile(14, 9, 8, 0);
  EXPECT_EQ(setDest, 0);
  EXPECT_EQ(saved, 1) << "the destination click is no change of its own";
  ASSERT_EQ(editLevel->numTrans, 1);
  EXPECT_EQ(editLevel->trans[0][0], 2);
  EXPECT_EQ(editLevel->trans[0][1], 3);
  EXPECT_EQ(editLevel->trans[0][2], 9);
  EXPECT_EQ(editLevel->trans[0][3], 8);
  EXPECT_EQ(At(9, 8), 0) << "the destination cell keeps its code";
}

TEST_F(PaintingTest, PaintingOverALinkRemovesItsRecordAndClosesTheGap) {
  OpenNew();
  // Leaves three pad records, with sources in columns 0, 1 and 2 of the top row and targets in row
  // 5.
  for (int i = 0; i < 3; ++i) {
    WriteTile(30, i, 0, 0);
    WriteTile(30, i, 5, 0);
  }
  WriteTile(14, 7, 7, 0);
  WriteTile(14, 1, 1, 0);
  // Removing the record of column 1 moves the one of column 2 down to index 1, so the records stay
  // contiguous and in order.
  WriteTile(2, 1, 0, 0);  // earth over the middle pad
  ASSERT_EQ(editLevel->numPads, 2);
  EXPECT_EQ(editLevel->pads[0][0], 0);
  EXPECT_EQ(editLevel->pads[1][0], 2);
  // The old record has to go although the new code is a link too, because pads and transporters
  // are kept in separate tables.
  WriteTile(30, 7, 7, 0);  // a pad over the transporter
  EXPECT_EQ(editLevel->numTrans, 0);
  EXPECT_EQ(setDest, 1) << "the new pad waits for its bomb cell";
  EXPECT_EQ(At(7, 7), 30);
}

TEST_F(PaintingTest, FullRecordTableRefusesNewLinksButRelinksAnExistingOne) {
  OpenNew();
  // Fills all 64 places with transporters along row 0, since i / 64 is 0 throughout; they share
  // the destination 0, 10.
  for (int i = 0; i < 64; ++i) {
    WriteTile(14, i % 64, i / 64, 0);
    WriteTile(14, 0, 10, 0);
  }
  ASSERT_EQ(editLevel->numTrans, 64);
  saved = 1;
  WriteTile(14, 5, 5, 0);
  Put(6, 6, 30);
  // Painting over the pad frees no transporter record, so this is refused like the empty cell
  // before it.
  WriteTile(14, 6, 6, 0);
  EXPECT_EQ(At(5, 5), 0);
  EXPECT_EQ(At(6, 6), 30);
  EXPECT_EQ(setDest, 0);
  EXPECT_EQ(saved, 1);
  // This cell already owns a record. Dropping it leaves 63, which makes room for the new link, and
  // the record returns at the end of the table, index 63, once its destination is given.
  WriteTile(14, 3, 0, 0);  // re-link the fourth
  EXPECT_EQ(editLevel->numTrans, 63);
  EXPECT_EQ(setDest, 1);
  WriteTile(14, 20, 20, 0);
  EXPECT_EQ(editLevel->numTrans, 64);
  EXPECT_EQ(editLevel->trans[63][0], 3);
  EXPECT_EQ(editLevel->trans[63][2], 20);
}

TEST_F(PaintingTest, PaintingMarksTheLevelChangedAndIgnoresCellsBeyondTheMap) {
  OpenNew();
  saved = 1;
  WriteTile(0, 4, 4, 0);  // the code it already holds
  EXPECT_EQ(saved, 0);
  saved = 1;
  WriteTile(2, 64, 3, 0);
  WriteTile(2, 3, 70, 0);
  EXPECT_EQ(saved, 1);
  WriteTile(14, 1, 1, 0);
  // The pending link survives a click outside the map, so the destination can still be given
  // afterwards.
  WriteTile(14, 64, 0, 0);  // a destination beyond the map is ignored
  EXPECT_EQ(setDest, 1);
  EXPECT_EQ(editLevel->numTrans, 0);
}

TEST_F(PaintingTest, ReplaceAllAndItsRefusals) {
  // Cells holding a transporter or pad cannot be replaced in bulk, and neither of them nor the
  // start can be spread over many cells. Replacing a code by itself changes nothing.
  struct Case { int cellCode, obj; bool replaces; };
  for (Case c : {Case{0, 2, true}, Case{104, 2, true}, Case{14, 2, false}, Case{30, 2, false},
                 Case{0, 14, false}, Case{0, 30, false}, Case{0, 104, false}, Case{2, 2, false}}) {
    OpenNew();
    Put(10, 10, c.cellCode);
    Put(40, 50, c.cellCode);
    saved = 1;
    ReplaceTiles(c.obj, 10, 10);
    SCOPED_TRACE(std::to_string(c.cellCode) + " -> " + std::to_string(c.obj));
    // The second comparison matters for the case 2 to 2, where the far cell equals the object
    // although nothing was replaced.
    EXPECT_EQ(At(40, 50) == c.obj && At(40, 50) != c.cellCode, c.replaces);
    EXPECT_EQ(saved, c.replaces ? 0 : 1);
  }
  OpenNew();
  ReplaceTiles(2, 0, 0);
  EXPECT_EQ(At(63, 63), 2) << "the whole map, beyond the level's size too";
  EXPECT_EQ(editLevel->numTrans + editLevel->numPads, 0);
}

TEST_F(PaintingTest, LookupsFindTheFirstRecordOrLeaveTheOutputs) {
  OpenNew();
  WriteTile(30, 4, 4, 0);
  WriteTile(30, 8, 9, 0);
  // Values that no cell can have, so an output left untouched can be recognised.
  int x = -5, y = -6;
  EXPECT_EQ(GetPadDetails(4, 4, x, y), 0);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 9);
  x = y = -5;
  EXPECT_EQ(GetPadDetails(5, 4, x, y), -1);
  // The same cell does have a pad record, but the transporter lookup searches its own table.
  EXPECT_EQ(GetTransDetails(4, 4, x, y), -1);
  EXPECT_EQ(x, -5);
  EXPECT_EQ(y, -5);
}

}  // namespace
}  // namespace edscreen
