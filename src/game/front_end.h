// The front end between games: the title screen, the four button menus, the
// Hall of Fame, the credits, the dialogues and the level editor, driven one
// logic tick at a time by gameState while the demo plays behind the menus.
#pragma once

// Front-end states (values of gameState while mainMenus is 1).
constexpr int GS_MAIN_MENU = 3;
constexpr int GS_START_MENU = 4;
constexpr int GS_PROFILES = 5;
constexpr int GS_LOAD_SET = 6;
constexpr int GS_HALL_OF_FAME = 7;
constexpr int GS_PREFERENCES = 8;
constexpr int GS_CREDITS = 9;
constexpr int GS_TITLE = 11;
constexpr int GS_EXTRAS = 12;
constexpr int GS_LEVEL_SELECT = 13;
constexpr int GS_EDITOR = 14;
constexpr int GS_TUTORIAL_START = 16;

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
