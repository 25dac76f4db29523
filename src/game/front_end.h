// The front end between games: the title screen, the four button menus, the
// Hall of Fame, the credits, the dialogues and the level editor, driven one
// logic tick at a time by gameState while the demo plays behind the menus.
#pragma once

constexpr int kMenuIdleTicks = 6000;  // an idle main menu gives way to the title

extern int option;        // item chosen this tick (1-based, 0 none); in the level
                          // selection the chosen level until the cover is complete
extern int menuInactive;  // ticks before an idle main menu returns to the title

// One tick of the front end, after GetMouse.
void UpdateFrontEnd();
