// The game's side of the services the cave and the hero call
// (core/game_services.h): the input readers, the music and the game flow
// that exist today.
#pragma once

// Installs them; called once at start-up.
void InstallGameServices();
