/*
 * Builds, draws and tests a column of equal buttons taken from the menu tables. Create works out
 * the geometry once from the table's width and the screen size, so a menu must be made again after
 * either changes. Draw and Check derive the same rectangles from it, which keeps the lit button
 * the one that a press answers.
 */
#include "ui/menu.h"

#include "core/settings.h"
#include "media/input_reading.h"
#include "ui/dialogue.h"
#include "ui/gui_painter.h"
#include "ui/menu_tables.h"

std::shared_ptr<TMenu> menu;
int menuActive = 0;

void BackToPreferences() {
  dialogue.reset();
  menuActive = 0;
  menu = TMenu::Create(MENU_PREFERENCES, 8, 8, -1, -1);
  FlushAll();
}

namespace {

constexpr int kFontHeight = 24;

// A menu number outside the tables has no items, so the loops in Draw and Check never index the
// tables with it.
int Items(int m) { return m >= 0 && m < kMenus ? menuItems[m] : 0; }

}  // namespace

std::shared_ptr<TMenu> TMenu::Create(int m, int margin, int gap, int px, int py) {
  auto created = std::make_shared<TMenu>();
  created->menu = m;
  created->buttonHeight = 2 * margin + kFontHeight;
  created->spacing = created->buttonHeight + gap;
  // Leaves two margins on either side of the widest text.
  created->width = (m >= 0 && m < kMenus ? menuWidth[m] : 0) + 4 * margin;
  // There is one gap fewer than there are buttons: four items with margin 8 and gap 8 take 4 * 48
  // - 8 = 184.
  created->height = Items(m) * (gap + kFontHeight + 2 * margin) - gap;
  created->x = px < 0 ? (scrWidth - created->width) / 2 : px;
  created->y = py < 0 ? (scrHeight - created->height) / 2 : py;
  FlushAll();
  return created;
}

int TMenu::Draw(int backdrop) {
  Painter& gui = Gui();
  if (backdrop != 0) {
    gui.SetColor(255, 128, 128);
    gui.SetAlpha(0.8f);
    gui.Border(x - 16, y - 16, width + 32, height + 32, 1, 1);
  }
  int hovered = -1;
  for (int i = 0; i < Items(menu); ++i) {
    const int top = y + i * spacing;
    const bool over = mx >= x && mx < x + width && my >= top && my < top + buttonHeight;
    if (over) {
      hovered = i;
      gui.SetColor(50, 200, 100);
    } else {
      gui.SetColor(100, 100, 150);
    }
    gui.SetAlpha(1.0f);
    gui.Border(x, top, width, buttonHeight, 2, 1);
    gui.SetColor(255, 255, 255);
    gui.SetAlpha(1.0f);
    gui.Text(kFontMain, menuTxt[menu][i], x + width / 2, top + buttonHeight / 2, 0, 0);
  }
  if (hovered >= 0) {
    gui.SetColor(255, 255, 255);
    gui.Text(kFontMain, menuHelp[menu][hovered], 16, scrHeight - 40, -1, -1);
  }
  return 0;
}

int TMenu::Check() {
  for (int i = 0; i < Items(menu); ++i) {
    const int top = y + i * spacing;
    if (mx >= x && mx < x + width && my >= top && my < top + buttonHeight && mb == 1) {
      // Waits for the release, or the same press could be taken by whatever opens next.
      MouseRelease();
      return i + 1;
    }
  }
  return 0;
}
