// The cave in play: one for every game, the demo and play-tests.
#pragma once
#include <memory>

class TGameLevel {
 public:
};

extern std::shared_ptr<TGameLevel> level;
