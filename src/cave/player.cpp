/*
 * Defines the hero pointer, null until assigned, and his idle transport state.
 */
#include "cave/player.h"

std::shared_ptr<TPlayer> player;
int teleport = 0;
int teleCount = 0;
float teleXdir = 0, teleYdir = 0;
int mDir = 0;
int showHUD = 1;
