/*
 * Holds the edit screen's layout and view, and converts between pointer pixels and map cells.
 * InitEditorWindow works out the sizes and builds the dialogue, so it has to run before the
 * pointer or zoom functions give useful results. The zoom, the visible cell counts, the offsets
 * and the scroll bars depend on each other: a change of zoom recomputes the counts, then fits both
 * offsets and sets their bars.
 */
#include "editor/edit_screen.h"

#include <string>

#include "core/settings.h"
#include "editor/editor_state.h"
#include "media/input_reading.h"
#include "ui/dialogue.h"

namespace Editor {

int windowWidth = 0, windowHeight = 0;
int windowX = 0, windowY = 0;
int scrollWinX = 0, scrollWinY = 0;
int objPanelX = 0, objPanelY = 0;
int editPanelX = 0, editPanelY = 0;
int filePanelX = 0, filePanelY = 0;

int zoomLevel = 4;
// Pixels per cell, kept at 8 times zoomLevel.
int zoomWidth = 32;
int tilesWide = 0;
int tilesHigh = 0;
int offsetX = 0;
int offsetY = 0;
int scrollDelay = 0;

namespace {

// The right column: palette, gap, edit panel, gap, file panel.
constexpr int kColumnWidth = 200;
constexpr int kBarGap = 32;
constexpr int kPaletteWidth = 160, kPaletteHeight = 272;
constexpr int kColumnHeight = 464;

void SetBar(const char* id, int value) {
  if (dialogue) dialogue->Update(id, value, "", {});
}

// Keeps an offset inside the map for `visible` cells and sets its bar.
void FitOffset(int& offset, int visible, const char* bar) {
  if (visible < kMapCells) {
    // With 32 cells visible, an offset of 40 is pulled back to 32 so that the view ends at the
    // map's edge.
    if (offset + visible > kMapCells) offset = kMapCells - visible;
    if (offset < 0) offset = 0;
    SetBar(bar, BarValue(offset, visible));
  } else {
    offset = 0;
    SetBar(bar, 0);
  }
}

}  // namespace

int BarValue(int offset, int visible) {
  // Also keeps the division below from dividing by zero when exactly the whole map is visible. The
  // largest offset gives kBarRange.
  if (visible >= kMapCells) return 0;
  return offset * kBarRange / (kMapCells - visible);
}

void UpdateScrollBars() {
  SetBar("MAV", BarValue(offsetY, tilesHigh));
  SetBar("MAH", BarValue(offsetX, tilesWide));
}

int InitEditorWindow() {
  // Rounding down to multiples of 64 lets every cell size from 8 to 64 fill the window without a
  // remainder. A 1024 by 768 screen gives 768 by 576, which is 24 by 18 cells at 32 pixels.
  windowWidth = 64 * ((scrWidth - 232) / 64);
  windowHeight = 64 * ((scrHeight - 160) / 64);
  tilesWide = windowWidth / zoomWidth;
  tilesHigh = windowHeight / zoomWidth;

  windowX = (scrWidth - (windowWidth + kColumnWidth)) / 2;
  windowY = (scrHeight - (windowHeight + kBarGap)) / 2;
  // Half of the overview's 132 pixels is taken off to centre it in the map window.
  scrollWinX = windowX + windowWidth / 2 - 66;
  scrollWinY = windowY + windowHeight / 2 - 66;
  objPanelX = windowWidth + 40;
  objPanelY = (windowHeight + kBarGap - kColumnHeight) / 2;
  editPanelX = windowWidth + 40;
  editPanelY = objPanelY + 304;
  filePanelX = editPanelX;
  filePanelY = editPanelY + 112;

  auto d = TDialogue::Create(windowWidth + kColumnWidth, windowHeight + kBarGap, 0);
  dialogue = d;
  d->AddGadget("MAP", Area, 0, 0, windowWidth, windowHeight, 0, "", 0, {});
  d->AddGadget("MAV", VScrollBar, windowWidth + 8, 0, 24, windowHeight, 0, "", kBarRange, {});
  d->AddGadget("MAH", HSlider, 0, windowHeight + 8, windowWidth, 24, 0, "", kBarRange, {});
  d->AddGadget("ZOO", Button, windowWidth + 8, windowHeight + 8, 24, 24, 0,
               std::to_string(zoomLevel), 0, {});
  d->AddGadget("OBJ", Area, objPanelX, objPanelY, kPaletteWidth, kPaletteHeight, 0, "", 0, {});
  // The gadget above was given a place relative to the dialogue, whereas clicks and drawing
  // compare the palette with screen coordinates. The conversion must therefore follow the gadget.
  // The other two panels stay relative because only gadgets use them.
  objPanelX += windowX;
  objPanelY += windowY;

  const int ex = editPanelX, ey = editPanelY, fx = filePanelX, fy = filePanelY;
  d->AddGadget("SHU", Button, ex, ey, 37, 24, 0, "|U", 0, {});
  d->AddGadget("SHD", Button, ex + 41, ey, 37, 24, 0, "|D", 0, {});
  d->AddGadget("SHL", Button, ex + 82, ey, 37, 24, 0, "|L", 0, {});
  d->AddGadget("SHR", Button, ex + 123, ey, 37, 24, 0, "|R", 0, {});
  d->AddGadget("MOV", Button, ex, ey + 28, 78, 24, 0, "Move", 0, {});
  d->AddGadget("CHK", Button, ex + 82, ey + 28, 78, 24, 0, "Check", 0, {});
  d->AddGadget("TGD", Button, ex, ey + 56, 78, 24, 0, "Dest", 0, {});
  d->AddGadget("TGH", Button, ex + 82, ey + 56, 78, 24, 0, "Cursor", 0, {});
  d->AddGadget("DET", Button, fx, fy, 160, 24, 0, "Edit details", 0, {});
  d->AddGadget("TES", Button, fx, fy + 28, 160, 24, 0, "Test level", 0, {});
  d->AddGadget("STO", Button, fx, fy + 56, 78, 24, 0, "Store", 0, {});
  d->AddGadget("EXI", Button, fx + 82, fy + 56, 78, 24, 0, "Exit", 0, {});

  editorState = 1;
  MouseRelease();
  FlushAll();
  return 0;
}

int SetZoomLevel(int zoom) {
  // Other values fall back to 1, so zoomWidth is never 0 where it is a divisor.
  if (zoom != 2 && zoom != 4 && zoom != 8) zoom = 1;
  zoomLevel = zoom;
  zoomWidth = zoom * 8;
  tilesWide = windowWidth / zoomWidth;
  tilesHigh = windowHeight / zoomWidth;
  if (dialogue) dialogue->Update("ZOO", 0, std::to_string(zoom), {});
  // Must follow the new cell counts. In a window 768 pixels wide, zoom 1 shows 96 cells, more than
  // the map has, so the offset becomes 0.
  FitOffset(offsetX, tilesWide, "MAH");
  FitOffset(offsetY, tilesHigh, "MAV");
  return 0;
}

namespace {

// One coordinate of the cell under the pointer; with a block waiting for
// its target, the block's first cell, or -1 where it would not fit.
int MapCoordinate(int pointer, int origin, int visible, int offset, int blockPixels, int blockCells) {
  if (copyMode != 3) {
    int cell = (pointer - origin) / zoomWidth;
    // Limits the cell to the window, not to the map: when zoomed out the result can lie beyond the
    // last map cell, and callers have to allow for it.
    if (cell >= visible) cell = visible - 1;
    return cell + offset;
  }
  // Half a cell is added so that the block's edge goes to the nearest cell. At 32 pixels a cell, a
  // 96 pixel block with the pointer at 165 has its edge at 117, and (16 + 165 - 48) / 32 gives
  // cell 4.
  int cell = (zoomWidth / 2 + pointer - origin - blockPixels / 2) / zoomWidth;
  if (cell >= visible) cell = visible - 1;
  cell += offset;
  // The whole block must lie on the map: 3 cells may start at 61 but not at 62.
  if (cell < 0 || cell + blockCells > kMapCells) return -1;
  return cell;
}

}  // namespace

int GetMapPosition(int& x, int& y) {
  // The axes are judged separately, so either one can be -1 alone and both need testing.
  x = MapCoordinate(mx, windowX, tilesWide, offsetX, copyPixWidth, copyWidth);
  y = MapCoordinate(my, windowY, tilesHigh, offsetY, copyPixHeight, copyHeight);
  return 0;
}

}  // namespace Editor
