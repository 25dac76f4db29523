// The hero's arrival on a cell: the deadly cells, the pick-ups and the task
// gates they open, keys and safes, transporters, pads, the exit switch and
// the exit.
#include <algorithm>

#include "cave/earth.h"
#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/sound_events.h"
#include "core/tick_input.h"
#include "creatures/boulder.h"
#include "creatures/effects.h"
#include "creatures/gloop.h"
#include "levels/level_set.h"

// Walk calls this when a step ends and Update when a transport ends, with mapX and mapY already on
// the new cell. What he has reached is taken from the item layer, because Walk put objHero in the
// occupancy layer when the step began.
void TPlayer::ProcessObject() {
  GameServices& io = GameServices::Get();
  auto& cells = level->map;
  if (!level->Inside(mapX, mapY)) {
    Kill(0);
    return;
  }
  const int item = cells[kLayerItem][mapX][mapY];
  const auto& gloop = TGloop::map[mapX][mapY];
  // Gloop kills only once its deadly flag is set; a boulder in the cell kills whatever the item
  // is.
  if (objMovementData[kMoverHero][size_t(item)] == 0 || TBoulder::map[mapX][mapY] ||
      (gloop && gloop->deadly != 0)) {
    Kill(0);
    return;
  }

  switch (item) {
    case objGem:
      score += 100;
      // ClearTile leaves the counters alone, so they are lowered here, and the gates are tested
      // after that.
      --level->numGems;
      --level->numTasks;
      io.CountersUpdateValue(0, level->numGems);
      level->ClearTile(mapX, mapY);
      PlayFx(Sfx::Gem, 1.0f, float(x), float(x), 0);
      TStarBurst::Create(x, y, 0, 8, 64.0f, 100);
      TScoreMessage::Create(x, y, 1);
      if (level->numGems == 0) level->ReplaceTiles(objGateGems, objEmpty, 0);
      break;
    case objEarth:
      score += 1;
      if (--level->numEarth == 0) {
        score += level->earthBonus;
        TScoreMessage::Create(x, y, 4);
      }
      level->ClearTile(mapX, mapY);
      break;
    case objKey:
    case objKey + 1:
    case objKey + 2:
    case objKey + 3: {
      const int colour = item - objKey;
      score += 300;
      level->ClearTile(mapX, mapY);
      PlayFx(Sfx::Key, 1.0f, float(x), float(x), 0);
      TScoreMessage::Create(x, y, 2);
      // A second key of the same colour finds the safe entry already zero and only scores, so
      // numSafes and numTasks are not lowered twice.
      if (level->safes[colour] != 0) {
        level->safes[colour] = 0;
        --level->numSafes;
        --level->numTasks;
        io.CountersUpdateValue(1, level->numSafes);
        level->ReplaceTiles(objSafe + colour, objGem, 0);
        if (level->numSafes == 0) level->ReplaceTiles(objGateSafes, objEmpty, 0);
      }
      break;
    }
    case objTransporter:
      // False means he died on the transporter. After true, mapX and mapY may already name the
      // destination, and the last line of this method then marks that cell as his.
      if (!StartTransport()) return;
      break;
    case objPad:
      level->BlowPad(mapX, mapY);
      break;
    case objExitSwitchArmed:
      if (level->exitOpen == 0) {
        level->OpenExit();
        level->ReplaceTiles(objExitSwitchArmed, objExitSwitch, 0);
        --level->numTasks;
        // With exitOpen set and the switch's own task taken off, no exit key count is left to wait
        // for.
        level->exitKey = 0;
        io.CountersUpdateValue(5, 0);
      }
      break;
    case objExitOpen:
      CompleteLevel();
      break;
    case objDoorSwitch:
      level->OpenDoors();
      break;
    case objClock:
      level->time = level->initialTime;
      // The clock runs at 200 ticks a unit, so an initial time of 120 gives 24000.
      level->mTime = level->time * 200;
      level->ClearTile(mapX, mapY);
      PlayFx(Sfx::Clock, 1.0f, float(x), float(x), 0);
      break;
    case objMap:
      level->ClearTile(mapX, mapY);
      level->gotMap = 1;
      score += 50;
      PlayFx(Sfx::Map, 1.0f, float(x), float(x), 0);
      TScoreMessage::Create(x, y, 0);
      break;
    case objLetterB:
    case objLetterO:
    case objLetterN:
    case objLetterU:
    case objLetterS:
      --level->numBonus;
      score += 500;
      level->ClearTile(mapX, mapY);
      PlayFx(Sfx::Bonus, 1.0f, float(x), float(x), 0);
      TStarBurst::Create(x, y, 3, 12, 96.0f, 100);
      if (level->numBonus == 0) {
        score += 5000;
        // The two messages are set 32 pixels apart, so that the bonus for the last letter does not
        // cover the letter's own.
        TScoreMessage::Create(x, y - 16, 5);
        TScoreMessage::Create(x, y + 16, 3);
      } else {
        TScoreMessage::Create(x, y, 3);
      }
      break;
    case objHeart:
      if (lives < 99) {
        ++lives;
      } else {
        score += 10000;
        TScoreMessage::Create(x, y, 5);
      }
      level->ClearTile(mapX, mapY);
      PlayFx(Sfx::Life, 1.0f, float(x), float(x), 0);
      TStarBurst::Create(x, y, 4, 12, 96.0f, 100);
      break;
    case objSkull:
      Kill(0);
      break;
    default:
      // Other cells he may enter, arrows for example, keep their item for the next visit.
      TEarth::Clear(mapX, mapY);
      break;
  }
  // ClearTile empties the occupancy layer too, so after a pick-up he has to be put back.
  cells[kLayerOccupancy][mapX][mapY] = objHero;
}

