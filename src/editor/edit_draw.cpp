/*
 * Paints the whole editor picture through one painter, which can be swapped for another. Render
 * draws the edit screen only when editorState is set, then the title and status line, and finally
 * puts colour, alpha, scale and viewport back. The edit screen is built from the bottom up: map,
 * links, scroll overview, palette, floating block, pointer aids and last any open window. While
 * the main dialogue is not active, the map and links are drawn at half brightness.
 */
#include "editor/edit_draw.h"

#include <algorithm>

#include "cave/object_tables.h"
#include "core/settings.h"
#include "editor/block_moves.h"
#include "editor/edit_commands.h"
#include "editor/edit_screen.h"
#include "editor/editor_state.h"
#include "editor/level_settings.h"
#include "editor/painting.h"
#include "editor/validation.h"
#include "levels/level_set.h"
#include "media/input_reading.h"
#include "media/media_loader.h"
#include "ui/dialogue.h"

namespace Editor {

namespace {

constexpr int kFrameOutside = 172;   // a cell beyond the 64 x 64 map
constexpr int kFrameShading = 173;   // drawn over a boulder
constexpr int kObjBoulder = 3;
constexpr int kObjBlockadeHidden = 28, kObjBlockade = 29;

// Null stands for the screen. The painter is not owned here, so it has to outlive its use or be
// replaced first.
Painter* installed = nullptr;

// Codes outside the table fall back to picture 0 instead of reading past its end.
int Frame(int code) {
  return code >= 0 && code < kObjectCodes ? objImages[size_t(code)] : objImages[0];
}

// The tile and, over a boulder, its shading; then the alpha goes back to
// `alpha`.
void DrawCell(Painter& p, int frame, int code, float x, float y, float alpha) {
  p.Image(imgTiles, x, y, frame);
  if (code == kObjBoulder) {
    p.SetAlpha(0.9f);
    p.Image(imgTiles, x, y, kFrameShading);
    p.SetAlpha(alpha);
  }
}

void DrawMap(Painter& p, const TLevel& e, bool active) {
  const int z = zoomWidth;
  // The scale turns 64 pixel tiles into cells of zoomWidth pixels, and tiles are placed by their
  // centres: at 32 pixels, column 2 lies 16 + 64 = 80 pixels into the window.
  p.SetScale(float(z) / 64.0f, float(z) / 64.0f);
  // The grey is not undone here; it carries over to what is drawn next.
  if (!active) p.SetColor(128, 128, 128);
  for (int ty = 0; ty < tilesHigh; ++ty) {
    for (int tx = 0; tx < tilesWide; ++tx) {
      const int x = offsetX + tx, y = offsetY + ty;
      const float cx = float(windowX + z / 2 + z * tx), cy = float(windowY + z / 2 + z * ty);
      // At a small zoom the window holds more cells than the map, so this test must come before
      // the map is read.
      if (x >= kMapCells || y >= kMapCells) {
        p.Image(imgTiles, cx, cy, kFrameOutside);
        continue;
      }
      const int code = e.map[x][y];
      if (code <= 0 || code >= kObjectCodes) continue;
      // A hidden blockade is shown with the picture of the plain one, so that it can be seen while
      // editing.
      DrawCell(p, Frame(code == kObjBlockadeHidden ? kObjBlockade : code), code, cx, cy, 1.0f);
    }
  }
  p.SetScale(1, 1);
}

void DrawLinks(Painter& p, const int (*rows)[4], int count) {
  const int z = zoomWidth;
  for (int i = 0; i < count; ++i) {
    const int sx = rows[i][0] - offsetX, sy = rows[i][1] - offsetY;
    const int dx = rows[i][2] - offsetX, dy = rows[i][3] - offsetY;
    if ((showDest & 1) != 0 && dx >= 0 && dx < tilesWide && dy >= 0 && dy < tilesHigh)
      p.Outline(windowX + dx * z, windowY + dy * z, z, z);
    // Lines are drawn even when an end is out of view; the viewport set by DrawAllLinks confines
    // them to the map window.
    if ((showDest & 2) != 0)
      p.Line(float(windowX + z / 2 + sx * z), float(windowY + z / 2 + sy * z),
             float(windowX + z / 2 + dx * z), float(windowY + z / 2 + dy * z));
  }
}

void DrawAllLinks(Painter& p, const TLevel& e, bool active) {
  if (e.numPads <= 0 && e.numTrans <= 0) return;
  p.SetViewport(windowX, windowY, windowWidth, windowHeight);
  // The counts are held to the table size before they serve as loop limits.
  const int pads = std::clamp(e.numPads, 0, kLevelMaxLinks);
  const int trans = std::clamp(e.numTrans, 0, kLevelMaxLinks);
  if (active) p.SetColor(0, 255, 255); else p.SetColor(0, 128, 128);
  DrawLinks(p, e.pads, pads);
  if (active) p.SetColor(255, 255, 0); else p.SetColor(128, 128, 0);
  DrawLinks(p, e.trans, trans);
  p.SetViewport(0, 0, scrWidth, scrHeight);
  // Goes back to the colour DrawMap left, so the dimming holds for what follows.
  if (active) p.SetColor(255, 255, 255); else p.SetColor(128, 128, 128);
}

void DrawMinimap(Painter& p) {
  // Two pixels stand for one cell, so the map takes 128 pixels and the frame 132 with a border of
  // 2 on each side. An offset of 10 puts the view's box 20 pixels in, and a view larger than the
  // map is cut to 128.
  const int w = std::min(2 * tilesWide, 128), h = std::min(2 * tilesHigh, 128);
  p.Outline(scrollWinX, scrollWinY, 132, 132);
  p.SetColor(0, 0, 0);
  p.SetAlpha(0.3f);
  p.Rect(float(scrollWinX + 1), float(scrollWinY + 1), 130, 130);
  p.SetColor(160, 160, 160);
  const int x = scrollWinX + 2 + 2 * offsetX, y = scrollWinY + 2 + 2 * offsetY;
  p.Rect(float(x), float(y), float(w), float(h));
  p.SetAlpha(1.0f);
  p.SetColor(255, 255, 255);
  p.Outline(x, y, w, h);
}

void DrawBlock(Painter& p, const TLevel& e) {
  const int z = zoomWidth;
  p.SetViewport(windowX, windowY, windowWidth, windowHeight);
  // Places the source by its cells, so the outline stays with the map when the view scrolls during
  // the move.
  const int bx = windowX + (copyFromX1 - offsetX) * z, by = windowY + (copyFromY1 - offsetY) * z;
  if (copyMode == 2) {
    p.Outline(bx, by, z, z);
  } else if (copyWidth > 0 && copyHeight > 0) {
    // A block of no cells (both corners beyond the map) shows nothing.
    p.Outline(bx, by, copyPixWidth, copyPixHeight);
    // The copy follows the pointer freely, pixel by pixel; it snaps to a cell only when
    // GetMapPosition works out the drop.
    const int gx = mx - copyPixWidth / 2, gy = my - copyPixHeight / 2;
    p.SetAlpha(0.7f);
    p.SetScale(float(z) / 64.0f, float(z) / 64.0f);
    for (int y = copyFromY1; y <= copyFromY2; ++y) {
      for (int x = copyFromX1; x <= copyFromX2; ++x) {
        if (x < 0 || y < 0 || x >= kMapCells || y >= kMapCells) continue;
        const int code = e.map[x][y];
        DrawCell(p, Frame(code), code, float(gx + z / 2 + (x - copyFromX1) * z),
                 float(gy + z / 2 + (y - copyFromY1) * z), 0.7f);
      }
    }
    p.SetScale(1, 1);
    p.SetAlpha(1.0f);
    p.Outline(gx, gy, copyPixWidth, copyPixHeight);
  }
  p.SetViewport(0, 0, scrWidth, scrHeight);
}

void DrawPointerAids(Painter& p, const TLevel& e) {
  const int z = zoomWidth;
  const bool inMap = mx >= windowX && mx < windowX + windowWidth && my >= windowY &&
                     my < windowY + windowHeight;
  bool cursorCase = false;
  if (showCursor != 0 && copyMode < 3 && inMap) {
    cursorCase = true;
    // Dividing and multiplying again rounds down to the cell's corner: 70 pixels in at 32 pixels a
    // cell gives 64.
    const int cx = ((mx - windowX) / z) * z, cy = ((my - windowY) / z) * z;
    // At 8 pixels a cell the 64 map cells end at 512, and places beyond get no outline.
    if (z != 8 || (cx < 512 && cy < 512)) p.Outline(windowX + cx, windowY + cy, z, z);
  }
  // The bounds match the palette's 10 by 17 cells of 16 pixels, which keeps col and row inside
  // objectPanel.
  if (!cursorCase && mx >= objPanelX && mx < objPanelX + 160 && my >= objPanelY &&
      my < objPanelY + 272) {
    const int col = (mx - objPanelX) / 16, row = (my - objPanelY) / 16;
    if (objectPanel[col][row] >= 0) p.Outline(objPanelX + 16 * col, objPanelY + 16 * row, 16, 16);
  }
  const char* hint = nullptr;
  // The order sets the priority: a link waiting for its destination comes before a full table, and
  // that before the block move hints.
  if (setDest != 0) hint = currentObject == kObjTransporter ? "Set destination" : "Place bomb";
  else if ((currentObject == kObjTransporter && e.numTrans >= kLevelMaxLinks) ||
           (currentObject == kObjPad && e.numPads >= kLevelMaxLinks))
    hint = "Max reached";
  else if (copyMode == 1) hint = "Select first corner";
  else if (copyMode == 2) hint = "Select second corner";
  if (hint) p.Text(kFontMain, hint, mx, my + 24, -1, -1);
}

void DrawEditScreen(Painter& p) {
  const bool active = dialogue && dialogue->active == 1;
  if (editLevel) {
    const TLevel& e = *editLevel;
    DrawMap(p, e, active);
    DrawAllLinks(p, e, active);
  }
  if (scrollDelay != 0) DrawMinimap(p);
  // The palette picture lies by its top-left corner whatever its handle.
  p.Image(imgObjPanel, float(objPanelX) + (imgObjPanel ? imgObjPanel->HandleX() : 0.0f),
          float(objPanelY) + (imgObjPanel ? imgObjPanel->HandleY() : 0.0f), 0);
  // The mark on the chosen object blinks, shown for the first half of every 1000 units of the
  // clock.
  if (p.Clock() % 1000 < 500)
    p.Outline(objPanelX + currentObjPanX, objPanelY + currentObjPanY, 16, 16);
  if (editLevel && (copyMode == 2 || copyMode == 3)) DrawBlock(p, *editLevel);
  if (active && editLevel) DrawPointerAids(p, *editLevel);
  if (editDialogue) editDialogue->Draw();
  else if (errDialogue) errDialogue->Draw();
}

void DrawStatus(Painter& p) {
  const int y = scrHeight - 40;
  if (!levelSet) {
    p.Text(kFontMain, "No level set in memory", scrWidth / 2, y, 0, -1);
    return;
  }
  p.Text(kFontMain, "Set: " + levelSet->filename, 16, y, -1, -1);
  const int n = levelSet->numLevels;
  const std::string free = " (" + std::to_string(100 - n) + " free)";
  // The level index counts from 0 and is shown from 1: index 4 in a set of 12 reads "Level: 5 of
  // 12 (88 free)". A new level shows only the total.
  const std::string right =
      currentEditLevel >= 0 && newLevel == 0
          ? "Level: " + std::to_string(currentEditLevel + 1) + " of " + std::to_string(n) + free
          : "Levels: " + std::to_string(n) + free;
  p.Text(kFontMain, right, scrWidth - 16, y, 1, -1);
}

}  // namespace

void SetEditPainter(Painter* p) { installed = p; }

int Render() {
  Painter& p = installed ? *installed : ScreenPainter();
  if (editorState != 0) DrawEditScreen(p);
  // The edit screen may have left the colour grey, which would otherwise dim the title and status
  // line.
  p.SetColor(255, 255, 255);
  p.Text(kFontRock, "LEVEL EDITOR", scrWidth / 2, 16, 0, -1);
  DrawStatus(p);
  p.SetColor(255, 255, 255);
  p.SetAlpha(1.0f);
  p.SetScale(1, 1);
  p.SetViewport(0, 0, scrWidth, scrHeight);
  return 0;
}

}  // namespace Editor
