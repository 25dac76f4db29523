// The display settings: display mode, full screen, the heads-up display's
// opacity, dust clouds, vertical sync and the game's own pointer. The live
// settings change at once; the mode and full-screen choices wait for
// "Apply", which reopens the screen. "Cancel" restores what was changed.
#pragma once
#include <string>

// The mode text of a mode: "1280x800x32 - 60hz", without the rate part when
// the rate is 0.
std::string DisplayModeText(int width, int height, int depth, int hertz);

// Opens the dialogue with the current settings and holds the values Cancel
// restores (tempVars 1 to 7).
void CreateDisplayDialogue();
// Once per tick while menuActive is 1; closing reopens the preferences menu.
void CheckDisplayDialogue();
