// The program-wide state of the game: the front-end and in-game screens,
// the fades and the logic clock. Written by the game loop, the hero and the
// menus; read everywhere.
#pragma once
#include <cstdint>

#include "core/seam.h"

// Values of gameState. While a game runs it holds the game mode; while the
// menus are shown (mainMenus 1) the front-end state.
enum GameStateValue : int {
  GS_GAME = 0,        // normal game
  GS_DEMO = 1,        // the demo watched from the extras menu
  GS_TUTORIAL = 2,
  GS_MAIN_MENU = 3,
  GS_START_MENU = 4,
  GS_PROFILES = 5,
  GS_LOAD_SET = 6,
  GS_HALL_OF_FAME = 7,
  GS_PREFERENCES = 8,
  GS_CREDITS = 9,
  GS_TITLE = 11,
  GS_EXTRAS = 12,
  GS_LEVEL_SELECT = 13,
  GS_EDITOR = 14,
  GS_PLAY_TEST = 15,  // the level editor's play-test
  GS_TUTORIAL_START = 16,  // the cover fades in before the tutorial starts
};

// Values of gameScreen: the in-game screen over the cave.
enum GameScreenValue : int {
  SCR_NONE = -1,  // play
  SCR_GET_READY = 0,
  SCR_LEVEL_BONUS = 1,  // level complete and the bonus count
  SCR_MAP = 2,
  SCR_GAME_OVER = 3,
  SCR_END_SEQUENCE = 4,
  SCR_LIFE_LOST = 6,
  SCR_DEMO_START = 7,  // the cover fades in before the demo starts
  SCR_COMPLETION_BONUS = 8,
  SCR_FINAL = 10,
};

extern int gameState;   // a GameStateValue; GS_TITLE at start
extern int gameScreen;  // a GameScreenValue
extern int mainMenus;   // 1 while the front end is shown
extern int exitGame;    // set to leave the main loop

// Fades: each logic tick the level moves 0.005 toward its request, 0 to 1.
extern float fadeLevel, fadeRequest;
extern float textFade, textFadeRequest;
// The screen whose text fades out under the next one (for the drawing):
// 1 or 6 under a get-ready screen, 1 under the end sequence, 3 or 10 while
// the title fades in; -1 for none.
extern int fromPreviousScr;
extern int screenDelay;    // ticks before an in-game screen takes input
extern int deathMessage;   // which death message the life-lost screen shows
extern int scorePosition;  // place of the last score entry, 1 to 20; 0 none
extern int autoSpeed;      // hero and cave updates per tick, 1 to 3
extern int gamePaused;     // 1 while the game is paused
extern int lostFocus;      // 1 while the pause came from the focus going away

// Logic clock: the wall clock in milliseconds masked to 31 bits.
extern int32_t systemTime, gameTime, frameStartTime;
extern int frameCount;

// Puts the logic clock level with the wall clock, so time spent waiting is
// not played. Returns 0.
int ResetTime();

// The millisecond clock the logic clock is measured on: the platform's,
// unless another is installed (the tests step a clock of their own).
class ClockServices : public Seam<ClockServices> {
 public:
  virtual ~ClockServices() = default;
  virtual int32_t Millisecs();
};
int32_t ClockMillisecs();  // the installed clock's reading
