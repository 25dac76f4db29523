// The editor's picture: the map with cells beyond it, the links, the block
// being moved, the pointer aids and the status line.
#include <gtest/gtest.h>

#include "cave/object_tables.h"
#include "core/settings.h"
#include "editor/block_moves.h"
#include "editor/edit_commands.h"
#include "editor/edit_draw.h"
#include "editor/edit_screen.h"
#include "editor/edit_screen_fixture.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "editor/painting.h"
#include "ui/dialogue.h"

namespace edscreen {
namespace {

using namespace Editor;

class EditDrawTest : public EditTest {
 protected:
  // Sets the pointer globals directly, without GetMouse, and empties the recorder before rendering
  // so that counts cover this one picture.
  void Draw(int pointerX, int pointerY) {
    mx = pointerX;
    my = pointerY;
    rec.calls.clear();
    Render();
  }
};

TEST_F(EditDrawTest, StatusLine) {
  // numLevels has to be set beside the list. 12 levels leave 88 free, so the line counts against
  // 100; index 2 shows as level 3, and a new level or index -1 drops the number.
  for (int i = 0; i < 12; ++i) levelSet->levels.push_back(std::make_shared<TLevel>());
  levelSet->numLevels = 12;
  struct Case { int current, fresh; const char* right; };
  for (Case c : {Case{2, 0, "Level: 3 of 12 (88 free)"}, Case{2, 1, "Levels: 12 (88 free)"},
                 Case{-1, 0, "Levels: 12 (88 free)"}}) {
    currentEditLevel = c.current;
    newLevel = c.fresh;
    Draw(0, 0);
    EXPECT_TRUE(rec.Has("text main 'Set: Test Set' 16,728 -1,-1"));
    EXPECT_TRUE(rec.Has(std::string("text main '") + c.right + "' 1008,728 1,-1")) << c.right;
    EXPECT_TRUE(rec.Has("text rock 'LEVEL EDITOR' 512,16 0,-1"));
  }
  levelSet.reset();
  Draw(0, 0);
  EXPECT_TRUE(rec.Has("text main 'No level set in memory' 512,728 0,-1"));
  EXPECT_EQ(rec.Count("text main "), 1);
}

TEST_F(EditDrawTest, CellsBeyondTheMapAndTheCursorAtTheSmallestZoom) {
  OpenNew();
  SetZoomLevel(1);  // 96 x 72 cells of 8 pixels
  // The map draws code 28 with the image of code 29. Images are placed by their centre, so the 8
  // pixel cell at 28, 80 is drawn at 32, 84.
  Put(0, 0, 28);
  Put(1, 0, 3);
  Draw(28 + 600, 80 + 8);  // beyond the map's 512 pixels
  EXPECT_EQ(rec.Count("image tiles 172 "), 96 * 72 - 64 * 64);
  EXPECT_TRUE(rec.Has("image tiles " + std::to_string(objImages[29]) + " 32,84"));
  EXPECT_TRUE(rec.Has("image tiles 173 40,84"));
  EXPECT_EQ(rec.Count("outline 628,"), 0);
  Draw(28 + 500, 80 + 8);
  EXPECT_TRUE(rec.Has("outline 524,88,8,8"));
  SetZoomLevel(2);
  scrWidth = 1344;  // a wider window does get the cursor past the map at 16 pixels
  InitEditorWindow();
  // The visible counts follow the window, now 1344 - 256 = 1088 wide, or 68 columns of 16 pixels.
  // Pointer x 1058 is then column 64, outlined at 28 + 1024 = 1052.
  SetZoomLevel(2);
  Draw(28 + 1030, 80 + 8);
  EXPECT_GT(rec.Count("image tiles 172 "), 0);
  EXPECT_TRUE(rec.Has("outline 1052,80,16,16"));
}

TEST_F(EditDrawTest, LinkMarksFollowTheDisplayBits) {
  OpenNew();  // zoom 8, 12 x 9 visible
  WriteTile(14, 1, 1, 0);
  // The second call sets the end of the link begun by the first, from (1, 1) to (2, 1). Bit 1 of
  // showDest outlines that end at 156, 144; bit 2 draws lines between cell centres.
  WriteTile(14, 2, 1, 0);
  WriteTile(30, 5, 5, 0);
  WriteTile(30, 20, 5, 0);  // bomb cell outside the visible part
  struct Case { int bits, outlines, lines; };
  for (Case c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 0, 2}, Case{3, 1, 2}}) {
    showDest = c.bits;
    Draw(0, 0);
    EXPECT_EQ(rec.Count("outline 156,144,64,64"), c.outlines) << c.bits;
    EXPECT_EQ(rec.Count("line "), c.lines) << c.bits;
    // Column 20 would start at 28 + 20 * 64 = 1308, outside the 12 visible columns, so that end
    // gets no outline though its line is counted.
    EXPECT_EQ(rec.Count("outline 1308,"), 0);
  }
  EXPECT_TRUE(rec.Has("line 124,176 188,176"));
}

TEST_F(EditDrawTest, BlockGhostFollowsThePointerAndABlockOfNoCellsShowsNothing) {
  OpenNew();
  Put(0, 0, 0);
  Put(1, 0, 28);
  copyMode = 3;
  copyFromX1 = 0;
  copyFromX2 = 1;
  copyFromY1 = copyFromY2 = 0;
  copyWidth = 2;
  copyHeight = 1;
  copyPixWidth = 128;
  copyPixHeight = 64;
  // The 128 x 64 ghost is centred on the pointer: 400 - 64 = 336 and 300 - 32 = 268. Here code 28
  // keeps its own image, unlike on the map.
  Draw(400, 300);
  EXPECT_TRUE(rec.Has("outline 28,80,128,64"));
  EXPECT_TRUE(rec.Has("outline 336,268,128,64"));
  EXPECT_TRUE(rec.Has("image tiles " + std::to_string(objImages[0]) + " 368,300"));
  EXPECT_TRUE(rec.Has("image tiles " + std::to_string(objImages[28]) + " 432,300"));
  // The state left by corners at columns 70 and 80: 63 - 70 + 1 = -6 columns.
  copyFromX1 = 70;
  copyFromX2 = 63;
  copyWidth = -6;
  copyPixWidth = -6 * 64;
  Draw(400, 300);
  EXPECT_EQ(rec.Count("outline 336,"), 0);
  EXPECT_EQ(rec.Count("image tiles " + std::to_string(objImages[0]) + " "), 0);
}

TEST_F(EditDrawTest, InactiveScreenIsDimmedWithoutPointerAids) {
  OpenNew();
  Put(0, 0, 1);
  currentObject = 14;
  setDest = 1;
  // The centre of cell (0, 0), so both the hint, 24 pixels below the pointer, and the cell's
  // outline are due.
  Draw(60, 112);
  EXPECT_TRUE(rec.Has("text main 'Set destination' 60,136 -1,-1"));
  EXPECT_TRUE(rec.Has("outline 28,80,64,64"));
  dialogue->active = 0;
  Draw(60, 112);
  EXPECT_EQ(rec.calls[1], "color 128,128,128");
  EXPECT_EQ(rec.Count("text main 'Set destination'"), 0);
  EXPECT_EQ(rec.Count("outline 28,80,64,64"), 0);
}

}  // namespace
}  // namespace edscreen
