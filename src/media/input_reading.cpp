#include "media/input_reading.h"

#include <cmath>
#include <cstdlib>

#include "core/game_state.h"
#include "media/controls.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "core/settings.h"

int mx = 0, my = 0, mb = 0;
int lastMx = 0, lastMy = 0;

namespace {

class PlatformInput final : public InputSource {
 public:
  int KeyHit(int key) override { return platform::KeyHit(key); }
  bool KeyDown(int key) override { return platform::KeyDown(key); }
  int MouseHit(int button) override { return platform::MouseHit(button); }
  bool MouseDown(int button) override { return platform::MouseDown(button); }
  int MouseX() override { return platform::MouseX(); }
  int MouseY() override { return platform::MouseY(); }
  int JoyHit(int button) override { return platform::JoyHit(button); }
  bool JoyDown(int button) override { return platform::JoyDown(button); }
  float JoyAxis(int axis) override { return platform::JoyAxisValue(axis); }
  bool JoyPresent() override { return platform::JoyCount() > 0; }
  void FlushKeys() override { platform::FlushKeys(); }
  void FlushMouse() override { platform::FlushMouse(); }
  int GetChar() override { return platform::GetChar(); }
  void MoveMouse(int x, int y) override { platform::MoveMouse(x, y); }
  bool PollQuit() override {
    platform::PollSystem();
    return platform::AppTerminate() || platform::TerminationSignalled();
  }
  bool InBackground() override { return platform::AppSuspended(); }
};

PlatformInput platformInput;
InputSource* source = &platformInput;

constexpr float kAxisThreshold = 0.4f;
constexpr int kWaitLimitMs = 250;  // the longest a wait for released input lasts
constexpr int kFireJoyButtons = 10;  // GetFireButton reads buttons 0 to 9
constexpr int kMouseDeadZone = 16;
constexpr int kMapDeadZone = 64;
constexpr int kCaptureMove = 8;
constexpr int kAxisX = 16, kAxisY = 17, kAxisZ = 18, kAxisR = 19;

// A table value is handed to the platform only when it names an input of
// its device; anything else is never held and never hit.
bool IsKey(int v) { return v >= 0 && v < platform::kKeyCodes; }
bool IsMouseButton(int v) { return v >= 1 && v <= 3; }
bool IsJoyButton(int v) { return v >= 0 && v <= 15; }

bool KeyHeld(int v) { return IsKey(v) && source->KeyDown(v); }
bool KeyPressed(int v) { return IsKey(v) && source->KeyHit(v) > 0; }
bool MouseHeld(int v) { return IsMouseButton(v) && source->MouseDown(v); }
bool MousePressed(int v) { return IsMouseButton(v) && source->MouseHit(v) > 0; }
bool JoyHeld(int v) { return IsJoyButton(v) && source->JoyDown(v); }
bool JoyPressed(int v) { return IsJoyButton(v) && source->JoyHit(v) > 0; }

// The reading of a gamepad axis code, or nothing for an absent Z or R axis.
// A gamepad unplugged since start-up reads every axis as -1, which would
// steer for ever and hold FlushAll for ever: it gives nothing.
bool ReadAxis(int code, float& value) {
  if (code == kAxisZ && joyZPresent != 1) return false;
  if (code == kAxisR && joyRPresent != 1) return false;
  if (!source->JoyPresent()) return false;
  value = source->JoyAxis(code - kAxisX);
  return true;
}

bool Deflected(int code) {
  float v = 0.0f;
  return ReadAxis(code, v) && std::fabs(v) > kAxisThreshold;
}

// One gamepad axis of GetDirs: an axis code steers by its reading, a button
// pair gives -1 or 1, an unbound first entry gives nothing.
void GamepadAxis(int first, int second, float& out) {
  if (first == -1) return;
  if (first >= kAxisX && first <= kAxisR) {
    float v = 0.0f;
    if (ReadAxis(first, v) && std::fabs(v) >= kAxisThreshold) out = v;
  } else if (JoyHeld(first)) {
    out = -1.0f;
  } else if (JoyHeld(second)) {
    out = 1.0f;
  }
}

// The mouse's offset from the screen centre on one axis, scaled by half the
// screen height.
void MouseAxis(int offset, int scale, bool mapView, float& out) {
  if (mapView) {
    out = offset <= -kMapDeadZone ? -1.0f : offset >= kMapDeadZone ? 1.0f : 0.0f;
    return;
  }
  if (std::abs(offset) <= kMouseDeadZone) return;
  if (offset < -scale) out = -1.0f;
  else if (offset > scale) out = 1.0f;
  else out = static_cast<float>(offset) / static_cast<float>(scale);
}

// Buttons still held when a wait for their release gave up: bit 1 left,
// bit 2 right. They read as up until they are seen released.
int mouseLatch = 0;
// Gamepad axes (X, Y, Z, R) that stayed off centre through a whole wait.
bool axisLatch[4] = {false, false, false, false};

// Polls the window system until done() holds, the time limit passes, a
// quit request arrives or the application goes to the background.
template <typename Done>
void BoundedWait(Done done) {
  const int32_t start = platform::Millisecs();
  while (!done()) {
    if (source->PollQuit() || source->InBackground()) return;
    if (platform::MillisecsBetween(start, platform::Millisecs()) >= kWaitLimitMs) return;
    platform::Delay(1);
  }
}

// An axis the flush waits for: deflected, and not latched off centre.
bool AxisBusy(int code) {
  const int i = code - kAxisX;
  if (!Deflected(code)) {
    axisLatch[i] = false;
    return false;
  }
  return !axisLatch[i];
}

}  // namespace

