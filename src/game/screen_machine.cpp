/*
 * Moves the in-game screens on by one tick and steps the two fade levels toward their requests. A
 * screen's handler waits out screenDelay, counts points from tempVars into player->score or reads
 * fire, then sets gameScreen, fromPreviousScr and the fades for what follows. Get-ready is the
 * exception: it only requests the fade-out, and UpdateTextFade takes the screen down when the text
 * is gone. The level bonus expects its tally in tempVars beforehand, while the completion tally is
 * filled in here by the end sequence.
 */
#include "game/screen_machine.h"

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/settings.h"
#include "game/counters.h"
#include "game/end_sequence.h"
#include "game/game_flow.h"
#include "game/hud.h"
#include "game/render.h"
#include "levels/level_set.h"
#include "media/controls.h"
#include "media/input_reading.h"
#include "media/music.h"
#include "media/sound_loader.h"
#include "platform/input.h"


namespace {

constexpr int kBonusStep = 100;        // level bonus points counted per tick
constexpr int kCompletionStep = 1000;  // completion bonus points counted per tick
constexpr int kCompletionPerLife = 1000;
// Longest wait on a closing screen, in ticks of screenDelay; fire cuts it short.
constexpr int kEndScreenTicks = 2000;

// Button 0 counts as a press; only a negative result means none.
bool Fire() { return GetFireButton() >= 0; }
// Fire, read only once the screen's text is fully shown: earlier presses
// are flushed when the text completes.
bool FireOnceShown() { return textFade == 1.0f && Fire(); }

bool MusicStreamed() { return musicLoaded == 0; }

// The tune of the level or lesson about to start: with streamed music it
// is loaded from its file (after a frame that says so), and with
// pre-loaded music played in sequence the tune just goes on.
void PlayNextLevelTune(int levelIndex) {
  if (!MusicStreamed() && musicSeq != 0) return;
  if (MusicStreamed()) Render(1);
  // The remainder starts the tunes over from 0 once the level index reaches kLevelTunes.
  TMusic::Play(levelIndex % kLevelTunes, 1);
}

// Without a set this is 0, so the level just played counts as the last one.
int SetLevels() { return levelSet ? levelSet->numLevels : 0; }

// Back to the title, with the demo started again behind it; the cover
// fades away over the last picture.
void ReturnToTitle(int from) {
  InitMenuGame();
  gameState = GS_TITLE;
  gameScreen = SCR_NONE;
  fromPreviousScr = from;
  mainMenus = 1;
  fadeRequest = 0.0f;
  FlushAll();
}

// The next level's or lesson's get-ready text fades in over the bonus.
void StartNextLevel(int mode) {
  PlayNextLevelTune(player->currentLevel);
  textFade = 0.0f;
  textFadeRequest = 1.0f;
  gameScreen = SCR_GET_READY;
  fromPreviousScr = SCR_LEVEL_BONUS;
  player->Reset(1);
  level->Prepare(player->currentLevel, mode);
}

// Fire only asks for both fades here. gameScreen stays SCR_GET_READY until UpdateTextFade reaches
// the end, and the first step down from 1 already keeps FireOnceShown from answering again.
void GetReady() {
  if (!FireOnceShown()) return;
  FlushAll();
  fadeRequest = 0.0f;
  textFadeRequest = 0.0f;
  fromPreviousScr = -1;
  if (showHUD == 0) {
    TCounters::Hide(0);
    THUD::Hide(0);
  }
}

// A normal game passes three stages: the delay, the count and a wait for fire. A lesson has no
// count and goes on by itself when the delay is over.
void LevelBonus() {
  if (gameState == GS_GAME) {
    if (screenDelay != 0) {
      --screenDelay;
      if (FireOnceShown()) screenDelay = 0;
    } else if (tempVars[kTallyTotal] != 0) {
      // Time, then map, then life.
      for (int slot : {kTallyTime, kTallyMap, kTallyLife}) {
        // One slot pays per tick, and the total drops by the same step. The total must be the sum
        // of the slots and a multiple of kBonusStep, since the count ends only at exactly 0: 300
        // takes three ticks, while 250 would step past it to -50.
        if (tempVars[slot] != 0) {
          tempVars[slot] -= kBonusStep;
          break;
        }
      }
      tempVars[kTallyTotal] -= kBonusStep;
      player->score += kBonusStep;
      if (tempVars[kTallyTotal] == 0) {
        const bool lastLevel = player->currentLevel + 1 >= SetLevels();
        // Pre-loaded music in sequence plays on into the next level; in other cases, and after the
        // last level, it fades out.
        if (!(musicLoaded != 0 && musicSeq != 0 && !lastLevel)) TMusic::Kill(2.0f);
        // Drops presses made during the count, so that leaving the screen takes a new one.
        FlushAll();
      }
    } else if (Fire()) {
      // Level indices are 0-based: in a set of 10, finishing level 9 makes this 10 and leads to
      // the end sequence.
      ++player->currentLevel;
      if (player->currentLevel < SetLevels()) {
        StartNextLevel(GS_GAME);
      } else {
        // Presented while gameScreen still names the bonus, ahead of the end sequence's set-up and
        // its tune.
        Render(1);
        fromPreviousScr = SCR_LEVEL_BONUS;
        gameScreen = SCR_END_SEQUENCE;
        deathMessage = 0;
        level->active = 0;
        textFade = 0.0f;
        textFadeRequest = 1.0f;
        THUD::Hide(0);
        TCounters::Hide(0);
        TEndSequence::Init();
        TMusic::Play(kMenuTune, 1);
      }
    }
  } else if (gameState == GS_TUTORIAL) {
    if (screenDelay != 0) {
      --screenDelay;
      if (FireOnceShown()) screenDelay = 0;
    } else {
      ++player->currentLevel;
      if (tutLevels && player->currentLevel < tutLevels->numLevels) {
        StartNextLevel(GS_TUTORIAL);
      } else {
        QuitGame();
      }
    }
  }
}

void GameOver() {
  if (screenDelay != 0) {
    --screenDelay;
    // Plain Fire: a press counts here even while the text is still fading in.
    if (Fire()) screenDelay = 0;
  } else {
    ReturnToTitle(SCR_GAME_OVER);
  }
}

void EndSequence() {
  if (Fire()) {
    // currentLevel is already one past the last level, so the difference is the number of levels
    // played. Starting at 0 in a set of 10 with 3 lives left gives 10 * 3 * 1000 = 30000, counted
    // off in 30 ticks.
    tempVars[kCompletionLevels] = player->currentLevel - player->startLevel;
    tempVars[kCompletionLives] = player->lives;
    tempVars[kCompletionTotal] =
        tempVars[kCompletionLevels] * tempVars[kCompletionLives] * kCompletionPerLife;
    gameScreen = SCR_COMPLETION_BONUS;
    fromPreviousScr = SCR_END_SEQUENCE;
    screenDelay = kEndScreenTicks;
    textFade = 0.0f;
    textFadeRequest = 1.0f;
    FlushAll();
  } else {
    TEndSequence::Update();
  }
  TFallingGem::Update();
}

void LifeLost() {
  // Waits until the cover hides the cave completely, so the reset and the new level set-up are not
  // seen. The exact comparison works because UpdateCoverFade clamps to 1.
  if (fadeLevel != 1.0f) return;
  textFade = 0.0f;
  textFadeRequest = 1.0f;
  fromPreviousScr = SCR_LIFE_LOST;
  if (player->lives != 0) {
    gameScreen = SCR_GET_READY;
    player->Reset(0);
    THUD::Show();
    level->Prepare(player->currentLevel, gameState);
    FlushAll();
  } else {
    gameScreen = SCR_GAME_OVER;
    screenDelay = kEndScreenTicks;
    deathMessage = 3;
    level->active = 0;
    THUD::Hide(0);
    TCounters::Hide(0);
    EnterHighScore();
    TMusic::Kill(2.0f);
    FlushAll();
  }
}

void DemoStart() {
  if (fadeLevel != 1.0f) return;
  InitGame(0, GS_DEMO);
  FlushAll();
  fadeRequest = 0.0f;
  gameScreen = SCR_NONE;
  THUD::Show();
  TCounters::Show();
}

void CompletionBonus() {
  if (screenDelay != 0) {
    --screenDelay;
    if (FireOnceShown()) {
      screenDelay = 0;
    } else if (textFade < 1.0f) {
      // Keeps the end sequence moving under the text until the text is fully shown.
      TEndSequence::Update();
    }
  } else if (tempVars[kCompletionTotal] != 0) {
    tempVars[kCompletionTotal] -= kCompletionStep;
    player->score += kCompletionStep;
    if (tempVars[kCompletionTotal] == 0) FlushAll();
  } else if (Fire()) {
    // Entered only now, when the whole completion bonus has been added to the score.
    EnterHighScore();
    gameScreen = SCR_FINAL;
    fromPreviousScr = SCR_COMPLETION_BONUS;
    textFade = 0.0f;
    textFadeRequest = 1.0f;
    screenDelay = kEndScreenTicks;
    FlushAll();
  }
  TFallingGem::Update();
}

void FinalScreen() {
  if (screenDelay != 0) {
    --screenDelay;
    if (FireOnceShown()) screenDelay = 0;
  } else {
    ReturnToTitle(SCR_FINAL);
  }
}

}  // namespace