// Returns false only if he was killed. A cell without a row, or whose row is used up, does nothing
// and returns true. Otherwise his cell changes at once while x and y stay behind; Update then
// takes teleport through 3, 2 and 1 back to 0.
bool TPlayer::StartTransport() {
  GameServices& io = GameServices::Get();
  int r = -1;
  for (int i = 0; i < level->transRows; ++i) {
    if (level->trans[i][0] == mapX && level->trans[i][1] == mapY) {
      r = i;
      break;
    }
  }
  if (r < 0) return true;
  const int destX = level->trans[r][2], destY = level->trans[r][3];
  if (!level->Inside(destX, destY)) {
    // Nowhere to go inside the cave: the transporter kills.
    Kill(0);
    return false;
  }
  teleX = mapX;
  teleY = mapY;
  mapX = destX;
  mapY = destY;
  oldx = x;
  oldy = y;
  teleport = 3;
  // The flight takes 64 ticks, so this is pixels per tick: from x 128 to column 7, at 448, it is
  // 320 / 64 = 5.
  teleXdir = float(mapX * 64 - oldx) / 64.0f;
  teleYdir = float(mapY * 64 - oldy) / 64.0f;
  teleCount = 100;
  // Only the row is retired here; Update clears the transporter's cell when phase 3 ends.
  level->trans[r][0] = -1;
  --level->numTrans;
  --level->numTasks;
  io.CountersUpdateValue(2, level->numTrans);
  PlayFx(Sfx::TeleportOut, 1.0f, -1, -1, 0);
  TScoreMessage::Create(oldx, oldy, 2);
  score += 300;
  if (level->numTrans == 0) level->ReplaceTiles(objGateTransporters, objEmpty, 0);
  return true;
}

// Only a normal game or a tutorial goes on to the bonus screen; a demo, or any level behind the
// menus, starts the menu game again.
void TPlayer::CompleteLevel() {
  GameServices& io = GameServices::Get();
  if (mainMenus != 0 || gameState == GS_DEMO) {
    io.InitMenuGame();
    return;
  }
  if (gameState == GS_GAME) {
    const int t = level->time;
    tempVars[kTallyTime] = t * 100;
    tempVars[kTallyMap] = level->gotMap != 0 ? mapBonus : 0;
    tempVars[kTallyLife] = lifeBonus;
    // With 45 left on the clock, the map found and both bonuses untouched, this is 4500 + 5000 +
    // 10000 = 19500.
    tempVars[kTallyTotal] = tempVars[kTallyTime] + tempVars[kTallyMap] + tempVars[kTallyLife];
    tempVars[kTallyLevel] = currentLevel + 1;
    // currentLevel counts from zero: index 2 in a set of 10 is shown as level 3 with 7 to go.
    tempVars[kTallyLevelsToGo] = (levelSet ? levelSet->numLevels : 0) - currentLevel - 1;
    // A level without a clock leaves no share of time to carry over.
    tempVars[kExtraTime] = level->initialTime > 0
                      ? std::clamp(int(double(t) / double(level->initialTime) * 100.0), 0, 100)
                      : 0;
    io.ProfileAddLevel(currentLevel);
    screenDelay = 800;
  } else if (gameState == GS_TUTORIAL) {
    const bool last = tutLevels && currentLevel + 1 == tutLevels->numLevels;
    if (!io.MusicInSequence() || last) io.MusicKill(2);
    screenDelay = last ? 800 : 400;
  } else {
    io.QuitGame();
    return;
  }
  gameScreen = SCR_LEVEL_BONUS;
  level->levelComplete = 1;
  fadeRequest = 1;
  textFade = 0;
  textFadeRequest = 1;
  io.HudShow();
  io.CountersShow();
  InputServices::Get().Flush();
}
