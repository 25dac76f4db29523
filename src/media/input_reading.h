// Reading the mouse, the keyboard and the gamepad for the game, through the
// control table of media/controls.h. Pending presses and held states are
// the platform's; these functions keep only mx, my and mb.
#pragma once

extern int mx, my;  // pointer position in screen pixels, as last read
extern int mb;      // buttons held at the last GetMouse: 1 left + 2 right
// Pointer position noted when a mouse capture begins; MouseWait measures the
// movement from it.
extern int lastMx, lastMy;

// Refreshes mx, my and mb. Returns 0.
int GetMouse();
// Waits until the left and right buttons are up, then resets the logic
// clock. The window system's events keep coming meanwhile. The wait gives
// up after a quarter of a second, at a quit request (which stays for the
// main loop) or when the application goes to the background; a button
// still held then reads as up (mb) until it has really been let go.
// Returns 0.
int MouseRelease();
// Forgets pending keyboard and mouse input, waits (bounded as above) for a
// centred gamepad without new presses, drops every pending press of the
// gamepad buttons 0 to 9, then as MouseRelease. An axis that stays off
// centre through a whole wait is not waited for again until it has been
// seen centred. Returns 0.
int FlushAll();
// One look at the gamepad for a new binding: a pending press of buttons 0
// to 9, else (unless buttonsOnly) the last of the axes X 16, Y 17, Z 18,
// R 19 deflected beyond 0.4; -1 for nothing.
int WaitJoy(int buttonsOnly);
// One look at the mouse for a new binding: a pending press of buttons 1 to
// 3, else 17 (16) when the pointer moved more than 8 pixels vertically
// (horizontally) from lastMx, lastMy; -1 for nothing.
int MouseWait();
// Consumes the first pending fire press: 0 Enter or Space, 1 to 3 a mouse
// button, 0 to 9 a gamepad button; -1 for none.
int GetFireButton();
// Writes the movement wanted, -1 to 1 per axis (negative left and up), into
// the variables the caller cleared; the keyboard always steers, the mouse or
// gamepad in use overrides it axis by axis. Returns 0.
int GetDirs(float& x, float& y);
// Sets each variable to 1 when its command control was hit. Returns 0.
int GetKeys(int& showMap, int& suicide, int& hudToggle, int& pauseMenu);
// Presses of a key (a code 0 to 255) since it was last asked; asking
// consumes them.
int KeyHit(int key);
// 1 while a key (a code 0 to 255) is held.
int KeyDown(int key);
// Moves the pointer to (x, y) on the screen.
void MoveMouse(int x, int y);
// The next typed character from the queue, 0 when none.
int GetChar();
// 1 while the first gamepad is still attached.
int JoypadAttached();

// Where the readers above take their input from: the platform's keyboard,
// mouse, joystick and window events unless a source is installed.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual int KeyHit(int key) = 0;
  virtual bool KeyDown(int key) = 0;
  virtual int MouseHit(int button) = 0;
  virtual bool MouseDown(int button) = 0;
  virtual int MouseX() = 0;
  virtual int MouseY() = 0;
  virtual int JoyHit(int button) = 0;
  virtual bool JoyDown(int button) = 0;
  virtual float JoyAxis(int axis) = 0;  // 0 X, 1 Y, 2 Z, 3 R
  virtual bool JoyPresent() = 0;        // the first gamepad is still attached
  virtual void FlushKeys() = 0;
  virtual void FlushMouse() = 0;
  // The next typed character, 0 when none (a source without typing has none).
  virtual int GetChar() { return 0; }
  // Moves the pointer (a source without a pointer of its own ignores it).
  virtual void MoveMouse(int x, int y) {}
  // Lets the window system deliver its events; true once the user asked to
  // quit (the request is left in place for the main loop).
  virtual bool PollQuit() = 0;
  // True while the application is in the background.
  virtual bool InBackground() { return false; }
};
// Installs a source (null puts the platform back).
void SetInputSource(InputSource* source);
