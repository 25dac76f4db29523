/*
 * Unpacks one flat list of strings into the texts, help lines, item counts and widths of the
 * menus. BuildMenuTables must run before a TMenu is created: until then the counts and widths are
 * 0 and a menu would have no buttons. A single index walks the list through all the menus, so the
 * order of the list decides which menu number gets which items.
 */
#include "ui/menu_tables.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "media/fonts.h"

std::string menuTxt[kMenus][kMenuMaxItems];
std::string menuHelp[kMenus][kMenuMaxItems];
int menuItems[kMenus];
int menuWidth[kMenus];

namespace {

// The number of menus, the most items a menu holds, then per menu its item
// texts each followed by its help line, and "*" to end the menu.
const char* const kMenuData[] = {
    "4", "8",
    "Start Game", "Start new game and profile management",
    "Display High Scores", "Show high scores for current level set",
    "Preferences", "Change display, control and other settings",
    "Extras", "Load levels, access to level editor and more",
    "Exit to Desktop", "Quit Brimvale and return to the desktop",
    "*",
    "Start", "Play a normal game",
    "Play Tutorial", "Have a practice run",
    "Profile Management", "Manage player profiles",
    "Back to Main Menu", "Return to the previous menu",
    "*",
    "Load Levels", "Load a different level set",
    "Level Editor", "Create new or edit existing levels",
    "Watch Demo", "See how it's done!",
    "Credits", "The people behind the game",
    "Back to Main Menu", "Return to the previous menu",
    "*",
    "Display", "Change screen settings",
    "Audio", "Change sound and music volumes",
    "Controls", "Change preferred controller settings",
    "Back to Main Menu", "Return to the previous menu",
    "*",
};

}  // namespace

void BuildMenuTables() {
  size_t next = 2;  // past the two sizes, which the tables are made for
  auto nextText = [&]() -> std::string {
    // Past the end this answers "*", which leaves the remaining menus empty instead of reading
    // beyond the list.
    return next < std::size(kMenuData) ? kMenuData[next++] : "*";
  };
  for (int m = 0; m < kMenus; ++m) {
    int width = 0, count = 0;
    // Clears what an earlier run may have left in slots that are not filled this time.
    for (int i = 0; i < kMenuMaxItems; ++i) menuTxt[m][i] = menuHelp[m][i] = "";
    for (;;) {
      const std::string text = nextText();
      if (text == "*") break;
      // Read even for an item that will not fit, or the next text taken would be this help line.
      const std::string help = nextText();
      if (count < kMenuMaxItems) {
        menuTxt[m][count] = text;
        menuHelp[m][count] = help;
        ++count;
      }
      width = std::max(width, GetMainFontWidth(text));
    }
    // An even width halves exactly when the button text is centred: 151 becomes 152.
    if (width % 2 != 0) ++width;
    menuWidth[m] = width;
    menuItems[m] = count;
  }
}
