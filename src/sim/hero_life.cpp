// How a game and a level start the hero, and his death.
#include <algorithm>

#include "cave/game_recorder.h"
#include "cave/player.h"
#include "core/character_tables.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/sound_events.h"
#include "levels/level_set.h"

namespace {

// Slot 0 of an animation's row is its delay, which is why frame starts at 1.
int DobbDelay(int anim) { return dobbAnims[anim][0]; }

}  // namespace

void TPlayer::Init(int levelIndex, int mode) {
  score = 0;
  if (mode == GS_DEMO) {
    lives = 1;
    auto_ = 1;
    if (bufferDemo) bufferDemo->Cue();
  } else if (mode == GS_TUTORIAL || mode == GS_PLAY_TEST) {
    lives = 1;
    auto_ = 0;
  } else {
    lives = 3;
    auto_ = 0;
  }
  currentLevel = startLevel = levelIndex;
}

// A nonzero newLevel is the first try at a level, zero a retry. In a normal game a retry plays the
// recording back if AutoPlay is on, and otherwise starts a fresh one.
void TPlayer::Reset(int newLevel) {
  anim = 0;
  frame = 1;
  frameDelay = DobbDelay(0);
  frameTime = frameDelay;
  stepCount = 0;
  dying = 0;
  rise = 0;
  autoSpeed = 1;
  if (gameState == GS_GAME) {
    if (newLevel != 0) {
      lifeBonus = 10000;
      mapBonus = 5000;
      if (bufferGame) bufferGame->Reset();
    } else {
      // Each retry costs 1000, down to zero: 10000 is 7000 after three.
      if (lifeBonus != 0) lifeBonus = std::max(0, lifeBonus - 1000);
      if (GameServices::Get().AutoPlay() == 0) {
        if (bufferGame) bufferGame->Reset();
      } else {
        autoSpeed = 1;
        if (bufferGame) bufferGame->Cue();
      }
    }
  } else if (gameState == GS_TUTORIAL) {
    if (newLevel != 0) {
      lifeBonus = 10000;
    } else if (lifeBonus != 0) {
      lifeBonus = std::max(0, lifeBonus - 1000);
    }
    // The last tutorial is recorded on the first try and played back on a retry.
    if (tutLevels && currentLevel == tutLevels->numLevels - 1 && bufferGame) {
      if (newLevel != 0) {
        bufferGame->Reset();
      } else {
        autoSpeed = 1;
        bufferGame->Cue();
        auto_ = 1;
      }
    }
  }
}

// Cause 0 gives dying 1 and any other cause 2, which the clock uses and RunReplay reports as a
// timeout.
void TPlayer::Kill(int cause) {
  dying = cause == 0 ? 1 : 2;
  anim = 7;
  frame = 1;
  frameDelay = DobbDelay(7);
  if (lives != 0) {
    --lives;
    if (gameState == GS_TUTORIAL && lives == 0) lives = 1;
  }
  tempVars[kExtraTime] = 0;
  PlayFx(Sfx::Death, 1.0f, -1, -1, 0);
  deathMessage = dying;
  // Tested before auto_ is cleared below, so a death during playback does not mark the recording
  // again.
  if (gameState != GS_DEMO && mainMenus == 0 && auto_ == 0 && bufferGame) bufferGame->MarkEnd();
  auto_ = 0;
  autoSpeed = 1;
}
