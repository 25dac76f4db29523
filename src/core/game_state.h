// The program-wide state of the game: the front-end and in-game screens,
// the fades and the logic clock. Written by the game loop, the hero and the
// menus; read everywhere.
#pragma once
#include <cstdint>

extern int gameState;   // front-end and game mode; 11 the title at start
extern int gameScreen;  // in-game screen; -1 none (play)
extern int mainMenus;   // 1 while the front end is shown
extern int exitGame;    // set to leave the main loop

// Fades: each logic tick the level moves 0.005 toward its request, 0 to 1.
extern float fadeLevel, fadeRequest;
extern float textFade, textFadeRequest;
extern int screenDelay;    // ticks before an in-game screen takes input
extern int deathMessage;   // which death message the life-lost screen shows
extern int scorePosition;  // place of the last score entry, 1 to 20; 0 none
extern int autoSpeed;      // hero and cave updates per tick, 1 to 3

// Logic clock: the wall clock in milliseconds masked to 31 bits.
extern int32_t systemTime, gameTime, frameStartTime;
extern int frameCount;

// Puts the logic clock level with the wall clock, so time spent waiting is
// not played. Returns 0.
int ResetTime();

// The millisecond clock the logic clock is measured on: the platform's,
// unless another is installed (the tests step a clock of their own).
int32_t ClockMillisecs();
void SetClockSource(int32_t (*source)());  // null puts the platform's back
