#include "editor/edit_draw.h"

#include <algorithm>

#include "cave/object_tables.h"
#include "core/settings.h"
#include "editor/block_moves.h"
#include "editor/edit_commands.h"
#include "editor/edit_screen.h"
#include "editor/editor_shell.h"
#include "editor/level_settings.h"
#include "editor/painting.h"
#include "editor/validation.h"
#include "levels/level_set.h"
#include "media/fonts.h"
#include "media/input_reading.h"
#include "media/media_loader.h"
#include "media/panels.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "ui/dialogue.h"

namespace Editor {

namespace {

constexpr int kFrameOutside = 172;   // a cell beyond the 64 x 64 map
constexpr int kFrameShading = 173;   // drawn over a boulder
constexpr int kObjBoulder = 3;
constexpr int kObjBlockadeHidden = 28, kObjBlockade = 29;

class ScreenPainter final : public EditPainter {
 public:
  void SetColor(int r, int g, int b) override { platform::SetColor(r, g, b); }
  void SetAlpha(float alpha) override { platform::SetAlpha(alpha); }
  void SetScale(float sx, float sy) override { platform::SetScale(sx, sy); }
  void SetViewport(int x, int y, int w, int h) override { platform::SetViewport(x, y, w, h); }
  void Tile(int frame, float x, float y) override {
    if (imgTiles) platform::DrawImage(imgTiles, x, y, frame);
  }
  void Palette(float x, float y) override {
    if (!imgObjPanel) return;
    // The picture is drawn by its top-left corner whatever its handle.
    platform::DrawImage(imgObjPanel, x + imgObjPanel->HandleX(), y + imgObjPanel->HandleY());
  }
  void Outline(int x, int y, int w, int h) override { DrawOutline(x, y, w, h); }
  void Rect(float x, float y, float w, float h) override { platform::DrawRect(x, y, w, h); }
  void Line(float x1, float y1, float x2, float y2) override { platform::DrawLine(x1, y1, x2, y2); }
  void MainText(const std::string& t, int x, int y, int h, int v) override {
    DrawMainFont(t, x, y, h, v);
  }
  void RockText(const std::string& t, int x, int y, int h, int v) override {
    DrawRockFont(t, x, y, h, v);
  }
  int Clock() override { return int(platform::Millisecs()); }
};

ScreenPainter screenPainter;
EditPainter* painter = &screenPainter;

int Frame(int code) {
  return code >= 0 && code < kObjectCodes ? objImages[size_t(code)] : objImages[0];
}

// The tile and, over a boulder, its shading; then the alpha goes back to
// `alpha`.
void DrawCell(EditPainter& p, int frame, int code, float x, float y, float alpha) {
  p.Tile(frame, x, y);
  if (code == kObjBoulder) {
    p.SetAlpha(0.9f);
    p.Tile(kFrameShading, x, y);
    p.SetAlpha(alpha);
  }
}

void DrawMap(EditPainter& p, const TLevel& e, bool active) {
  const int z = zoomWidth;
  p.SetScale(float(z) / 64.0f, float(z) / 64.0f);
  if (!active) p.SetColor(128, 128, 128);
  for (int ty = 0; ty < tilesHigh; ++ty) {
    for (int tx = 0; tx < tilesWide; ++tx) {
      const int x = offsetX + tx, y = offsetY + ty;
      const float cx = float(windowX + z / 2 + z * tx), cy = float(windowY + z / 2 + z * ty);
      if (x >= kMapCells || y >= kMapCells) {
        p.Tile(kFrameOutside, cx, cy);
        continue;
      }
      const int code = e.map[x][y];
      if (code <= 0 || code >= kObjectCodes) continue;
      DrawCell(p, Frame(code == kObjBlockadeHidden ? kObjBlockade : code), code, cx, cy, 1.0f);
    }
  }
  p.SetScale(1, 1);
}

void DrawLinks(EditPainter& p, const int (*rows)[4], int count) {
  const int z = zoomWidth;
  for (int i = 0; i < count; ++i) {
    const int sx = rows[i][0] - offsetX, sy = rows[i][1] - offsetY;
    const int dx = rows[i][2] - offsetX, dy = rows[i][3] - offsetY;
    if ((showDest & 1) != 0 && dx >= 0 && dx < tilesWide && dy >= 0 && dy < tilesHigh)
      p.Outline(windowX + dx * z, windowY + dy * z, z, z);
    if ((showDest & 2) != 0)
      p.Line(float(windowX + z / 2 + sx * z), float(windowY + z / 2 + sy * z),
             float(windowX + z / 2 + dx * z), float(windowY + z / 2 + dy * z));
  }
}

void DrawAllLinks(EditPainter& p, const TLevel& e, bool active) {
  if (e.numPads <= 0 && e.numTrans <= 0) return;
  p.SetViewport(windowX, windowY, windowWidth, windowHeight);
  const int pads = std::clamp(e.numPads, 0, kLevelMaxLinks);
  const int trans = std::clamp(e.numTrans, 0, kLevelMaxLinks);
  if (active) p.SetColor(0, 255, 255); else p.SetColor(0, 128, 128);
  DrawLinks(p, e.pads, pads);
  if (active) p.SetColor(255, 255, 0); else p.SetColor(128, 128, 0);
  DrawLinks(p, e.trans, trans);
  p.SetViewport(0, 0, scrWidth, scrHeight);
  if (active) p.SetColor(255, 255, 255); else p.SetColor(128, 128, 128);
}

void DrawMinimap(EditPainter& p) {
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

void DrawBlock(EditPainter& p, const TLevel& e) {
  const int z = zoomWidth;
  p.SetViewport(windowX, windowY, windowWidth, windowHeight);
  const int bx = windowX + (copyFromX1 - offsetX) * z, by = windowY + (copyFromY1 - offsetY) * z;
  if (copyMode == 2) {
    p.Outline(bx, by, z, z);
  } else if (copyWidth > 0 && copyHeight > 0) {
    // A block of no cells (both corners beyond the map) shows nothing.
    p.Outline(bx, by, copyPixWidth, copyPixHeight);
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

void DrawPointerAids(EditPainter& p, const TLevel& e) {
  const int z = zoomWidth;
  const bool inMap = mx >= windowX && mx < windowX + windowWidth && my >= windowY &&
                     my < windowY + windowHeight;
  bool cursorCase = false;
  if (showCursor != 0 && copyMode < 3 && inMap) {
    cursorCase = true;
    const int cx = ((mx - windowX) / z) * z, cy = ((my - windowY) / z) * z;
    if (z != 8 || (cx < 512 && cy < 512)) p.Outline(windowX + cx, windowY + cy, z, z);
  }
  if (!cursorCase && mx >= objPanelX && mx < objPanelX + 160 && my >= objPanelY &&
      my < objPanelY + 272) {
    const int col = (mx - objPanelX) / 16, row = (my - objPanelY) / 16;
    if (objectPanel[col][row] >= 0) p.Outline(objPanelX + 16 * col, objPanelY + 16 * row, 16, 16);
  }
  const char* hint = nullptr;
  if (setDest != 0) hint = currentObject == kObjTransporter ? "Set destination" : "Place bomb";
  else if ((currentObject == kObjTransporter && e.numTrans >= kLevelMaxLinks) ||
           (currentObject == kObjPad && e.numPads >= kLevelMaxLinks))
    hint = "Max reached";
  else if (copyMode == 1) hint = "Select first corner";
  else if (copyMode == 2) hint = "Select second corner";
  if (hint) p.MainText(hint, mx, my + 24, -1, -1);
}

void DrawEditScreen(EditPainter& p) {
  const bool active = dialogue && dialogue->active == 1;
  if (editLevel) {
    const TLevel& e = *editLevel;
    DrawMap(p, e, active);
    DrawAllLinks(p, e, active);
  }
  if (scrollDelay != 0) DrawMinimap(p);
  p.Palette(float(objPanelX), float(objPanelY));
  if (p.Clock() % 1000 < 500)
    p.Outline(objPanelX + currentObjPanX, objPanelY + currentObjPanY, 16, 16);
  if (editLevel && (copyMode == 2 || copyMode == 3)) DrawBlock(p, *editLevel);
  if (active && editLevel) DrawPointerAids(p, *editLevel);
  if (editDialogue) editDialogue->Draw();
  else if (errDialogue) errDialogue->Draw();
}

void DrawStatus(EditPainter& p) {
  const int y = scrHeight - 40;
  if (!levelSet) {
    p.MainText("No level set in memory", scrWidth / 2, y, 0, -1);
    return;
  }
  p.MainText("Set: " + levelSet->filename, 16, y, -1, -1);
  const int n = levelSet->numLevels;
  const std::string free = " (" + std::to_string(100 - n) + " free)";
  const std::string right =
      currentEditLevel >= 0 && newLevel == 0
          ? "Level: " + std::to_string(currentEditLevel + 1) + " of " + std::to_string(n) + free
          : "Levels: " + std::to_string(n) + free;
  p.MainText(right, scrWidth - 16, y, 1, -1);
}

}  // namespace

void SetEditPainter(EditPainter* p) { painter = p ? p : &screenPainter; }

int Render() {
  EditPainter& p = *painter;
  if (editorState != 0) DrawEditScreen(p);
  p.SetColor(255, 255, 255);
  p.RockText("LEVEL EDITOR", scrWidth / 2, 16, 0, -1);
  DrawStatus(p);
  p.SetColor(255, 255, 255);
  p.SetAlpha(1.0f);
  p.SetScale(1, 1);
  p.SetViewport(0, 0, scrWidth, scrHeight);
  return 0;
}

}  // namespace Editor
