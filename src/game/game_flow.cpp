#include "game/game_flow.h"

#include "core/game_state.h"
#include "media/input_reading.h"
#include "media/music.h"
#include "media/panels.h"

int pauseResume = 0;
int scoresPages = 0;
int scoresPage = 0;
int scoresWidth = 0;

int InitGame(int levelNumber, int mode) { return 0; }

int InitMenuGame() {
  TMusic::Play(6, 1);
  ResetTime();
  FlushAll();
  if (mainMenus == 0) HidePointer();
  return 0;
}

int QuitGame() { return 0; }
int PauseGame() { return 0; }
int UnpauseGame() { return 0; }
int PrepareHighScoreTable() { return 0; }
