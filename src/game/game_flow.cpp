#include "game/decorations.h"
#include "game/game_flow.h"

#include <algorithm>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "game/render.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "media/controls.h"
#include "media/fonts.h"
#include "media/input_reading.h"
#include "media/music.h"
#include "media/panels.h"
#include "media/sound_loader.h"
#include "sim/simulation.h"
#include "ui/menu.h"

int pauseResume = 0;
std::string saveWarning;

namespace {

const char kScoresNotSaved[] = "The high scores could not be saved: the disk may be full.";
const char kProgressNotSaved[] = "Your progress could not be saved: the disk may be full.";

constexpr int kTwoPageHeight = 900;  // lower screens show the table on two pages

bool MusicStreamed() { return musicLoaded == 0; }

}  // namespace

void EnterHighScore() {
  if (!levelSet || !player) return;
  bool notWritten = false;
  scorePosition = levelSet->CheckScore(gameState, player->score, player->startLevel,
                                       player->currentLevel, &notWritten);
  if (notWritten) saveWarning = kScoresNotSaved;
  if (scorePosition != 0) SaveProgress();
}

void SaveProgress() {
  if (!TProfile::SaveCurrent() && saveWarning.empty()) saveWarning = kProgressNotSaved;
}

int InitGame(int levelNumber, int mode) {
  StartGame(levelNumber, mode);
  if (currentController != kMouse) HidePointer();
  if (mode == GS_GAME || mode == GS_TUTORIAL) {
    gameScreen = SCR_GET_READY;
    textFadeRequest = 1.0f;
  } else if (mode == GS_DEMO) {
    gameScreen = SCR_DEMO_START;
    fadeRequest = 1.0f;
  } else if (mode == GS_PLAY_TEST) {
    gameScreen = SCR_NONE;
  }
  if (mode != GS_DEMO && mode != GS_PLAY_TEST) {
    const int tune = levelNumber % kLevelTunes;
    if (MusicStreamed() || musicSeq == 0) {
      // Loading a tune from its file takes a moment: say so first.
      if (MusicStreamed()) Render(1);
      TMusic::Play(tune, 1);
    } else {
      TMusic::Play(tune, 0);
    }
  }
  ResetTime();
  return 0;
}

int InitMenuGame() {
  // The hero and the cave exist from start-up on; without them (a tool or
  // a test that has none) only the music, the clock and the input are reset.
  if (player) {
    player->Init(0, GS_DEMO);
    player->Reset(1);
  }
  if (level) {
    level->Prepare(0, GS_DEMO);
    level->newLife = kFirstLifeScore;
  }
  TMusic::Play(kMenuTune, 1);
  ResetTime();
  FlushAll();
  if (mainMenus == 0) HidePointer();
  return 0;
}

int QuitGame() {
  if (gameState == GS_PLAY_TEST) {
    if (level) level->active = 0;
    gameState = GS_EDITOR;
    ShowPointer();
  } else {
    if (gameState == GS_GAME) EnterHighScore();
    if (MusicStreamed()) Render(1);
    InitMenuGame();
    gameState = GS_TITLE;
    fadeRequest = 0.0f;
  }
  // No in-game screen goes on running in the menus (after the last lesson
  // the lesson-complete screen is still up here).
  gameScreen = SCR_NONE;
  mainMenus = 1;
  FlushAll();
  return 0;
}

int PauseGame() {
  pauseResume = level ? level->active : 0;
  if (level) level->active = 0;
  gamePaused = 1;
  TMusic::Pause();
  FlushAll();
  return 0;
}

int UnpauseGame() {
  if (level) level->active = pauseResume;
  gamePaused = 0;
  TMusic::Resume();
  FlushAll();
  return 0;
}

int PrepareHighScoreTable() {
  if (!levelSet) return 0;
  menu = nullptr;
  if (scrHeight < kTwoPageHeight) {
    scoresPages = 2;
    scoresPage = scorePosition > 10 ? 1 : 0;
  } else {
    scoresPages = 1;
    scoresPage = 0;
  }
  scoresWidth = 0;
  for (const std::string& name : levelSet->hiNames)
    scoresWidth = std::max(scoresWidth, GetMainFontWidth(name));
  gameState = GS_HALL_OF_FAME;
  return 0;
}
