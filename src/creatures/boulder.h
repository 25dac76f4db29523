// Boulders and eggs: the cave's loose objects. They fall, roll off rounded
// tops, are pushed by the hero, crush the hero when a fall ends on him and
// monsters they overlap; an egg hatches where its fall ends.
#pragma once
#include <memory>

#include "levels/level_set.h"
#include "platform/object_list.h"

class TBoulder {
 public:
  int mapX = 0, mapY = 0;  // the cell; during a move the cell entered
  int x = 0, y = 0;        // pixel position
  int obj = 0;             // 3 boulder, 4 egg
  float angle = 0;         // drawing rotation in degrees, [0, 360)
  int falling = 0;
  int stepCount = 0;       // ticks left in the move
  int xDir = 0;            // units of 2 px per tick: +-4 rolling, +-1 pushed
  int yDir = 0;            // 4 while falling

  static std::unique_ptr<platform::ObjectList<TBoulder>> rockList;
  static std::shared_ptr<TBoulder> map[kLevelMaxSize][kLevelMaxSize];  // [x][y]

  static int Create(int obj, int mapX, int mapY);
  static int Update();
  static int Push(int mapX, int mapY, int dir);
  // hatch 0: an egg destroyed counts as a killed monster.
  static int Kill(int mapX, int mapY, int hatch);
  static int DeleteAll();
  static int Draw(int viewX, int viewY);
  static int AddToMap();
};
