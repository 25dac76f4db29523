#include "media/controls.h"

int currentCtrlConfig[kDevices][kControls] = {};
int currentController = 0;
int joypadsConnected = 0;
int joyZPresent = 0, joyRPresent = 0;
