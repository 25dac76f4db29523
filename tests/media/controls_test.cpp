// The default control table and the names of controls, inputs, devices and
// auto-play modes.
#include <gtest/gtest.h>

#include <string>

#include "media/controls.h"
#include "media/keymap.h"
#include "platform/files.h"
#include "platform/input.h"
#include "core/paths.h"
#include "support/temp_dir.h"

namespace {

// Checks the tables that InitControls fills and the text that ControlValueName finds through them.
// The first test spoils one cell beforehand, so the call must write its defaults over whatever is
// there. The second loads a small key map from a temporary folder, calls InitControls and then
// InitInputNames, and asks for names by device and value. Both work on globals.
TEST(Controls, DefaultTableAndNames) {
  currentCtrlConfig[1][4] = 99;
  InitControls();
  const int expected[kDevices][kControls] = {
      {37, 39, 38, 40, -1, 32, 82, 9, 27},
      {16, 16, 17, 17, 1, 2, -1, -1, 3},
      {16, 16, 17, 17, -1, 0, 2, -1, 1},
  };
  for (int d = 0; d < kDevices; ++d)
    for (int c = 0; c < kControls; ++c)
      EXPECT_EQ(currentCtrlConfig[d][c], expected[d][c]) << "device " << d << " control " << c;
  EXPECT_EQ(currentController, 0);

  const char* const controls[] = {"Move left", "Move right", "Move up", "Move down", "Move / Stop",
                                  "Show map", "Suicide", "HUD toggle", "Pause menu"};
  for (int c = 0; c < kControls; ++c) EXPECT_EQ(controlNames[c], controls[c]);
  EXPECT_EQ(nonKeyNames[0], "Button 0");
  EXPECT_EQ(nonKeyNames[15], "Button 15");
  const char* const fixed[] = {"X Axis", "Y Axis", "Z Axis", "R Axis", "L Button", "R Button",
                               "M Button"};
  for (int i = 16; i < kNonKeyNames; ++i) EXPECT_EQ(nonKeyNames[i], fixed[i - 16]);

  // The pad count depends on the machine, so it is compared with the platform's own; the axis
  // flags are fixed only when no pad is there.
  EXPECT_EQ(joypadsConnected, platform::JoyCount());
  if (joypadsConnected == 0) {
    EXPECT_EQ(joyZPresent, 0);
    EXPECT_EQ(joyRPresent, 0);
  }
}

TEST(Controls, InputNamesAndValuesThatNameNoInput) {
  bvtest::TempDir dir("controls");
  ASSERT_TRUE(platform::CreateDir(dir / "Maps"));
  // Lines go in pairs, a key code and then its name, so 0 and 37 are the only named keys and 38
  // must give an empty name.
  ASSERT_TRUE(bvtest::WriteFileBytes(dir / "Maps/United Kingdom.keymap", "0\nNul\n37\nLeft\n"));
  const std::string oldDir = platform::CurrentDir(), oldFolder = KM_mapFolder;
  ASSERT_TRUE(platform::ChangeDir(dir.Path()));
  KM_mapFolder = "/Maps";
  InitControls();
  InitInputNames();
  platform::ChangeDir(oldDir);
  KM_mapFolder = oldFolder;

  EXPECT_EQ(inputDeviceNames[0], "Keyboard");
  EXPECT_EQ(inputDeviceNames[1], "Mouse");
  EXPECT_EQ(inputDeviceNames[2], "Gamepad / Joystick");
  EXPECT_EQ(autoPlayModes[0], "Disabled");
  EXPECT_EQ(autoPlayModes[1], "Start automatically");
  EXPECT_EQ(autoPlayModes[2], "Start manually");

  struct Case {
    int device, value;
    const char* name;
  };
  // Mouse buttons 1 to 3 take the names at 20 to 22 of nonKeyNames, while axis values index it
  // directly. A joystick value of 20 must still give nothing, although that slot holds "L Button".
  const Case cases[] = {
      {0, 37, "Left"}, {0, 0, "Nul"}, {0, 38, ""}, {0, -1, ""}, {0, 255, ""}, {0, 256, ""},
      {0, -300, ""},
      {1, 1, "L Button"}, {1, 2, "R Button"}, {1, 3, "M Button"}, {1, 16, "X Axis"},
      {1, 17, "Y Axis"}, {1, 0, ""}, {1, 4, ""}, {1, 18, ""}, {1, -1, ""}, {1, 1000, ""},
      {2, 0, "Button 0"}, {2, 15, "Button 15"}, {2, 18, "Z Axis"}, {2, 19, "R Axis"},
      {2, 20, ""}, {2, -1, ""}, {2, -7, ""},
      {3, 1, ""}, {-1, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ControlValueName(c.device, c.value), c.name) << c.device << ":" << c.value;
  TKeymap::map.reset();
}

}  // namespace
