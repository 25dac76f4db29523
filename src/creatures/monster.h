// Monsters: hatched from eggs, they chase the hero one cell at a time and,
// in caves with a monster delay, hug walls for a while when blocked.
#pragma once
#include <memory>

#include "platform/object_list.h"

class TMonster : public std::enable_shared_from_this<TMonster> {
 public:
  int x = 0, y = 0;        // pixel position; cell x 64 at rest
  int mapX = 0, mapY = 0;  // the cell held; during a step the one entered
  int xd = 0, yd = 0;      // pixels per tick: -1, 0 or 1
  int stepCount = 0;       // ticks left in the step; 0 at a decision point
  int anim = 0;            // row of monsterAnims: 0 rest, 1 left, 2 right, 3 up, 4 down
  int frame = 0;           // position in the row, from 1
  int frameDelay = 0;      // ticks to the next frame
  int frameTime = 0;       // ticks per frame
  int state = 0;           // 0 hatching, 1 waking, 2 chasing, 3 wall hugging
  int mDelay = 0;          // countdown of the state
  int dir = 0;             // heading: 0 none, 1 up, 2 right, 3 down, 4 left

  enum State { kHatching = 0, kWaking = 1, kChasing = 2, kWallHugging = 3 };

  // The live monsters in creation order; null until the first Create.
  static std::unique_ptr<platform::ObjectList<TMonster>> monsterList;

  // Replaces the egg at cell (x, y) by a hatching monster. Returns 0.
  static int Create(int x, int y);
  // One tick of every monster: state, stepping, animation, contact, doors.
  static int Update();
  // 1 when a monster may enter cell (x, y), else 0.
  static int CheckMove(int x, int y);
  // Draws every monster that has hatched, relative to the cave pixel
  // (ox, oy) shown at the origin. Returns 0.
  static int Draw(int ox, int oy);
  // 1 when the hero's cell is reachable along a straight or L-shaped path
  // of cells a monster may enter, else 0.
  int LineOfSight() const;
  // Kills every monster whose body overlaps the tile picture of `code`
  // placed at pixel (px, py). Returns 0.
  static int Check(int code, int px, int py);
  // Removes this monster, restores its cell and pays out. Returns 0.
  int Kill();
  // Removes every monster and zeroes the cave's monster count.
  static int DeleteAll();
  // The monsters' icons on the map view, under the view's scale.
  static int AddToMap();
};
