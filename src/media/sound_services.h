// Plays the effects the cave and the creatures name (core/sound_events.h)
// with the sounds loaded at start-up.
#pragma once

// Installs the game's sound services; the effects must be loaded first.
void InstallSoundServices();
