// Pulsators: blind creatures that follow the wall on their left, one cell
// at a time, and kill the hero on contact. They are not in the map layers;
// leading one onto a cage turns it into a gem.
#pragma once
#include <memory>

#include "platform/object_list.h"

class TPulsator : public std::enable_shared_from_this<TPulsator> {
 public:
  int x = 0, y = 0;        // pixel position; cell x 64 at rest
  int mapX = 0, mapY = 0;  // the cell held, or the one being entered
  int xd = 0, yd = 0;      // pixels per tick of the current step
  int dir = 0;             // heading: 0 none, 1 up, 2 right, 3 down, 4 left
  int stepCount = 0;       // ticks left of the step; 0 at a decision point
  int frame = 0;           // position in the pulsator row of monsterAnims, from 1
  int frameDelay = 0;      // ticks to the next frame
  int frameTime = 0;       // ticks per frame
  float size = 0.0f;       // drawing and collision scale
  float sDir = 0.0f;       // size change per tick; 0 for frame animation

  // The live pulsators in creation order; null until the first Create.
  static std::unique_ptr<platform::ObjectList<TPulsator>> pulsatorList;

  // Makes a pulsator standing on cell (x, y). Returns 0.
  static int Create(int x, int y);
  // One tick of every pulsator: animation, stepping, caging, contact.
  static int Update();
  // 1 when a pulsator may step into cell (x, y), else 0.
  static int CheckMove(int x, int y);
  // Draws every pulsator relative to the cave pixel (ox, oy) shown at the
  // origin. Returns 0.
  static int Draw(int ox, int oy);
  // Removes every pulsator and zeroes the cave's pulsator count.
  static int DeleteAll();
  // The pulsators' marks on the map view, under the view's scale.
  static int AddToMap();
};
