// Keyboard, mouse, joystick and application state kept from the window
// system's events: written by events.cpp, read by the queries of input.cpp
// and app.cpp. Main thread only. Not for game code.
#pragma once
#include <SDL.h>

#include <deque>

#include "platform/key_codes.h"

namespace platform::internal {

constexpr int kMouseButtons = 4;  // 1 left, 2 right, 3 middle
constexpr int kJoyButtons = 16;
constexpr size_t kMaxTypedChars = 256;

struct EventState {
  // Keys by virtual-key code: presses not yet asked for, and how many
  // physical keys that report the code are held (Return and keypad Enter
  // both give 13; left and right Shift both give 16).
  int keyHits[kKeyCodes] = {};
  int keyHeld[kKeyCodes] = {};
  bool scancodeHeld[SDL_NUM_SCANCODES] = {};
  std::deque<int> typed;

  int mouseHits[kMouseButtons] = {};
  bool mouseHeld[kMouseButtons] = {};
  // A press not yet seen by MouseDown: a click quicker than one poll (a
  // touchpad tap) still reads as held once.
  bool mouseUnseen[kMouseButtons] = {};
  int mouseX = 0, mouseY = 0;

  bool joyStarted = false;
  SDL_Joystick* joystick = nullptr;          // device 0 when it is no game controller
  SDL_GameController* controller = nullptr;  // device 0 when SDL knows its layout
  SDL_JoystickID joyId = -1;
  int joyHits[kJoyButtons] = {};
  bool joyHeld[kJoyButtons] = {};

  bool suspended = false;  // focus lost
  bool terminate = false;  // close request or Ctrl+Q
};

EventState& Events();

// The virtual-key code of a key position, 0 for keys without one.
int KeyCodeOfScancode(int scancode);

// Opens joystick support and device 0 when present; the count of devices.
int OpenJoystick();

}  // namespace platform::internal
