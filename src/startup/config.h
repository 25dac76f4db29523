// The configuration file "config.ini".
#pragma once

// Reads "config.ini" into the settings (defaults stay for what it lacks).
void LoadConfig();
// Writes "config.ini" and returns whether it could be written; the
// keyboard-layout choice and the profiles are saved either way.
bool SaveConfig();
