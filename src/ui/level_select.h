// The level selection: the levels of the current set as a grid of numbers,
// those the profile may start on as buttons, with "Start on 1" and "Back";
// or a message box when there is no set, no profile or no level.
#pragma once

// Opens the grid as the dialogue, or the message box that says why a game
// cannot start.
void CreateLevelSelectDialogue();
// Once per tick: the chosen starting level (1-based), or 0. Going back
// reopens the start menu (GS_START_MENU), lifts the screen cover, lets the
// cave behind the menus run again and plays the menu tune.
int CheckLevelSelectScreen();
