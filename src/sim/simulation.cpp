/*
 * Resets the shared game state, hero and cave for a new game, then advances them tick by tick.
 */
#include "sim/simulation.h"

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/random.h"

void StartGame(int index, int mode, std::optional<uint32_t> seed) {
  // A seed of 0 still reseeds; only an absent one skips this.
  if (seed) SeedRand(*seed);
  gameState = mode;
  mainMenus = 0;
  tempVars[kExtraTime] = 0;
  player->Init(index, mode);
  player->Reset(1);
  level->lastLevel = -1;
  level->newLife = kFirstLifeScore;
  level->Prepare(index, mode);
}

void PlayTick() {
  // With autoSpeed at 0 or below, the tick updates nothing.
  const int updates = autoSpeed;
  for (int i = 0; i < updates; ++i) {
    if (player) player->Update();
    level->Update();
  }
}
