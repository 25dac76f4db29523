#include "ui/ui_fixture.h"

#include <cstdio>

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

std::vector<std::string> Recorder::From(const std::string& first, size_t count) const {
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].rfind(first, 0) == 0) {
      return std::vector<std::string>(calls.begin() + long(i),
                                      calls.begin() + long(std::min(calls.size(), i + count)));
    }
  }
  return {};
}

std::string Recorder::ColourAt(const std::string& call) const {
  std::string colour;
  for (const std::string& c : calls) {
    if (c.rfind("color ", 0) == 0) colour = c.substr(6);
    if (c.rfind(call, 0) == 0) return colour;
  }
  return "(not drawn)";
}

bool Recorder::Has(const std::string& call) const { return IndexOf(call) != std::string::npos; }

size_t Recorder::IndexOf(const std::string& call) const {
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i] == call) return i;
  }
  return std::string::npos;
}

std::string Recorder::Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string Recorder::Join(std::initializer_list<int> v) {
  std::string s;
  for (int n : v) {
    if (!s.empty()) s += ',';
    s += std::to_string(n);
  }
  return s;
}

int TextWidth(const std::string& text) {
  int w = 0;
  for (char c : text) w += c == 'W' ? 20 : 10;
  return w;
}

void UiTest::SetUp() {
  for (int i = 0; i < kSmallGlyphs; ++i) fontWidthSmall[i] = 10;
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
  SetInputSource(&in);
  SetGuiPainter(&rec);
}

void UiTest::TearDown() {
  dialogue.reset();
  dialogueBox.reset();
  inputBox.reset();
  menu.reset();
  SetInputSource(nullptr);
  SetGuiPainter(nullptr);
}

void UiTest::Press(int x, int y, int buttons) {
  in.mouseX = x;
  in.mouseY = y;
  in.mouseHeld.clear();
  if (buttons & 1) in.mouseHeld.insert(1);
  if (buttons & 2) in.mouseHeld.insert(2);
  GetMouse();
}

void UiTest::Hover(int x, int y) { Press(x, y, 0); }

void UiTest::Release() {
  in.mouseHeld.clear();
  GetMouse();
}

}  // namespace uitest
