/*
 * Gives the cave's drawing methods empty bodies that return 0.
 */
#include "cave/game_level.h"

int TGameLevel::Draw(int camX, int camY, int withHero) { return 0; }
int TGameLevel::DrawTile(int x, int y, int cx, int cy) { return 0; }
int TGameLevel::DrawMap() { return 0; }
