// Block moves, shifts with wrap-around and trimming, with the link records
// following their cells.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "editor/block_moves.h"
#include "editor/edit_screen.h"
#include "editor/edit_screen_fixture.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "editor/painting.h"
#include "ui/dialogue.h"

namespace edscreen {
namespace {

using namespace Editor;
using Record = std::array<int, 4>;

class BlockMovesTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    OpenNew();
  }
  // A link with its record, as a finished two-click placement leaves it.
  void Link(int code, int x, int y, int dx, int dy) {
    WriteTile(code, x, y, 0);
    WriteTile(code, dx, dy, 0);
  }
  void Move(int x1, int y1, int x2, int y2, int toX, int toY) {
    copyMode = 3;
    copyFromX1 = x1;
    copyFromY1 = y1;
    copyFromX2 = x2;
    copyFromY2 = y2;
    copyWidth = x2 - x1 + 1;
    copyHeight = y2 - y1 + 1;
    copyToX = toX;
    copyToY = toY;
    MoveTiles();
  }
  static std::vector<Record> Rows(const int (*rows)[4], int count) {
    std::vector<Record> v;
    for (int i = 0; i < count; ++i) v.push_back({rows[i][0], rows[i][1], rows[i][2], rows[i][3]});
    return v;
  }
  std::vector<Record> Trans() const { return Rows(editLevel->trans, editLevel->numTrans); }
  std::vector<Record> Pads() const { return Rows(editLevel->pads, editLevel->numPads); }
};

TEST_F(BlockMovesTest, OneRowBlockMovesRightOverwritingItsNeighbour) {
  Put(2, 4, 1);
  Put(3, 4, 2);
  Put(4, 4, 3);
  Put(5, 4, 9);
  Move(2, 4, 4, 4, 3, 4);
  EXPECT_EQ(At(2, 4), 0);
  EXPECT_EQ(At(3, 4), 1);
  EXPECT_EQ(At(4, 4), 2);
  EXPECT_EQ(At(5, 4), 3);
  EXPECT_EQ(copyMode, 0);
  EXPECT_EQ(copyWidth + copyHeight + copyPixWidth + copyPixHeight, 0);
}

TEST_F(BlockMovesTest, OverlappingMoveCarriesEveryCellExactlyOnce) {
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) Put(10 + x, 10 + y, 46 + x * 4 + y);
  Move(10, 10, 13, 13, 12, 10);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(At(10, 10 + y), 0);
    EXPECT_EQ(At(11, 10 + y), 0);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(12 + x, 10 + y), 46 + x * 4 + y);
  }
}

TEST_F(BlockMovesTest, LinksMoveWithTheirContent) {
  Link(14, 1, 1, 2, 2);   // destination inside the block
  Link(14, 3, 1, 20, 20); // destination outside
  Link(30, 30, 30, 2, 1); // a pad outside aiming into the block
  Link(30, 9, 3, 0, 0);   // a pad standing where the block lands
  Move(0, 0, 3, 3, 8, 2);
  EXPECT_EQ(At(1, 1), 0);
  EXPECT_EQ(At(9, 3), 14);
  EXPECT_EQ(At(11, 3), 14);
  EXPECT_EQ(Trans(), (std::vector<Record>{{9, 3, 10, 4}, {11, 3, 20, 20}}));
  // The landed-on pad is gone; the outside pad follows the moved cell.
  EXPECT_EQ(Pads(), (std::vector<Record>{{30, 30, 10, 3}}));
}

TEST_F(BlockMovesTest, ALinkCellWithoutRecordMovesAsItsOwnCellAndMakesNoRecord) {
  // A stored level may hold a transporter cell that has no record; the
  // records of the other links must stay with their own cells.
  Put(1, 0, 14);
  Link(14, 2, 0, 40, 40);
  Put(3, 0, 30);
  Link(30, 4, 0, 41, 41);
  Move(1, 0, 4, 0, 1, 5);
  EXPECT_EQ(At(1, 5), 14);
  EXPECT_EQ(At(3, 5), 30);
  EXPECT_EQ(Trans(), (std::vector<Record>{{2, 5, 40, 40}}));
  EXPECT_EQ(Pads(), (std::vector<Record>{{4, 5, 41, 41}}));
}

