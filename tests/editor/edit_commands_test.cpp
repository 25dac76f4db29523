// The edit screen's commands: keys in their order, scrolling with its
// delay, the zoom, the palette, block moves by clicks, and what a busy
// screen refuses.
#include <gtest/gtest.h>

#include <vector>

#include "editor/block_moves.h"
#include "editor/edit_commands.h"
#include "editor/edit_screen.h"
#include "editor/edit_screen_fixture.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "editor/painting.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"

namespace edscreen {
namespace {

using namespace Editor;

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kPageDown = 34, kEscape = 27;

// Works at zoom 4, where a cell is 32 pixels: 768 / 32 = 24 columns and 576 / 32 = 18 rows.
class EditCommandsTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    OpenNew();
    // Has to follow OpenNew, which leaves the screen at 64 pixels a cell.
    SetZoomLevel(4);  // 24 x 18 visible
  }
  // The palette cell (c, r) on the screen.
  int PalX(int c) const { return objPanelX + 16 * c + 8; }
  // Palette cells are 16 pixels and + 8 hits the middle: with objPanelY 152, row 3 is clicked at
  // 152 + 48 + 8 = 208.
  int PalY(int r) const { return objPanelY + 16 * r + 8; }
};

TEST_F(EditCommandsTest, HeldArrowsScrollOneCellThenEveryTenTicksInKeyOrder) {
  offsetX = 5;
  in.keysHeld = {kLeft, kRight};
  // The press stays counted in keyHits until a tick reads it, so Z can wait through the ticks
  // below.
  HitKey('Z');
  TickKeys();
  EXPECT_EQ(offsetX, 4) << "left is read before right";
  // With 24 of 64 columns visible the largest offset is 40, so offset 4 puts the bar at 100.
  EXPECT_EQ(dialogue->Find("MAH")->value, 4 * 1000 / 40);
  int steps = 0;
  for (int t = 0; t < 30; ++t) {
    const int before = offsetX;
    TickKeys();
    steps += before - offsetX;
  }
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(zoomLevel, 4) << "Z waits while an arrow is held";
  in.keysHeld.clear();
  TickKeys();
  EXPECT_EQ(zoomLevel, 8);
}

TEST_F(EditCommandsTest, AtTheEdgeTheMapStaysAndTheOverviewShowsWhileHeld) {
  // The arrows reach the last column and row, and the first ones.
  struct Reach {
    // One step short of the edge: 64 - 24 - 1 = 39 and 64 - 18 - 1 = 45, from which single steps
    // must reach 40 and 46.
    int fromX, fromY;
    std::vector<int> keys;
    int x, y;
  } reaches[] = {{64 - 24 - 1, 64 - 18 - 1, {kRight, kDown}, 40, 46}, {1, 1, {kLeft, kUp}, 0, 0}};
  for (const Reach& r : reaches) {
    offsetX = r.fromX;
    offsetY = r.fromY;
    for (int key : r.keys) {
      in.keysHeld = {key};
      TickKeys();
      in.keysHeld.clear();
      for (int t = 0; t < 10; ++t) TickKeys();  // the scroll delay runs out
    }
    EXPECT_EQ(offsetX, r.x);
    EXPECT_EQ(offsetY, r.y);
  }

  // 46 is already the last row offset: a held Down moves nothing and leaves a delay of 1, not the
  // ten ticks of a real step, so after one tick without keys Up works at once.
  offsetY = 64 - 18;
  in.keysHeld = {kDown};
  for (int t = 0; t < 5; ++t) {
    TickKeys();
    EXPECT_EQ(offsetY, 46);
    EXPECT_EQ(scrollDelay, 1);
  }
  in.keysHeld.clear();
  TickKeys();
  EXPECT_EQ(scrollDelay, 0);
  in.keysHeld = {kUp};
  TickKeys();
  EXPECT_EQ(offsetY, 45);
}

