#include "game/game_screens.h"

void DrawGameBorder() {}
void DrawLoadingMessage(int present) {}
void DrawIntroScreen() {}
void DrawBonusScreen() {}
void DrawMap() {}
void DrawDeathScreen() {}
void ShowPosition() {}