TEST_F(BlockMovesTest, ABlockOfNoCellsMovesNothingAndEndsTheMove) {
  Put(63, 63, 2);
  Put(0, 0, 1);
  copyMode = 3;
  copyFromX1 = 70;
  copyFromX2 = 63;
  copyFromY1 = 60;
  copyFromY2 = 63;
  copyWidth = -6;
  copyHeight = 4;
  copyToX = 0;
  copyToY = 0;
  saved = 1;
  MoveTiles();
  EXPECT_EQ(At(63, 63), 2);
  EXPECT_EQ(At(0, 0), 1);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(copyMode, 0);
}

TEST_F(BlockMovesTest, ShiftsWrapAndAreUndoneByTheirOpposite) {
  Link(14, 5, 0, 7, 63);
  Put(0, 10, 2);
  Put(63, 11, 3);
  ShiftUp();
  EXPECT_EQ(Trans(), (std::vector<Record>{{5, 63, 7, 62}}));
  EXPECT_EQ(At(5, 63), 14);
  ShiftDown();
  ShiftLeft();
  EXPECT_EQ(At(63, 10), 2);
  EXPECT_EQ(At(62, 11), 3);
  ShiftRight();
  EXPECT_EQ(At(0, 10), 2);
  EXPECT_EQ(At(63, 11), 3);
  EXPECT_EQ(Trans(), (std::vector<Record>{{5, 0, 7, 63}}));
  for (int i = 0; i < 64; ++i) ShiftRight();
  EXPECT_EQ(At(0, 10), 2);
  EXPECT_EQ(Trans(), (std::vector<Record>{{5, 0, 7, 63}}));
  saved = 1;
  ShiftUp();
  EXPECT_EQ(saved, 0);
}

TEST_F(BlockMovesTest, TrimmingMovesTheContentToTheCornerAndTheViewFollows) {
  SetZoomLevel(4);  // 24 x 18 cells visible
  Put(5, 3, 1);
  Put(9, 7, 2);
  Link(30, 6, 3, 1, 1);  // bomb cell in a trimmed column travels to the far side
  offsetX = 2;
  offsetY = 10;
  GetDimensions();
  EXPECT_EQ(At(0, 0), 1);
  EXPECT_EQ(At(4, 4), 2);
  EXPECT_EQ(offsetX, 0);
  EXPECT_EQ(offsetY, 7);
  EXPECT_EQ(dialogue->Find("MAV")->value, BarValue(7, 18));
  EXPECT_EQ(Pads(), (std::vector<Record>{{1, 0, 60, 62}}));
  EXPECT_EQ(editLevel->width, 5);
  EXPECT_EQ(editLevel->height, 5);
  saved = 1;
  GetDimensions();
  EXPECT_EQ(saved, 1) << "a trimmed level is left as it is";
}

TEST_F(BlockMovesTest, MeasuredSizes) {
  struct Case { std::vector<std::array<int, 2>> cells; int w, h; };
  const Case cases[] = {
      {{}, 1, 1},
      {{{0, 0}, {0, 9}}, 1, 10},
      {{{0, 0}, {63, 0}}, 64, 1},
      {{{0, 0}, {63, 63}}, 64, 64},
  };
  for (const Case& c : cases) {
    OpenNew();
    for (auto cell : c.cells) Put(cell[0], cell[1], 46);
    GetDimensions();
    EXPECT_EQ(editLevel->width, c.w);
    EXPECT_EQ(editLevel->height, c.h);
  }
}

}  // namespace
}  // namespace edscreen
