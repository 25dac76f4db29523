// Gloop: fills cells and spreads into free neighbours. Placed gloop is
// deadly at once; spread gloop waits, fades in, then turns deadly and
// spreads in its turn.
#pragma once
#include <memory>

#include "platform/object_list.h"

class TGloop {
 public:
  static constexpr int kGrid = 64;  // the grid covers the largest cave

  int x = 0, y = 0;        // pixel position of the cell
  int mapX = 0, mapY = 0;  // the cell
  int pDelay = 0;          // ticks left before it shows (writes 21); 0 once shown
  int fade = 0;            // ticks left of the fade-in; 0 when grown
  int deadly = 0;          // 1 once it kills a hero in its cell

  // Every gloop cell in creation order; null until the first Create.
  static std::unique_ptr<platform::ObjectList<TGloop>> gloopList;
  // The gloop of each cell, [x][y], or null.
  static std::shared_ptr<TGloop> map[kGrid][kGrid];

  // Registers gloop at cell (cx, cy): placed 1 from the level (deadly at
  // once), 0 spread (waits, then fades in). Returns 0.
  static int Create(int cx, int cy, int placed);
  // One tick of every gloop: wait, fade-in, spreading, monster kills.
  static int Update();
  // 1 when gloop may be in cell (cx, cy); self 1 when a gloop checks its
  // own cell.
  static int CheckMove(int cx, int cy, int self);
  // Draws the gloop of cell (mapX, mapY), which must be registered,
  // centred at (px, py) relative to the origin. Returns 0.
  static int Draw(int mapX, int mapY, int px, int py);
  // The code the quarter choice of Draw sees at a cell: 21 for gloop.
  static int ReadMap(int x, int y);
  // Destroys the gloop of cell (cx, cy), if any, with the waiting gloop of
  // its four neighbours. The flag has no effect. Returns 0.
  static int Kill(int cx, int cy, int flag);
  // Removes all gloop. Returns 0.
  static int DeleteAll();
};
