// Panels, outlines and the game's own pointer.
#pragma once

void HidePointer();
void ShowPointer();
