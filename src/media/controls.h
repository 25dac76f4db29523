// The control table: the input device in use and the nine controls bound
// per device, with the names of devices, controls and non-key inputs.
//
// Table values: keyboard entries hold key codes 0 to 255; mouse entries the
// buttons 1 (left), 2 (right), 3 (middle) or the pointer axes 16 (X) and
// 17 (Y); gamepad entries the buttons 0 to 15 or the axes 16 X, 17 Y, 18 Z,
// 19 R; -1 binds nothing. A value that names no input of its device is
// never read.
#pragma once
#include <string>

// Input devices: the first index of the control table and the values of
// currentController.
enum Device : int { kKeyboard = 0, kMouse = 1, kGamepad = 2 };
constexpr int kDevices = 3;
constexpr int kControls = 9;  // left, right, up, down, move/stop, map, suicide, HUD, pause
constexpr int kNonKeyNames = 23;
constexpr int kAutoPlayModes = 3;

// Control indices.
enum Control : int {
  kMoveLeft = 0, kMoveRight, kMoveUp, kMoveDown, kMoveStop,
  kShowMap, kSuicide, kHudToggle, kPauseMenu,
};

extern int currentCtrlConfig[kDevices][kControls];
extern int currentController;
extern int joypadsConnected;
extern int joyZPresent, joyRPresent;

extern std::string controlNames[kControls];
// "Button 0" .. "Button 15", the four axes and the three mouse buttons.
extern std::string nonKeyNames[kNonKeyNames];
extern std::string inputDeviceNames[kDevices];
extern std::string autoPlayModes[kAutoPlayModes];

// The default control table, the control and input names and the joystick
// count (before the profile is loaded).
void InitControls();
// The auto-play mode and device names, then the keyboard layouts; false
// when no layout can be loaded.
bool InitInputNames();

// The display name of a table value of a device: a key name of the current
// layout, a button or axis name, or "" for a value that names no input of
// that device.
std::string ControlValueName(int device, int value);
