// The configuration file "config.ini".
#pragma once

// Reads "config.ini" into the settings (defaults stay for what it lacks).
void LoadConfig();
// Writes "config.ini", then the keyboard-layout choice and every profile
// whatever became of it; true when all of them were written.
bool SaveConfig();