// Only 0 and 1 are clamped, so a request should be one of these two; the clamping lets other code
// compare fadeLevel with them exactly.
void UpdateCoverFade() {
  if (fadeLevel == fadeRequest) return;
  if (fadeRequest > fadeLevel) {
    fadeLevel += kFadeStep;
    if (fadeLevel > 1.0f) fadeLevel = 1.0f;
  } else {
    fadeLevel -= kFadeStep;
    if (fadeLevel < 0.0f) fadeLevel = 0.0f;
  }
}

void UpdateTextFade() {
  if (textFade == textFadeRequest) return;
  if (textFadeRequest > textFade) {
    textFade += kFadeStep;
    if (textFade > 1.0f) textFade = 1.0f;
    if (textFade == 1.0f) FlushAll();  // presses made while it appeared are dropped
  } else {
    textFade -= kFadeStep;
    if (textFade < 0.0f) {
      textFade = 0.0f;
      // Has to come before gameScreen is cleared below. With the mouse steering, play then begins
      // with the pointer at the middle of the screen.
      if (gameScreen == SCR_GET_READY && currentController == kMouse)
        platform::MoveMouse(scrWidth / 2, scrHeight / 2);
      gameScreen = SCR_NONE;
      fromPreviousScr = -1;
    }
    if (textFade == 0.0f) FlushAll();
  }
}

// The switch reads gameScreen once, so a screen chosen by a handler gets its own first tick on the
// next call.
void UpdateGameScreens() {
  switch (gameScreen) {
    case SCR_GET_READY: GetReady(); break;
    case SCR_LEVEL_BONUS: LevelBonus(); break;
    case SCR_MAP: level->UpdateMap(); break;
    case SCR_GAME_OVER: GameOver(); break;
    case SCR_END_SEQUENCE: EndSequence(); break;
    case SCR_LIFE_LOST: LifeLost(); break;
    case SCR_DEMO_START: DemoStart(); break;
    case SCR_COMPLETION_BONUS: CompletionBonus(); break;
    case SCR_FINAL: FinalScreen(); break;
    default: break;
  }
}
