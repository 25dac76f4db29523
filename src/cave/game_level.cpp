/*
 * Holds the one shared cave pointer, null until something assigns it.
 */
#include "cave/game_level.h"

std::shared_ptr<TGameLevel> level;
