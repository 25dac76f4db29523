// The front end between games: the title screen, the four button menus, the
// Hall of Fame, the credits, the dialogues and the level editor, driven one
// logic tick at a time by gameState while the demo plays behind the menus.
#pragma once

constexpr int kMenuIdleTicks = 6000;  // an idle main menu gives way to the title

extern int option;        // item chosen this tick (1-based, 0 none); in the level
                          // selection the chosen level until the cover is complete
extern int menuInactive;  // ticks before an idle main menu returns to the title

// The level editor plugs in here once it exists; until then every entry is
// null and "Level Editor" does nothing.
struct EditorHook {
  void (*Main)() = nullptr;    // one tick of the editor; starts it when not running
  void (*Render)() = nullptr;  // its screen, over its dialogue
  int (*Active)() = nullptr;   // 1 while the editor runs
};
extern EditorHook editorHook;

// One tick of the front end, after GetMouse.
void UpdateFrontEnd();
// Installs what the menus and dialogues call back into the game for.
void InstallFrontEndHooks();
