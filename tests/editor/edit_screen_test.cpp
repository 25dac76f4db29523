// The edit screen's layout from the screen size, the zoom with its visible
// counts and bars, and the pointer as a map cell.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "editor/block_moves.h"
#include "editor/edit_screen.h"
#include "editor/edit_screen_fixture.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "ui/dialogue.h"

namespace edscreen {
namespace {

using namespace Editor;

class EditScreenTest : public EditTest {};

TEST_F(EditScreenTest, LayoutFollowsTheScreenSize) {
  struct Case { int sw, sh, ww, wh, wx, wy, palX, palY, editY, fileY; };
  // The window is the screen less 256 by 192, so 1280 x 1024 gives 1024 x 832. The palette stays
  // 40 pixels right of it, and palette and buttons move down by half the height gained, 256 / 2 =
  // 128.
  for (Case c : {Case{1024, 768, 768, 576, 28, 80, 836, 152, 456, 568},
                 Case{1280, 1024, 1024, 832, 28, 80, 1092, 280, 584, 696}}) {
    scrWidth = c.sw;
    scrHeight = c.sh;
    InitEditorWindow();
    EXPECT_EQ(windowWidth, c.ww);
    EXPECT_EQ(windowHeight, c.wh);
    EXPECT_EQ(windowX, c.wx);
    EXPECT_EQ(windowY, c.wy);
    EXPECT_EQ(objPanelX, c.palX);
    EXPECT_EQ(objPanelY, c.palY);
    EXPECT_EQ(dialogue->width, c.ww + 200);
    EXPECT_EQ(dialogue->height, c.wh + 32);
    EXPECT_EQ(dialogue->Find("SHU")->y, c.editY);
    EXPECT_EQ(dialogue->Find("DET")->y, c.fileY);
    EXPECT_EQ(editorState, 1);
  }
}

TEST_F(EditScreenTest, ZoomSetsTheVisibleCellsAndKeepsTheTopLeftCell) {
  InitEditorWindow();
  struct Case { int zoom, wide, high; };
  // A cell is 8 pixels times the zoom, so zoom 8 fits 768 / 64 = 12 by 576 / 64 = 9.
  for (Case c : {Case{8, 12, 9}, Case{4, 24, 18}, Case{2, 48, 36}, Case{1, 96, 72}}) {
    SetZoomLevel(c.zoom);
    EXPECT_EQ(tilesWide, c.wide);
    EXPECT_EQ(tilesHigh, c.high);
    EXPECT_EQ(dialogue->Find("ZOO")->label, std::to_string(c.zoom));
  }
  SetZoomLevel(4);
  offsetX = 10;
  SetZoomLevel(8);
  EXPECT_EQ(offsetX, 10);
  // 10 * 1000 / (64 - 12) is 192.3, cut to 192.
  EXPECT_EQ(dialogue->Find("MAH")->value, 192);
  // Setting the zoom also pulls an offset back to the last one that fills the window: 64 - 12 = 52
  // and 64 - 9 = 55.
  offsetX = 60;
  offsetY = 60;
  SetZoomLevel(8);
  EXPECT_EQ(offsetX, 52);
  EXPECT_EQ(offsetY, 55);
  EXPECT_EQ(dialogue->Find("MAH")->value, 1000);
  SetZoomLevel(1);
  EXPECT_EQ(offsetX, 0) << "a window showing the whole map scrolls nowhere";
  EXPECT_EQ(dialogue->Find("MAV")->value, 0);
}

TEST_F(EditScreenTest, BarValuesAreExact) {
  struct Case { int offset, visible, value; };
  // 1000 / 52 is 19.2, cut to 19. With 64 or more cells visible the divisor 64 - visible would be
  // zero or negative, so the value is 0.
  for (Case c : {Case{52, 12, 1000}, Case{26, 12, 500}, Case{1, 12, 19}, Case{0, 64, 0},
                 Case{0, 96, 0}}) {
    EXPECT_EQ(BarValue(c.offset, c.visible), c.value);
  }
}

TEST_F(EditScreenTest, PointerToMapCell) {
  InitEditorWindow();
  SetZoomLevel(4);
  offsetX = 3;
  offsetY = 2;
  struct Case { int px, py, x, y; };
  // x 59 is still column 3 and x 60 starts column 4. x 796 would be a 25th column and is held at
  // the last visible one, 3 + 23.
  for (Case c : {Case{28, 80, 3, 2}, Case{59, 111, 3, 2}, Case{60, 112, 4, 3},
                 Case{796, 655, 3 + 23, 2 + 17}}) {  // the column just right of the window
    mx = c.px;
    my = c.py;
    int x = 0, y = 0;
    GetMapPosition(x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  SetZoomLevel(1);
  mx = 28 + 8 * 70 + 4;
  my = 80;
  int x = 0, y = 0;
  GetMapPosition(x, y);
  EXPECT_EQ(x, 70) << "no limit at 63: painting ignores such cells";
}

TEST_F(EditScreenTest, BlockTargetIsTheCellNearestTheBlocksCornerOrMinusOne) {
  InitEditorWindow();
  SetZoomLevel(8);  // 12 x 9 visible
  offsetX = 52;
  // In mode 3 GetMapPosition takes half the block, 160 pixels, off the pointer and gives the
  // corner's cell: 192 / 64 = 3, plus offsetX 52, is 55.
  copyMode = 3;
  copyWidth = copyHeight = 5;
  copyPixWidth = copyPixHeight = 5 * 64;
  int x = 0, y = 0;
  // The pointer at the centre of the block placed with its corner on (55, 1).
  mx = 28 + 3 * 64 + 160;
  my = 80 + 1 * 64 + 160;
  GetMapPosition(x, y);
  EXPECT_EQ(x, 55);
  EXPECT_EQ(y, 1);
  // The block would need columns 61 to 65, so x is -1 while y keeps its own result.
  mx += 6 * 64;  // the corner at column 61 would reach past 63
  GetMapPosition(x, y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 1);
  offsetX = 0;
  mx = 28 + 10;  // left of the block's half: a corner before column 0
  GetMapPosition(x, y);
  EXPECT_EQ(x, -1);
}

}  // namespace
}  // namespace edscreen
