// The game's side of the simulation's seams (core/game_services.h and
// core/tick_input.h): the task counters, the heads-up display, the music,
// the profile and the game flow it asks for, and the controls it reads.
#pragma once

// Installs both; called once at start-up.
void InstallSimServices();
