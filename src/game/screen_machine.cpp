#include "game/screen_machine.h"

int fromPreviousScr = -1;

void UpdateCoverFade() {}
void UpdateTextFade() {}
void UpdateGameScreens() {}
