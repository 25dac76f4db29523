#include "game/decorations.h"

void DrawFrontEndBackdrop() {}
void DrawFrontEndDecoration() {}
void DrawOverDialogue() {}