TEST_F(EditCommandsTest, TrackTakesThePointersPlaceAndItsFarEndReachesTheLastColumn) {
  // The slider's middle zone on the 1024 x 768 screen runs from x 64 to 760.
  Tick(759, 664 + 12, 1);
  EXPECT_EQ(offsetX, 40);
  // A delay of 1 lets the next tick follow the pointer again. There x 412 is 348 of the zone's 696
  // pixels, half way, hence offset 20 and bar value 500.
  EXPECT_EQ(scrollDelay, 1);
  Tick(64 + 348, 676, 1);
  EXPECT_EQ(offsetX, 20);
  EXPECT_EQ(dialogue->Find("MAH")->value, 500);
  SetZoomLevel(1);  // 96 visible: the track moves nothing but sets the bar
  Tick(64 + 348, 676, 1);
  EXPECT_EQ(offsetX, 0);
  EXPECT_EQ(dialogue->Find("MAH")->value, 500);
}

TEST_F(EditCommandsTest, ZoomCyclesAndIsRefusedDuringABlockMoveButNotALinkWait) {
  const int zx = windowX + windowWidth + 8 + 12, zy = windowY + windowHeight + 8 + 12;
  for (int expected : {8, 1, 2, 4}) {
    Tick(zx, zy, 1);
    EXPECT_EQ(zoomLevel, expected);
  }
  copyMode = 1;
  Tick(zx, zy, 1);
  EXPECT_EQ(zoomLevel, 4);
  // The move has to end first, or Z would be refused as the button was.
  CancelBlockMove();
  setDest = 1;
  HitKey('Z');
  TickKeys();
  EXPECT_EQ(zoomLevel, 8);
}

TEST_F(EditCommandsTest, PaletteChoosesCodesAndKeepsTheChoiceOnEmptyCells) {
  struct Case { int px, py, object, panX, panY; };
  // The order matters: the second and third rows expect the 104 chosen by the first. The pan is
  // the cell times 16, so column 2, row 7 gives 32, 112.
  const Case cases[] = {
      {PalX(0), PalY(3), 104, 0, 48},              // hero start
      {PalX(4), PalY(0), 104, 0, 48},              // an empty cell keeps it
      {objPanelX + 160, PalY(0), 104, 0, 48},      // the right-most pixel column
      {PalX(2), PalY(7), 14, 32, 112},             // transporter
      {PalX(0), PalY(0), 0, 0, 0},                 // the eraser
  };
  for (const Case& c : cases) {
    Tick(c.px, c.py, 1);
    EXPECT_EQ(currentObject, c.object);
    EXPECT_EQ(currentObjPanX, c.panX);
    EXPECT_EQ(currentObjPanY, c.panY);
  }
  // The cell clicked next holds code 1, so a choice that got through would replace the eraser's 0.
  setDest = 1;
  Tick(PalX(1), PalY(0), 1);
  EXPECT_EQ(currentObject, 0) << "no choice while a link waits";
}

TEST_F(EditCommandsTest, DraggingPaintsEveryTickAndALinkPlacesOncePerClick) {
  currentObject = 2;
  for (int x = 0; x < 4; ++x) ClickCell(x, 1);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(At(x, 1), 2);
  currentObject = 14;
  ClickCell(5, 5);
  EXPECT_EQ(setDest, 1);
  // The button has not been up since the last click, so this is still the same press: no second
  // link is begun and (6, 6) stays empty.
  ClickCell(6, 6);
  EXPECT_EQ(editLevel->numTrans, 1);
  EXPECT_EQ(At(6, 6), 0);
  ClickCell(3, 1, 2);  // right button: replace-all refused for a link code
  EXPECT_EQ(At(3, 1), 2);
}

