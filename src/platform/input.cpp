// Keyboard, mouse and joystick queries. Each one first lets pending events
// in, so it sees every press made up to the moment it is asked.
#include "platform/input.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/event_state.h"
#include "platform/sdl_internal.h"

namespace platform {

using internal::Events;
using internal::ProcessEvents;

namespace {

bool ValidKey(int key) { return key >= 0 && key < kKeyCodes; }
bool ValidMouse(int button) { return button >= 1 && button < internal::kMouseButtons; }
// Checked before a button is used as an index. Ports other than 0 are rejected, as the state kept
// has no port.
bool ValidJoy(int button, int port) {
  return port == 0 && button >= 0 && button < internal::kJoyButtons;
}

}  // namespace

namespace internal {

float JoyAxisFromRaw(int raw) {
  return std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace internal

// Reading the count also zeroes it, so a second query returns 0 until another press comes in;
// other keys keep theirs.
int KeyHit(int key) {
  ProcessEvents();
  if (!ValidKey(key)) return 0;
  return std::exchange(Events().keyHits[key], 0);
}

bool KeyDown(int key) {
  ProcessEvents();
  return ValidKey(key) && Events().keyHeld[key] > 0;
}

int GetChar() {
  ProcessEvents();
  auto& typed = Events().typed;
  if (typed.empty()) return 0;
  const int c = typed.front();
  typed.pop_front();
  return c;
}

void FlushKeys() {
  // Pending events are let in first, so that presses already made are wiped too instead of showing
  // up at the next query. The keyboard itself is not read: a key still physically down counts as
  // up until an event sets it again.
  ProcessEvents();
  auto& s = Events();
  std::fill(std::begin(s.keyHits), std::end(s.keyHits), 0);
  std::fill(std::begin(s.keyHeld), std::end(s.keyHeld), 0);
  std::fill(std::begin(s.scancodeHeld), std::end(s.scancodeHeld), false);
  s.typed.clear();
}

int MouseHit(int button) {
  ProcessEvents();
  if (!ValidMouse(button)) return 0;
  return std::exchange(Events().mouseHits[button], 0);
}

bool MouseDown(int button) {
  ProcessEvents();
  if (!ValidMouse(button)) return false;
  auto& s = Events();
  // A set mouseUnseen flag makes one query answer true even when the button is not held. The
  // exchange stands left of the || so that it runs while the button is held too; otherwise the
  // flag would survive and report the button down once more after its release.
  return std::exchange(s.mouseUnseen[button], false) || s.mouseHeld[button];
}

int MouseX() {
  ProcessEvents();
  return Events().mouseX;
}

int MouseY() {
  ProcessEvents();
  return Events().mouseY;
}

void FlushMouse() {
  ProcessEvents();
  auto& s = Events();
  std::fill(std::begin(s.mouseHits), std::end(s.mouseHits), 0);
  std::fill(std::begin(s.mouseHeld), std::end(s.mouseHeld), false);
  std::fill(std::begin(s.mouseUnseen), std::end(s.mouseUnseen), false);
}

void MoveMouse(int x, int y) {
  ProcessEvents();
  if (SDL_Window* window = internal::Window()) SDL_WarpMouseInWindow(window, x, y);
  // The position is stored as well as sent to the window, so it takes effect here without a motion
  // event, and also when there is no window.
  Events().mouseX = x;
  Events().mouseY = y;
}

void ShowSystemPointer() {
  if (internal::EnsureVideo()) SDL_ShowCursor(SDL_ENABLE);
}

void HideSystemPointer() {
  if (internal::EnsureVideo()) SDL_ShowCursor(SDL_DISABLE);
}

void FlushInput() {
  FlushKeys();
  FlushMouse();
  FlushJoy();
}

int JoyCount() {
  const int count = internal::OpenJoystick();
  ProcessEvents();
  return count;
}

float JoyAxisValue(int axis, int port) {
  ProcessEvents();
  const auto& s = Events();
  // Axes 0 to 3 pass, which keeps the index into the four entries of kSticks in range.
  if (port != 0 || axis < kJoyX || axis > kJoyR) return -1.0f;
  // A controller goes first, because its axes are named and the two sticks map the same way on
  // different devices. A plain joystick is read by its own axis numbers, and one with too few axes
  // falls through to -1.
  if (s.controller) {
    static const SDL_GameControllerAxis kSticks[] = {
        SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX,
        SDL_CONTROLLER_AXIS_RIGHTY};
    return internal::JoyAxisFromRaw(SDL_GameControllerGetAxis(s.controller, kSticks[axis]));
  }
  if (s.joystick && axis < SDL_JoystickNumAxes(s.joystick))
    return internal::JoyAxisFromRaw(SDL_JoystickGetAxis(s.joystick, axis));
  return -1.0f;
}

int JoyHit(int button, int port) {
  ProcessEvents();
  if (!ValidJoy(button, port)) return 0;
  return std::exchange(Events().joyHits[button], 0);
}

bool JoyDown(int button, int port) {
  ProcessEvents();
  return ValidJoy(button, port) && Events().joyHeld[button];
}

void FlushJoy() {
  ProcessEvents();
  auto& s = Events();
  std::fill(std::begin(s.joyHits), std::end(s.joyHits), 0);
  std::fill(std::begin(s.joyHeld), std::end(s.joyHeld), false);
}

}  // namespace platform
