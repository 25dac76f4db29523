/*
 * Holds the working copy of a level and the operations that change its cells. GetLevel fills the
 * copy, bounding stored data so the later loops and lookups can index without checking again.
 * Transporters and pads take two WriteTile calls: the first places the cell and sets setDest, the
 * second supplies the destination and adds the record. Link cells and their records must change
 * together, which is why overwriting removes a record first and bulk replacement refuses link
 * codes.
 */
#include "editor/painting.h"

#include <algorithm>

#include "editor/edit_screen.h"
#include "editor/editor_state.h"
#include "media/input_reading.h"

namespace Editor {

std::shared_ptr<TLevel> editLevel;
int setDest = 0;
int padX = 0, padY = 0;

namespace {

int Bounded(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

// A code that may stand in the editor's map: 0 to 168; anything else is
// taken as an empty cell.
int CellCode(int code) { return code >= 0 && code <= kMaxCellCode ? code : kObjEmpty; }

// Copies a stored level, bounded so that nothing later reads past the
// map or the record tables.
void CopyStored(const TLevel& from, TLevel& to) {
  // The sizes and counts are bounded before the loops below, which run up to the bounded values.
  to.width = Bounded(from.width, 0, kLevelMaxSize);
  to.height = Bounded(from.height, 0, kLevelMaxSize);
  to.timeLimit = from.timeLimit;
  to.version = from.version;
  to.difficulty = from.difficulty;
  to.doorDelay = from.doorDelay;
  to.gloopSpeed = from.gloopSpeed;
  to.monsterDelay = from.monsterDelay;
  to.numPads = Bounded(from.numPads, 0, kLevelMaxLinks);
  to.numTrans = Bounded(from.numTrans, 0, kLevelMaxLinks);
  for (int y = 0; y < to.height; ++y)
    for (int x = 0; x < to.width; ++x) to.map[x][y] = CellCode(from.map[x][y]);
  for (int i = 0; i < to.numTrans; ++i)
    for (int k = 0; k < 4; ++k) to.trans[i][k] = Bounded(from.trans[i][k], 0, kLevelMaxSize - 1);
  for (int i = 0; i < to.numPads; ++i)
    for (int k = 0; k < 4; ++k) to.pads[i][k] = Bounded(from.pads[i][k], 0, kLevelMaxSize - 1);
}

// The largest zoom at which width x height cells fit the map window.
int FittingZoom(int width, int height) {
  // Zooms are tried from the largest down, counting whole cells. In a 640 x 512 window a 20 x 12
  // level fails at zoom 8, which shows 10 x 8 cells, and fits at zoom 4, which shows 20 x 16.
  for (int zoom : {8, 4, 2}) {
    const int cell = zoom * 8;
    if (width <= windowWidth / cell && height <= windowHeight / cell) return zoom;
  }
  return 1;
}

bool IsLink(int code) { return code == kObjTransporter || code == kObjPad; }

// In a record, entries 0 and 1 are the link's own cell, and 2 and 3 its destination. The search
// goes by the own cell.
int FindRecord(const int (*rows)[4], int count, int x, int y) {
  for (int i = 0; i < count; ++i)
    if (rows[i][0] == x && rows[i][1] == y) return i;
  return -1;
}

}  // namespace

int GetLevel() {
  editLevel = std::make_shared<TLevel>();
  TLevel& e = *editLevel;
  // The level count, the vector's length and the slot itself are checked separately, since a slot
  // within the count may be absent or null. Failing any check gives a new level's defaults.
  const bool stored = newLevel == 0 && levelSet && currentEditLevel >= 0 &&
                      currentEditLevel < levelSet->numLevels &&
                      currentEditLevel < int(levelSet->levels.size()) &&
                      levelSet->levels[size_t(currentEditLevel)];
  if (stored) {
    CopyStored(*levelSet->levels[size_t(currentEditLevel)], e);
    saved = 1;
  } else {
    e.timeLimit = 300;
    e.doorDelay = 15;
    e.gloopSpeed = 1;
    e.monsterDelay = 50;
    saved = 0;
  }
  // The offsets are reset before the zoom is set, because SetZoomLevel also places the bars that
  // mirror them.
  offsetX = 0;
  offsetY = 0;
  SetZoomLevel(FittingZoom(e.width, e.height));
  return 0;
}

int RemovePad(int x, int y) {
  if (!editLevel || x < 0 || y < 0 || x >= kMapCells || y >= kMapCells) return 0;
  TLevel& e = *editLevel;
  // The code still in the map decides which table is searched, so this must run before the cell is
  // overwritten.
  const bool trans = e.map[x][y] == kObjTransporter;
  int (*rows)[4] = trans ? e.trans : e.pads;
  int& count = trans ? e.numTrans : e.numPads;
  const int i = FindRecord(rows, count, x, y);
  if (i < 0) return 0;
  // Later records move down one place, keeping their order: removing index 2 of 5 moves 3 to 2 and
  // 4 to 3, leaving 4.
  for (int j = i; j + 1 < count; ++j)
    for (int k = 0; k < 4; ++k) rows[j][k] = rows[j + 1][k];
  --count;
  return 0;
}

int WriteTile(int obj, int x, int y, int batch) {
  if (!editLevel || x < 0 || y < 0 || x >= kMapCells || y >= kMapCells) return 0;
  TLevel& e = *editLevel;
  // This call is the second half of placing a link: x and y are the destination, and the map cell
  // there is left as it is.
  if (setDest == 1) {
    int (*rows)[4] = obj == kObjTransporter ? e.trans : e.pads;
    int& count = obj == kObjTransporter ? e.numTrans : e.numPads;
    if (count < kLevelMaxLinks) {
      rows[count][0] = padX;
      rows[count][1] = padY;
      rows[count][2] = x;
      rows[count][3] = y;
      ++count;
    }
    setDest = 0;
    MouseRelease();
    return 0;
  }
  if (IsLink(obj)) {
    const int count = obj == kObjTransporter ? e.numTrans : e.numPads;
    // A full table still accepts a link placed over one of its own kind, as removing the old
    // record frees a place: 64 drops to 63, and the destination brings it back to 64.
    if (count < kLevelMaxLinks || e.map[x][y] == obj) {
      if (IsLink(e.map[x][y])) RemovePad(x, y);
      e.map[x][y] = obj;
      padX = x;
      padY = y;
      // A batch write leaves setDest alone; otherwise the next cell of the block would be taken as
      // this link's destination.
      if (batch != 1) setDest = 1;
      saved = 0;
    }
    if (batch != 1) MouseRelease();
    return 0;
  }
  if (IsLink(e.map[x][y])) RemovePad(x, y);
  e.map[x][y] = CellCode(obj);
  saved = 0;
  return 0;
}

int ReplaceTiles(int obj, int x, int y) {
  if (editLevel && x >= 0 && y >= 0 && x < kMapCells && y < kMapCells) {
    TLevel& e = *editLevel;
    // The old code is copied first because the loop overwrites the clicked cell too.
    const int old = e.map[x][y];
    // Links are refused on both sides because each needs its own record, and the hero's code is
    // not spread over many cells.
    if (!IsLink(old) && !IsLink(obj) && obj != kObjHero && obj != old) {
      for (auto& column : e.map)
        for (int& cell : column)
          if (cell == old) cell = obj;
      saved = 0;
    }
  }
  MouseRelease();
  return 0;
}

int GetTransDetails(int x, int y, int& destX, int& destY) {
  if (!editLevel) return -1;
  const int i = FindRecord(editLevel->trans, editLevel->numTrans, x, y);
  if (i >= 0) {
    destX = editLevel->trans[i][2];
    destY = editLevel->trans[i][3];
  }
  return i;
}

int GetPadDetails(int x, int y, int& targetX, int& targetY) {
  if (!editLevel) return -1;
  const int i = FindRecord(editLevel->pads, editLevel->numPads, x, y);
  if (i >= 0) {
    targetX = editLevel->pads[i][2];
    targetY = editLevel->pads[i][3];
  }
  return i;
}

}  // namespace Editor
