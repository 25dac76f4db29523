// Gems: one object per gem lying in the cave, holding its colour and its
// shimmer, with a type-wide list and a grid that finds the gem of a cell.
#pragma once
#include <memory>

#include "levels/level_set.h"
#include "platform/object_list.h"

class TGem {
 public:
  int mapX = 0, mapY = 0;
  int x = 0, y = 0;     // pixel position, the cell x 64
  int colour = 0;       // 0 to 5
  int animDelay = 0;    // ticks to the next shimmer; 0 while it plays
  int frame = 0;        // shimmer frame, 0 to 20

  static std::unique_ptr<platform::ObjectList<TGem>> gemList;
  static std::shared_ptr<TGem> map[kLevelMaxSize][kLevelMaxSize];  // [x][y]
  static int nextColour;

  static int Create(int mapX, int mapY);
  static int update();
  static int Draw(int mapX, int mapY, int sx, int sy);
  static int Kill(int mapX, int mapY);
  static int DeleteAll();
};
