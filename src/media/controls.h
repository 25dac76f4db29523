// The control table: the input device in use and the nine controls bound
// per device, with the names of devices, controls and non-key inputs.
#pragma once
#include <string>

constexpr int kDevices = 3;   // 0 keyboard, 1 mouse, 2 gamepad
constexpr int kControls = 9;  // left, right, up, down, move/stop, map, suicide, HUD, pause

extern int currentCtrlConfig[kDevices][kControls];
extern int currentController;
extern int joypadsConnected;
extern int joyZPresent, joyRPresent;

// The default control table, the control and input names and the joystick
// count (before the profile is loaded).
void InitControls();
// The auto-play mode and device names, then the keyboard layouts.
void InitInputNames();
