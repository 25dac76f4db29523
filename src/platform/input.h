// Keyboard, mouse and joystick. Presses and held states are kept from the
// window system's events (so pushed events count too) and updated whenever
// events are processed: by PollSystem() and by every query below.
#pragma once
#include <cstdint>

namespace platform {

// Key codes: the usual PC virtual-key codes, mapped from SDL scancodes by
// key position.
enum KeyCode : int {
  KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_CLEAR = 12, KEY_RETURN = 13, KEY_ENTER = 13,
  KEY_SHIFT = 16, KEY_CONTROL = 17, KEY_ALT = 18, KEY_PAUSE = 19, KEY_CAPSLOCK = 20,
  KEY_ESCAPE = 27, KEY_SPACE = 32, KEY_PAGEUP = 33, KEY_PAGEDOWN = 34,
  KEY_END = 35, KEY_HOME = 36, KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39,
  KEY_DOWN = 40, KEY_PRINTSCREEN = 44, KEY_INSERT = 45, KEY_DELETE = 46,
  KEY_0 = 48, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
  KEY_A = 65, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J,
  KEY_K, KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U,
  KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
  KEY_LSYS = 91, KEY_RSYS = 92,
  KEY_NUM0 = 96, KEY_NUM1, KEY_NUM2, KEY_NUM3, KEY_NUM4, KEY_NUM5, KEY_NUM6,
  KEY_NUM7, KEY_NUM8, KEY_NUM9, KEY_NUMMULTIPLY = 106, KEY_NUMADD = 107,
  KEY_NUMSUBTRACT = 109, KEY_NUMDECIMAL = 110, KEY_NUMDIVIDE = 111,
  KEY_F1 = 112, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9,
  KEY_F10, KEY_F11, KEY_F12,
  KEY_NUMLOCK = 144, KEY_SCROLL = 145,
  KEY_LSHIFT = 160, KEY_RSHIFT = 161, KEY_LCONTROL = 162, KEY_RCONTROL = 163,
  KEY_LALT = 164, KEY_RALT = 165,
  KEY_SEMICOLON = 186, KEY_EQUALS = 187, KEY_COMMA = 188, KEY_MINUS = 189,
  KEY_PERIOD = 190, KEY_SLASH = 191, KEY_TILDE = 192, KEY_OPENBRACKET = 219,
  KEY_BACKSLASH = 220, KEY_CLOSEBRACKET = 221, KEY_QUOTES = 222,
  KEY_ISO_EXTRA = 226,  // the extra key beside left Shift on ISO keyboards
};
constexpr int kKeyCodes = 256;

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
