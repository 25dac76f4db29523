// Plays the effects the cave and the creatures name (core/sound_events.h)
// with the sounds loaded at start-up.
#pragma once

// Installs the game's sound sink; the effects must be loaded first.
void InstallSoundSink();
