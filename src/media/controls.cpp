/*
 * Fills the default bindings and the display texts, and turns a table value back into its text.
 * InitControls sets the binding table and the non-key names and probes the gamepad, while
 * InitInputNames adds the device and auto-play texts and loads the keymap. ControlValueName draws
 * on both nonKeyNames and the keymap, so it relies on both steps having run.
 */
#include "media/controls.h"

#include "media/keymap.h"
#include "platform/input.h"
#include "core/debug_log.h"

int currentCtrlConfig[kDevices][kControls] = {};
int currentController = 0;
int joypadsConnected = 0;
int joyZPresent = 0, joyRPresent = 0;

std::string controlNames[kControls];
std::string nonKeyNames[kNonKeyNames];
std::string inputDeviceNames[kDevices];
std::string autoPlayModes[kAutoPlayModes];

namespace {

// Keyboard, mouse and gamepad columns, control by control.
constexpr int kDefaultControls[kDevices * kControls] = {
    37, 39, 38, 40, -1, 32, 82, 9, 27,  // arrows, -, space, R, Tab, Escape
    16, 16, 17, 17, 1, 2, -1, -1, 3,    // pointer axes, left held, right, -, -, middle
    16, 16, 17, 17, -1, 0, 2, -1, 1,    // X and Y axes, -, buttons 0, 2, -, 1
};

// Axis codes double as indices into nonKeyNames: 0 to 15 are buttons, 16 to 19 axes, 20 to 22 the
// mouse buttons.
constexpr int kAxisX = 16, kAxisR = 19;

}  // namespace

void InitControls() {
  // The flat index splits into device and control: 13 gives device 1, control 4, the mouse's
  // move/stop entry.
  for (int i = 0; i < kDevices * kControls; ++i)
    currentCtrlConfig[i / kControls][i % kControls] = kDefaultControls[i];

  static const char* const kControlNames[kControls] = {
      "Move left", "Move right", "Move up", "Move down", "Move / Stop",
      "Show map", "Suicide", "HUD toggle", "Pause menu"};
  for (int c = 0; c < kControls; ++c) controlNames[c] = kControlNames[c];

  static const char* const kFixedNames[] = {"X Axis", "Y Axis", "Z Axis", "R Axis",
                                            "L Button", "R Button", "M Button"};
  for (int i = 0; i < kAxisX; ++i) nonKeyNames[i] = "Button " + std::to_string(i);
  for (int i = kAxisX; i < kNonKeyNames; ++i) nonKeyNames[i] = kFixedNames[i - kAxisX];

  joypadsConnected = platform::JoyCount();
  joyZPresent = joyRPresent = 0;
  if (joypadsConnected != 0) {
    LogLine("Joypad/stick detected (" + std::to_string(joypadsConnected) + " connected)");
    // The platform reads an absent axis as exactly -1.
    joyZPresent = platform::JoyAxisValue(platform::kJoyZ) != -1.0f ? 1 : 0;
    joyRPresent = platform::JoyAxisValue(platform::kJoyR) != -1.0f ? 1 : 0;
  }
}

bool InitInputNames() {
  autoPlayModes[0] = "Disabled";
  autoPlayModes[1] = "Start automatically";
  autoPlayModes[2] = "Start manually";
  inputDeviceNames[0] = "Keyboard";
  inputDeviceNames[1] = "Mouse";
  inputDeviceNames[2] = "Gamepad / Joystick";
  return TKeymap::Init() != 0;
}

std::string ControlValueName(int device, int value) {
  switch (device) {
    case 0:
      return value >= 0 && value < platform::kKeyCodes ? TKeymap::GetKeyName(value) : "";
    case 1:
      // Mouse buttons sit just after the axes, so button 1 reads entry 20, "L Button".
      if (value >= 1 && value <= 3) return nonKeyNames[value + kAxisR];
      if (value == kAxisX || value == kAxisX + 1) return nonKeyNames[value];
      return "";
    case 2:
      // Stopping at the R axis keeps a gamepad value from reaching the mouse button names behind
      // it.
      return value >= 0 && value <= kAxisR ? nonKeyNames[value] : "";
    default:
      return "";
  }
}
