/*
 * Gives the menu and dialogue tests the same start and drives the dialogues with scripted input.
 * SetUp sets the shared globals, closes whatever was open, builds the menu tables and then
 * installs the test's own input source and painter. Press and Release change the scripted mouse
 * and read it at once, so a checker run afterwards sees the new state.
 */
#include "ui/ui_fixture.h"

#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/settings.h"
#include "media/controls.h"
#include "media/media_loader.h"
#include "ui/controls_dialogue.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/input_box.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"

namespace uitest {

int TextWidth(const std::string& text) {
  int w = 0;
  for (char c : text) w += c == 'W' ? 20 : 10;
  return w;
}

void UiTest::SetUp() {
  in.joyPresent = true;
  for (int i = 0; i < kSmallGlyphs; ++i) fontWidthSmall[i] = 10;
  // Widths are indexed from the space, code 32, so 'W' (87) is entry 55.
  fontWidthSmall['W' - 32] = 20;
  scrWidth = 1024;
  scrHeight = 768;
  InitControls();
  joypadsConnected = 0;
  currentController = 0;
  inputDeviceNames[0] = "Keyboard";
  inputDeviceNames[1] = "Mouse";
  inputDeviceNames[2] = "Gamepad / Joystick";
  autoPlayModes[0] = "Disabled";
  autoPlayModes[1] = "Start automatically";
  autoPlayModes[2] = "Start manually";
  for (int& v : tempVars) v = 0;
  mx = my = mb = 0;
  dialogue.reset();
  dialogueBox.reset();
  inputBox.reset();
  menu.reset();
  menuActive = 0;
  waitController = waitAction = -1;
  gameState = 8;
  BuildMenuTables();
  images_ = std::make_unique<bvtest::StandInImages>(
      std::initializer_list<bvtest::StandInImages::StandIn>{
          {&imgGUIButtons, "buttons", 24, 24, 16}},
      rec);
  SetInputSource(&in);
  SetGuiPainter(&rec);
}

void UiTest::TearDown() {
  dialogue.reset();
  dialogueBox.reset();
  inputBox.reset();
  menu.reset();
  // The source and painter are members of the test, so the pointers to them must go before it is
  // destroyed.
  SetInputSource(nullptr);
  SetGuiPainter(nullptr);
  images_.reset();
}

void UiTest::Press(int x, int y, int buttons) {
  in.Point(x, y, buttons);
  GetMouse();
}

void UiTest::Hover(int x, int y) { Press(x, y, 0); }

void UiTest::Release() {
  in.mouseHeld.clear();
  GetMouse();
}

}  // namespace uitest
