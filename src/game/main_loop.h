// The main loop: fixed logic ticks of 5 ms, one drawn frame per pass, and
// the front-end and in-game state.
#pragma once
#include <cstdint>
#include <string>

#include "core/game_state.h"

constexpr int kTickMs = 5;           // one logic tick
constexpr int kMaxTicksPerFrame = 10;

extern std::string welcomeText;  // the title-screen greeting
extern int welcomeTime;          // ticks the greeting stays

// Prepares the demo game that plays behind the menus.
void InitMenuGame();
// Runs until exitGame is set; the program's exit duties are the caller's.
void MainLoop();