void SetInputSource(InputSource* s) {
  source = s ? s : &platformInput;
  mouseLatch = 0;
  for (bool& latch : axisLatch) latch = false;
}

int GetMouse() {
  mx = source->MouseX();
  my = source->MouseY();
  const int held = (source->MouseDown(1) ? 1 : 0) + (source->MouseDown(2) ? 2 : 0);
  mouseLatch &= held;
  mb = held & ~mouseLatch;
  return 0;
}

int MouseRelease() {
  BoundedWait([] {
    GetMouse();
    return mb == 0;
  });
  GetMouse();
  if (mb != 0) {
    mouseLatch |= mb;
    mb = 0;
  }
  ResetTime();
  return 0;
}

int FlushAll() {
  source->FlushKeys();
  source->FlushMouse();
  if (joypadsConnected != 0) {
    BoundedWait([] {
      bool busy = false;
      for (int code = kAxisX; code <= kAxisR; ++code) busy = AxisBusy(code) || busy;
      for (int b = 0; b < kFireJoyButtons; ++b) busy = JoyPressed(b) || busy;
      return !busy;
    });
    for (int code = kAxisX; code <= kAxisR; ++code)
      if (AxisBusy(code)) axisLatch[code - kAxisX] = true;
    for (int b = 0; b < kFireJoyButtons; ++b) JoyPressed(b);
  }
  return MouseRelease();
}

int WaitJoy(int buttonsOnly) {
  if (joypadsConnected == 0) return -1;
  for (int b = 0; b <= 9; ++b)
    if (JoyPressed(b)) return b;
  if (buttonsOnly != 0) return -1;
  int result = -1;
  for (int code = kAxisX; code <= kAxisR; ++code)
    if (Deflected(code)) result = code;
  return result;
}

int MouseWait() {
  for (int b = 1; b <= 3; ++b)
    if (MousePressed(b)) return b;
  int result = -1;
  if (mx < lastMx - kCaptureMove || mx > lastMx + kCaptureMove) result = kAxisX;
  if (my < lastMy - kCaptureMove || my > lastMy + kCaptureMove) result = kAxisY;
  return result;
}

int GetFireButton() {
  if (KeyPressed(platform::KEY_ENTER) || KeyPressed(platform::KEY_SPACE)) return 0;
  for (int b = 1; b <= 3; ++b)
    if (MousePressed(b)) return b;
  if (joypadsConnected != 0) {
    for (int b = 0; b <= 9; ++b)
      if (JoyPressed(b)) return b;
  }
  return -1;
}

int GetDirs(float& x, float& y) {
  const int* keys = currentCtrlConfig[kKeyboard];
  if (KeyHeld(keys[kMoveLeft])) x = -1.0f;
  else if (KeyHeld(keys[kMoveRight])) x = 1.0f;
  if (KeyHeld(keys[kMoveUp])) y = -1.0f;
  else if (KeyHeld(keys[kMoveDown])) y = 1.0f;

  if (currentController == kMouse) {
    if (MouseHeld(currentCtrlConfig[kMouse][kMoveStop])) {
      const int halfW = scrWidth / 2, halfH = scrHeight / 2;
      const bool mapView = gameScreen == SCR_MAP;
      MouseAxis(mx - halfW, halfH, mapView, x);
      MouseAxis(my - halfH, halfH, mapView, y);
    }
  } else if (currentController == kGamepad && joypadsConnected != 0) {
    const int* pad = currentCtrlConfig[kGamepad];
    GamepadAxis(pad[kMoveLeft], pad[kMoveRight], x);
    GamepadAxis(pad[kMoveUp], pad[kMoveDown], y);
  }
  return 0;
}

int GetKeys(int& showMap, int& suicide, int& hudToggle, int& pauseMenu) {
  int* flags[4] = {&showMap, &suicide, &hudToggle, &pauseMenu};
  const int* keys = currentCtrlConfig[kKeyboard];
  for (int i = 0; i < 4; ++i)
    if (KeyPressed(keys[kShowMap + i])) *flags[i] = 1;
  if (showMap != 0 || suicide != 0 || hudToggle != 0 || pauseMenu != 0) FlushAll();

  if (currentController == kGamepad) {
    const int* pad = currentCtrlConfig[kGamepad];
    for (int i = 0; i < 4; ++i)
      if (JoyPressed(pad[kShowMap + i])) *flags[i] = 1;
  } else if (currentController == kMouse) {
    const int* mouse = currentCtrlConfig[kMouse];
    for (int i = 0; i < 4; ++i)
      if (MousePressed(mouse[kShowMap + i])) *flags[i] = 1;
  }
  return 0;
}

int KeyHit(int key) { return IsKey(key) ? source->KeyHit(key) : 0; }

int KeyDown(int key) { return KeyHeld(key) ? 1 : 0; }

void MoveMouse(int x, int y) { source->MoveMouse(x, y); }

int GetChar() { return source->GetChar(); }

int JoypadAttached() { return source->JoyPresent() ? 1 : 0; }
