/*
 * Rearranges the edit level's cells together with the transporter and pad records that point at
 * them. The four shifts are one rotation with different offsets, and trimming repeats them until
 * column 0 and row 0 hold something. A block move lifts the whole block into a buffer, drops it at
 * the target and then corrects link destinations, using corners and sizes that must be set
 * beforehand.
 */
#include "editor/block_moves.h"

#include "editor/edit_screen.h"
#include "editor/editor_state.h"
#include "editor/painting.h"

namespace Editor {

namespace {

constexpr int kCells = kLevelMaxSize;

// The second remainder handles negative values: with 64 cells, -1 gives 63 and 64 gives 0.
int Wrap(int v) { return ((v % kCells) + kCells) % kCells; }

// Moves both cells of every record by (dx, dy) with wrap-around.
void ShiftRecords(int dx, int dy) {
  TLevel& e = *editLevel;
  auto move = [&](int (*rows)[4], int count) {
    for (int i = 0; i < count; ++i) {
      rows[i][0] = Wrap(rows[i][0] + dx);
      rows[i][1] = Wrap(rows[i][1] + dy);
      rows[i][2] = Wrap(rows[i][2] + dx);
      rows[i][3] = Wrap(rows[i][3] + dy);
    }
  };
  move(e.trans, e.numTrans);
  move(e.pads, e.numPads);
}

// Rotates the map so that cell (x, y) takes the old cell (x + dx, y + dy).
void Rotate(int dx, int dy) {
  if (!editLevel) return;
  TLevel& e = *editLevel;
  // The copy is needed because cells are overwritten while others still have to be read from their
  // old places.
  static int old[kCells][kCells];
  for (int x = 0; x < kCells; ++x)
    for (int y = 0; y < kCells; ++y) old[x][y] = e.map[x][y];
  for (int x = 0; x < kCells; ++x)
    for (int y = 0; y < kCells; ++y) e.map[x][y] = old[Wrap(x + dx)][Wrap(y + dy)];
  // The opposite sign is right here: ShiftLeft passes dx 1, so the content of column 5 lands in
  // column 4 and its record has to go from 5 to 4.
  ShiftRecords(-dx, -dy);
  saved = 0;
}

bool ColumnEmpty(int x) {
  for (int y = 0; y < kCells; ++y)
    if (editLevel->map[x][y] != kObjEmpty) return false;
  return true;
}

bool RowEmpty(int y) {
  for (int x = 0; x < kCells; ++x)
    if (editLevel->map[x][y] != kObjEmpty) return false;
  return true;
}

bool InSource(int x, int y) {
  return x >= copyFromX1 && x <= copyFromX2 && y >= copyFromY1 && y <= copyFromY2;
}

}  // namespace

void CancelBlockMove() {
  copyMode = 0;
  copyWidth = copyHeight = 0;
  copyPixWidth = copyPixHeight = 0;
}

int MoveTiles() {
  if (!editLevel || copyWidth <= 0 || copyHeight <= 0) {
    CancelBlockMove();
    return 0;
  }
  TLevel& e = *editLevel;
  const int dX = copyToX - copyFromX1, dY = copyToY - copyFromY1;

  // Each lifted link keeps its record beside its cell, so that a link cell
  // stored without a record drops as a plain cell and no record is made up.
  struct Lifted {
    bool has = false;
    int row[4] = {};
  };
  // Static, so it keeps old contents between calls; has is therefore cleared for each cell below.
  static Lifted lifted[kCells][kCells];

  // The whole block is lifted before anything is dropped, so source and target may overlap. Each
  // link is looked up before its cell is emptied, and source cells beyond the map count as empty.
  for (int r = 0; r < copyHeight; ++r) {
    for (int c = 0; c < copyWidth; ++c) {
      const int x = copyFromX1 + c, y = copyFromY1 + r;
      Lifted& l = lifted[c][r];
      l.has = false;
      copyBuffer[c][r] = kObjEmpty;
      if (x < 0 || y < 0 || x >= kCells || y >= kCells) continue;
      const int code = e.map[x][y];
      copyBuffer[c][r] = code;
      int dx = 0, dy = 0;
      if (code == kObjTransporter && GetTransDetails(x, y, dx, dy) >= 0) l.has = true;
      if (code == kObjPad && GetPadDetails(x, y, dx, dy) >= 0) l.has = true;
      if (l.has) {
        l.row[0] = x;
        l.row[1] = y;
        l.row[2] = dx;
        l.row[3] = dy;
      }
      WriteTile(kObjEmpty, x, y, 1);
    }
  }

  for (int r = 0; r < copyHeight; ++r) {
    for (int c = 0; c < copyWidth; ++c) {
      const int code = copyBuffer[c][r];
      const int x = copyToX + c, y = copyToY + r;
      if (x < 0 || y < 0 || x >= kCells || y >= kCells) continue;
      WriteTile(code, x, y, 1);
      const Lifted& l = lifted[c][r];
      // The record is added only if the cell really took the code, and dropped when the table is
      // full.
      if (!l.has || e.map[x][y] != code) continue;
      int (*rows)[4] = code == kObjTransporter ? e.trans : e.pads;
      int& count = code == kObjTransporter ? e.numTrans : e.numPads;
      if (count >= kLevelMaxLinks) continue;
      rows[count][0] = l.row[0] + dX;
      rows[count][1] = l.row[1] + dY;
      rows[count][2] = l.row[2];
      rows[count][3] = l.row[3];
      ++count;
    }
  }

  // Runs after the moved records are back in the tables, so links inside the block are corrected
  // too. Moving (10, 10) to (20, 10) gives dX 10, and a destination of (11, 11) becomes (21, 11).
  auto reaim = [&](int (*rows)[4], int count) {
    for (int i = 0; i < count; ++i) {
      if (InSource(rows[i][2], rows[i][3])) {
        rows[i][2] += dX;
        rows[i][3] += dY;
      }
    }
  };
  reaim(e.trans, e.numTrans);
  reaim(e.pads, e.numPads);

  CancelBlockMove();
  return 0;
}

int ShiftUp() {
  Rotate(0, 1);
  return 0;
}

int ShiftDown() {
  Rotate(0, -1);
  return 0;
}

int ShiftLeft() {
  Rotate(1, 0);
  return 0;
}

int ShiftRight() {
  Rotate(-1, 0);
  return 0;
}

int ShiftLevel() {
  if (!editLevel) return 0;
  int n = 0, m = 0;
  // The bound ends the loop on an empty map, which has then gone full circle.
  while (n < kCells && ColumnEmpty(0)) {
    ShiftLeft();
    ++n;
  }
  while (m < kCells && RowEmpty(0)) {
    ShiftUp();
    ++m;
  }
  // The view moves back with the content but not below 0: offset 10 becomes 7 after three shifts
  // and 0 after twelve.
  offsetX = offsetX - n < 0 ? 0 : offsetX - n;
  offsetY = offsetY - m < 0 ? 0 : offsetY - m;
  UpdateScrollBars();
  return 0;
}

int GetDimensions() {
  if (!editLevel) return 0;
  ShiftLevel();
  TLevel& e = *editLevel;
  int lastColumn = 0, lastRow = 0;
  // Index 0 is the default and needs no scan. A last used column of 19 gives width 20, and an
  // empty map measures 1 by 1.
  for (int x = kCells - 1; x >= 1 && lastColumn == 0; --x)
    if (!ColumnEmpty(x)) lastColumn = x;
  for (int y = kCells - 1; y >= 1 && lastRow == 0; --y)
    if (!RowEmpty(y)) lastRow = y;
  e.width = lastColumn + 1;
  e.height = lastRow + 1;
  return 0;
}

}  // namespace Editor
