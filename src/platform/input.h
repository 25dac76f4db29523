// Keyboard, mouse and joystick. Presses and held states are kept from the
// window system's events (so pushed events count too) and updated whenever
// events are processed: by PollSystem() and by every query below.
#pragma once
#include <cstdint>

#include "platform/key_codes.h"

namespace platform {

// Presses of a key since the last query of that key (0 for codes outside
// 0-255), and whether it is held. A left or right Shift, Ctrl or Alt also
// counts for its common code (16, 17, 18).
int KeyHit(int key);
bool KeyDown(int key);
// Next typed character (8-bit) from the queue, 0 when none.
int GetChar();
void FlushKeys();  // forgets hits, held keys and typed characters

// Mouse buttons: 1 left, 2 right, 3 middle (0 or others: never hit or held).
int MouseHit(int button);
bool MouseDown(int button);
int MouseX();  // pointer position in screen (window) pixels
int MouseY();
void FlushMouse();
void MoveMouse(int x, int y);
void ShowSystemPointer();
void HideSystemPointer();

// Forgets every pending key, mouse and joystick hit and held state.
void FlushInput();

// Joysticks and gamepads. Counted when asked; axes and buttons of the first
// device (port 0).
int JoyCount();
enum JoyAxis { kJoyX = 0, kJoyY = 1, kJoyZ = 2, kJoyR = 3 };
// -1 to 1; an absent axis (or no device) reads -1.0, the most negative raw
// value reads exactly -1.0.
float JoyAxisValue(int axis, int port = 0);
int JoyHit(int button, int port = 0);  // buttons 0 to 15
bool JoyDown(int button, int port = 0);
void FlushJoy();

namespace internal {
// A raw axis reading (-32768 to 32767) as -1 to 1: raw / 32767, clamped, so
// the most negative reading is exactly -1.0. Exposed for tests.
float JoyAxisFromRaw(int raw);
}  // namespace internal

}  // namespace platform
