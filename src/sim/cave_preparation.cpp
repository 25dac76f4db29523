// Turning a stored level into the cave in play.
#include <algorithm>

#include "cave/earth.h"
#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/random.h"
#include "creatures/boulder.h"
#include "creatures/effects.h"
#include "creatures/gem.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"
#include "creatures/pulsator.h"

namespace {

// The source level a mode plays: 0 and 15 the current set, 1 the demo's
// first level, 2 a lesson. Null when the set or the level is missing.
const TLevel* SourceLevel(int index, int mode) {
  const std::shared_ptr<TLevelSet>& set =
      mode == GS_DEMO ? demoSet : mode == GS_TUTORIAL ? tutLevels : levelSet;
  if (!set) return nullptr;
  const size_t i = mode == GS_DEMO ? 0 : size_t(index);
  if (index < 0 && mode != GS_DEMO) return nullptr;
  if (i >= set->levels.size() || !set->levels[i]) return nullptr;
  return set->levels[i].get();
}

}  // namespace

void DeleteCaveThings() {
  TGem::DeleteAll();
  TBoulder::DeleteAll();
  TPulsator::DeleteAll();
  TMonster::DeleteAll();
  TGloop::DeleteAll();
  TFadeObject::DeleteAll();
  TExplosion::DeleteAll();
  TPadMessage::DeleteAll();
  TScoreMessage::DeleteAll();
  TStarBurst::DeleteAll();
}

int TGameLevel::Prepare(int index, int mode) {
  const TLevel* source = SourceLevel(index, mode);
  if (!source) {
    // Nothing to play: the lists are emptied and the cave stands still.
    DeleteCaveThings();
    active = 0;
    return 0;
  }
  return PrepareFrom(*source, index, mode);
}

int TGameLevel::PrepareFrom(const TLevel& src, int index, int mode) {
  // 1. The lists of the cave's things.
  DeleteCaveThings();

  // 2. Counters and states.
  numGems = numSafes = numTrans = transRows = numPads = numTasks = numEarth = numBonus = 0;
  std::fill(std::begin(safes), std::end(safes), 0);
  exitKey = exitOpen = switchActive = doorTime = doorMTime = gotMap = 0;
  std::fill(std::begin(wallCounts), std::end(wallCounts), 0);
  bubble = -1;
  teleport = 0;
  levelComplete = 0;
  // A cave without an exit has none: nothing of an earlier cave is opened.
  exitX = exitY = -1;

  // 3. Size. Levels built by the editor or by tests come without the
  // reader's bounds.
  width = std::clamp(src.width, 1, kLevelMaxSize);
  height = std::clamp(src.height, 1, kLevelMaxSize);

  // 4, 5. The clock with the extra time earned on the previous level.
  int& extra = tempVars[kExtraTime];
  if (extra != 0) extra = 5 * ((src.timeLimit * extra) / 1000);
  timeLimit = src.timeLimit + extra;
  time = initialTime = timeLimit;
  mTime = time * 200;

  // 6. Settings and links; a link with a cell outside the cave is dropped.
  gloopSpeed = src.gloopSpeed;
  doorDelay = src.doorDelay;
  monsterDelay = src.monsterDelay;
  auto copyRows = [this](const int (*from)[4], int n, int (*to)[4]) {
    int kept = 0;
    n = std::clamp(n, 0, kLevelMaxLinks);
    for (int r = 0; r < n; ++r) {
      if (!Inside(from[r][0], from[r][1]) || !Inside(from[r][2], from[r][3])) continue;
      std::copy(from[r], from[r] + 4, to[kept]);
      ++kept;
    }
    return kept;
  };
  numTrans = transRows = copyRows(src.trans, src.numTrans, trans);
  numPads = copyRows(src.pads, src.numPads, pads);

  // 7. The cell loop.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int c = src.map[x][y];
      if (!IsLevelCode(c)) c = objEmpty;
      map[kLayerOccupancy][x][y] = c == objPulsator ? objEmpty : c;
      const bool mover = c == objBoulder || c == objEgg || c == objGloop || c == objHero ||
                         c == objPulsator;
      map[kLayerItem][x][y] = mover ? objEmpty : c;
      switch (c) {
        case objHero:
          if (player) {
            player->x = x * 64;
            player->y = y * 64;
            player->mapX = player->oldMapX = x;
            player->mapY = player->oldMapY = y;
            player->stepCount = 0;
          }
          break;
        case objGem:
          ++numGems;
          ++numTasks;
          TGem::Create(x, y);
          break;
        case objBoulder:
        case objEgg:
          TBoulder::Create(c, x, y);
          break;
        case objEarth:
          ++numEarth;
          break;
        case objPulsator:
          TPulsator::Create(x, y);
          ++numPulsators;
          ++numGems;
          numTasks += 2;
          break;
        case objGloop:
          TGloop::Create(x, y, 1);
          break;
        case objExitShut:
          exitX = x;
          exitY = y;
          break;
        case objExitSwitch:
          if (exitKey == 0) {
            exitKey = 1;
            ++numTasks;
          }
          break;
        default:
          if (c >= objSafe && c < objSafe + 4) {
            if (safes[c - objSafe] == 0) {
              safes[c - objSafe] = 1;
              ++numSafes;
              ++numTasks;
            }
            ++numGems;
            ++numTasks;
          } else if (c >= objLetterB && c <= objLetterS) {
            ++numBonus;
          } else if (c >= 56 && c <= 71) {
            ++wallCounts[0];
          } else if (c >= 46 && c <= 55) {
            ++wallCounts[1];
          } else if (c >= 88 && c <= 103) {
            ++wallCounts[2];
          } else if (c >= 72 && c <= 87) {
            ++wallCounts[3];
          }
          break;
      }
    }
  }

  // 8 to 11.
  numTasks += numTrans;
  initialTasks = numTasks;
  GameServices::Get().CountersSet(numGems, numSafes, numTrans, numMonsters, numPulsators, exitKey);
  GameServices::Get().HudInit();
  TEarth::Init();
  if (numEarth != 0) earthBonus = 5000;
  totalTime = 0;

  // 12 to 15. The looks.
  int dominant = 0;
  for (int f = 1; f < 4; ++f)
    if (wallCounts[f] > wallCounts[dominant]) dominant = f;
  const bool newLooks = index != lastLevel || mode == GS_DEMO;
  if (newLooks) {
    wallStyles[0] = RandRange(0, 2);
    wallStyles[1] = RandRange(0, 1);
    wallStyles[2] = RandRange(0, 1);
  }
  // Family 0.
  if (wallStyles[0] != 0) {
    const int to = wallStyles[0] == 1 ? 118 : 134;
    for (int i = 0; i < 16; ++i) ReplaceTiles(56 + i, to + i, 1);
  }
  if (dominant == 0) padding = wallStyles[0] == 0 ? 56 : wallStyles[0] == 1 ? 118 : 134;
  // Family 1.
  if (wallStyles[1] != 0)
    for (int c = 46; c <= 55; ++c) ReplaceTiles(c, c + 62, 1);
  if (dominant == 1) padding = wallStyles[1] == 0 ? 46 : 108;
  // Family 2.
  if (wallStyles[2] != 0)
    for (int c = 88; c <= 103; ++c) ReplaceTiles(c, c + 62, 1);
  if (dominant == 2) padding = 134;
  // Family 3.
  if (dominant == 3) padding = 72;
  if (newLooks) background = RandRange(0, 3);

  // 16.
  lastLevel = index;
  active = 1;
  return 0;
}