TEST_F(EditCommandsTest, BlockMoveByClicksWithCornersInAnyOrder) {
  Put(3, 3, 1);
  Put(4, 4, 46);
  Tick(dialogue->Find("MOV")->x + 5, dialogue->Find("MOV")->y + 5, 1);
  EXPECT_EQ(copyMode, 1);
  ClickCell(4, 4);
  ClickCell(3, 3);
  EXPECT_EQ(copyMode, 3);
  EXPECT_EQ(copyFromX1, 3);
  EXPECT_EQ(copyFromX2, 4);
  EXPECT_EQ(copyPixWidth, 64);
  // The block covers x 124 to 188, so its centre is 156, which is CellX(3) = 140 plus 16.
  EXPECT_EQ(in.mouseX, CellX(3) + 16) << "the pointer moves to the block's centre";
  // Place the block's corner on (10, 2): its centre is a cell and a half further.
  Tick(CellX(10) + 16, CellY(2) + 16, 1);
  // The pointer at x 380 less half the block, 32, is 348, the left edge of column 10.
  EXPECT_EQ(copyMode, 0);
  EXPECT_EQ(At(3, 3), 0);
  EXPECT_EQ(At(10, 2), 1);
  EXPECT_EQ(At(11, 3), 46);
}

TEST_F(EditCommandsTest, RightButtonCancelsAMoveAndCornersBeyondTheMapMoveNothing) {
  copyMode = 2;
  ClickCell(2, 2, 2);
  EXPECT_EQ(copyMode, 0);
  SetZoomLevel(1);
  Put(63, 5, 46);
  copyMode = 1;
  ClickCell(70, 5);
  ClickCell(80, 6);
  EXPECT_EQ(copyMode, 3);
  // Zoom 1 shows 96 columns, so 70 and 80 can be clicked. Limiting the right corner to 63 gives 63
  // - 70 + 1 = -6 columns, and the third click ends the move without touching a cell.
  EXPECT_LE(copyWidth, 0);
  ClickCell(2, 2);
  EXPECT_EQ(copyMode, 0);
  EXPECT_EQ(At(63, 5), 46);
  EXPECT_EQ(At(2, 2), 0);
}

TEST_F(EditCommandsTest, PageDownDropsABlockMoveUnderWay) {
  saved = 1;
  copyMode = 3;
  copyWidth = copyHeight = 2;
  HitKey(kPageDown);
  TickKeys();
  EXPECT_EQ(copyMode, 0);
  EXPECT_EQ(copyWidth, 0);
}

TEST_F(EditCommandsTest, BusyScreenRefusesWindowsAndLeaving) {
  setDest = 1;
  for (int key : {int('C'), int('T'), int('S'), int('E'), kEscape}) {
    HitKey(key);
    TickKeys();
    EXPECT_EQ(menuActive, 0) << key;
    EXPECT_EQ(dialogueBox, nullptr) << key;
  }
  const int before = At(0, 0);
  ShiftDown();
  Tick(dialogue->Find("SHL")->x + 5, dialogue->Find("SHL")->y + 5, 1);
  EXPECT_EQ(At(0, 1), before);
}

TEST_F(EditCommandsTest, UnstoredLevelRefusesATestAndAsksBeforeLeaving) {
  saved = 0;
  HitKey('T');
  TickKeys();
  ASSERT_NE(dialogueBox, nullptr);
  EXPECT_EQ(dialogueBox->id, "ERR");
  EXPECT_EQ(menuActive, 13);
  // Back to the state before the T key: no box, an active dialogue and menuActive 0, so that
  // Escape meets a live screen.
  dialogueBox.reset();
  dialogue->active = 1;
  menuActive = 0;
  HitKey(kEscape);
  TickKeys();
  ASSERT_NE(dialogueBox, nullptr);
  EXPECT_EQ(dialogueBox->id, "QL");
  EXPECT_EQ(menuActive, 17);
}

TEST_F(EditCommandsTest, DisplayTogglesCycle) {
  // showDest starts at 3 in the fixture, so the first press wraps to 0.
  for (int expected : {0, 1, 2, 3}) {
    HitKey('D');
    TickKeys();
    EXPECT_EQ(showDest, expected);
  }
  Tick(dialogue->Find("TGH")->x + 5, dialogue->Find("TGH")->y + 5, 1);
  EXPECT_EQ(showCursor, 0);
}

}  // namespace
}  // namespace edscreen
