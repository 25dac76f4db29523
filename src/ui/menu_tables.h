// The front-end menu tables: item texts, help lines, counts and widths of
// the four button menus, built once at start-up after the fonts are loaded.
#pragma once
#include <string>

enum MenuNumber : int { MENU_MAIN = 0, MENU_START = 1, MENU_EXTRAS = 2, MENU_PREFERENCES = 3 };

constexpr int kMenus = 4;
constexpr int kMenuMaxItems = 8;

// [menu][item - 1]; entries past a menu's last item are empty.
extern std::string menuTxt[kMenus][kMenuMaxItems];
extern std::string menuHelp[kMenus][kMenuMaxItems];
extern int menuItems[kMenus];  // items per menu
// The widest item text of each menu in the main font, made even.
extern int menuWidth[kMenus];

// Fills the menu tables; measures the items in the main font.
void BuildMenuTables();
