/*
 * Defines the program-wide state with its start values, and levels the logic clock with whichever
 * millisecond clock is installed.
 */
#include "core/game_state.h"

#include "platform/clock.h"

int gameState = GS_TITLE;
int gameScreen = SCR_NONE;
int mainMenus = 1;
int exitGame = 0;
float fadeLevel = 0.0f, fadeRequest = 0.0f;
float textFade = 0.0f, textFadeRequest = 0.0f;
int fromPreviousScr = -1;
int screenDelay = 0;
int deathMessage = 0;
int scorePosition = 0;
int autoSpeed = 1;
int gamePaused = 0;
int lostFocus = 0;
int32_t systemTime = 0, gameTime = 0, frameStartTime = 0;
int frameCount = 0;

int32_t ClockServices::Millisecs() { return platform::Millisecs(); }
int32_t ClockMillisecs() { return ClockServices::Get().Millisecs(); }

int ResetTime() {
  // The mask clears the sign bit, so a negative reading still gives a non-negative time: -1
  // becomes 2147483647.
  systemTime = ClockMillisecs() & 0x7FFFFFFF;
  gameTime = systemTime;
  frameStartTime = systemTime;
  frameCount = 0;
  return 0;
}
