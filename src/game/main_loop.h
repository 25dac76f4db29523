// The main loop: fixed logic ticks of 5 ms, one drawn frame per pass, the
// front-end and in-game state, and the exit path.
#pragma once
#include <cstdint>
#include <string>

constexpr int kTickMs = 5;           // one logic tick
constexpr int kMaxTicksPerFrame = 10;

extern int gameState;   // 11 title at start
extern int gameScreen;  // -1 none at start
extern int mainMenus;   // 1 while the front end is shown
extern int exitGame;    // set to leave the main loop

// Logic clock: the wall clock in milliseconds masked to 31 bits.
extern int32_t systemTime, gameTime, frameStartTime;
extern int frameCount;

extern std::string welcomeText;  // the title-screen greeting
extern int welcomeTime;          // ticks the greeting stays

int ResetTime();
// Prepares the demo game that plays behind the menus.
void InitMenuGame();
// Runs until exitGame is set, then stops the music, writes the
// configuration, deletes the start-up log and ends with status 0.
[[noreturn]] void MainLoop();
