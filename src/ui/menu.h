// The front end's button menus: a centred column of equal buttons for one
// of the menu tables, the hovered button lit and its help line shown.
#pragma once
#include <memory>

class TMenu {
 public:
  int menu = 0;          // the menu table shown
  int x = 0, y = 0;      // top-left corner of the first button
  int width = 0;         // of every button
  int height = 0;        // of the whole column
  int buttonHeight = 0;  // of one button
  int spacing = 0;       // from the top of one button to the top of the next

  // A menu with margin pixels around each text and gap pixels between the
  // buttons; a negative x or y centres the column that way. Forgets all
  // pending input and waits for the mouse buttons to be up.
  static std::shared_ptr<TMenu> Create(int menu, int margin, int gap, int x, int y);
  // Draws the menu, on a backing panel when backdrop is not 0. Returns 0.
  int Draw(int backdrop);
  // The 1-based item under the pointer while the left button alone is down
  // (after waiting for its release), else 0.
  int Check();
};

// The open menu, or null.
extern std::shared_ptr<TMenu> menu;
// In the preferences, the settings dialogue open: 0 none (the preferences
// menu), 1 display, 2 audio, 3 controls, 4 control bindings.
extern int menuActive;
// Closes the open settings dialogue and shows the preferences menu again,
// pending input forgotten.
void BackToPreferences();
