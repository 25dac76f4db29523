// The hero, Dobb.
#pragma once
#include <memory>

class TPlayer {
 public:
  int x = 0, y = 0;  // pixel position
};

extern std::shared_ptr<TPlayer> player;
