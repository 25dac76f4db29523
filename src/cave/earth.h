// Earth cells: each earth cell is drawn as four 32 x 32 quarters of the
// earth sheet, chosen from the solidity of its neighbours, kept in one
// record per cell and recomputed only when a cell nearby is cleared.
#pragma once
#include <memory>

#include "levels/level_set.h"

class TEarth {
 public:
  int x = 0;  // the cell
  int y = 0;
  int area[3][3] = {};   // [dx + 1][dy + 1]: 1 solid, 0 open
  int tiles[2][2] = {};  // [column][row]: earth-sheet frame of each quarter

  // One record per cell of the cave, null elsewhere; [x][y].
  static std::shared_ptr<TEarth> earth[kLevelMaxSize][kLevelMaxSize];

  // Builds the records for every cell of the cave in `level`.
  static void Init();
  // Removes the record of cell (x, y), if any, and updates those around it.
  // Cells outside the map are ignored.
  static void Clear(int x, int y);

  void GetArea();
  void Update();
  // Draws the four quarters around the screen point (x, y).
  void Draw(int x, int y);
};
