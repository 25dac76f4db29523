// TEMPORARY stand-in until the cave module lands.
#include "cave/player.h"

std::shared_ptr<TPlayer> player;
