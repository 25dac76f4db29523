// The cave's share of a logic tick, after the hero's: the other kinds of
// things, the time doors, the exit, and while no menu is shown the task
// counters, the heads-up display, the clock and the extra lives.
#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "cave/tile_anims.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/sound_events.h"
#include "creatures/effects.h"
#include "creatures/gem.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"
#include "creatures/pulsator.h"

int TGameLevel::Update() {
  // 1. The kinds.
  TAnim::Update();
  TGem::update();
  TFadeObject::Update();
  TExplosion::Update();
  TScoreMessage::update();
  TStarBurst::Update();
  TPulsator::Update();
  TMonster::Update();
  TGloop::Update();

  // 2. Door countdown.
  if (doorTime != 0 && fadeLevel == 0) {
    --doorMTime;
    if (doorMTime % 200 == 0) {
      --doorTime;
      if (doorTime == 0) CloseDoors();
    }
  }

  // 3. Bubble.
  if (bubbleTime != 0 && --bubbleTime == 0) bubble = -1;

  // 4. Exit.
  if (exitOpen == 0 && numTasks == exitKey) {
    if (exitKey == 0) {
      OpenExit();
    } else if (switchActive == 0) {
      ReplaceTiles(objExitSwitch, objExitSwitchArmed, 1);
      bubble = 1;
      bubbleTime = 600;
      switchActive = 1;
      PlayFx(Sfx::Tasks, 1.0f, -1, -1, 0);
    }
  }

  // 5. Only while no menu is shown.
  if (mainMenus != 0 || !player) return 0;
  GameServices::Get().CountersUpdate();
  GameServices::Get().HudUpdate();
  if (mTime > 0 && fadeLevel == 0 && player->dying == 0) {
    --mTime;
    if (mTime % 200 == 0) {
      --time;
      ++totalTime;
      if (initialTime > 0 && initialTasks > 0) {
        const long double b =
            (static_cast<long double>(time) / initialTime -
             static_cast<long double>(numTasks) / initialTasks) * 100.0L;
        if (b > 0) player->score = static_cast<int>(player->score + b);
      }
      if (time == 30) {
        bubble = 0;
        bubbleTime = 600;
        PlayFx(Sfx::TimeOut, 1.0f, -1, -1, 0);
      } else if (time == 0) {
        player->Kill(1);
      }
    }
  }
  if (player->score >= newLife) {
    if (player->lives < 99) {
      ++player->lives;
    } else {
      player->score += 10000;
      TScoreMessage::Create(player->x, player->y, 5);
    }
    PlayFx(Sfx::Life, 1.0f, -1, -1, 0);
    newLife += 100000;
  }
  return 0;
}
