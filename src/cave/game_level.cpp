// TEMPORARY stand-in until the cave module lands.
#include "cave/game_level.h"

std::shared_ptr<TGameLevel> level;
