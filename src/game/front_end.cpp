#include "game/front_end.h"

int option = 0;
int menuInactive = 0;
EditorHook editorHook;

void UpdateFrontEnd() {}
void InstallFrontEndHooks() {}
