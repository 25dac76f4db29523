// The cave's cell operations: clearing a cell, replacing every cell of a
// code (with what that does to whatever stands there), a pad's blast, the
// exit and the time doors.
#include "cave/earth.h"
#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/sound_events.h"
#include "creatures/boulder.h"
#include "creatures/effects.h"
#include "creatures/gem.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"

namespace {

float HeroX() { return player ? float(player->x) : 0.0f; }

}  // namespace

// Counters such as numGems and numTasks are left to the caller; this empties the cell in both
// layers and tells the classes that keep their own record of it. A cell outside the cave is
// ignored.
int TGameLevel::ClearTile(int x, int y) {
  if (!Inside(x, y)) return 0;
  const int item = map[kLayerItem][x][y];
  if (item == objPad) {
    for (int r = 0; r < numPads; ++r) {
      if (pads[r][0] == x && pads[r][1] == y) {
        // No cell inside the cave has x -1, so a later search of the rows passes over this one.
        pads[r][0] = -1;
        break;
      }
    }
  } else if (item == objGem) {
    TGem::Kill(x, y);
  }
  // Gloop goes whatever the item beneath it: a pad may hold gloop.
  if (TGloop::map[x][y]) TGloop::Kill(x, y, 1);
  map[kLayerOccupancy][x][y] = objEmpty;
  map[kLayerItem][x][y] = objEmpty;
  TEarth::Clear(x, y);
  return 0;
}

int TGameLevel::ReplaceTiles(int from, int to, int quiet) {
  int count = 0;
  return ReplaceCounted(from, to, quiet, count);
}

// Cells are matched by the item layer, so one with something standing on it changes too. The
// result is the mean pixel x of the changed cells, used to place a sound: columns 2 and 5 give
// (128 + 320) / 2 = 224. It is 0 both for no match and for column 0 alone, and count tells the two
// apart.
int TGameLevel::ReplaceCounted(int from, int to, int quiet, int& count) {
  long long sum = 0;
  count = 0;
  const bool gate = from >= objGateGems && from <= objGatePulsators;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (map[kLayerItem][x][y] != from) continue;
      map[kLayerItem][x][y] = to;
      if (to == objGem) TGem::Create(x, y);
      sum += x * 64;
      ++count;
      const int occ = map[kLayerOccupancy][x][y];
      // A bare cell shows its item in both layers, so both must change; otherwise the code here
      // belongs to whatever stands on the cell.
      if (occ == from) {
        map[kLayerOccupancy][x][y] = to;
      } else if (occ == objHero) {
        // A second Kill would take another life, hence the test of dying.
        if (player && player->dying == 0 && objMovementData[kMoverHero][size_t(to)] == 0)
          player->Kill(0);
      } else if (occ == objBoulder || occ == objEgg || occ == objBoulderMoving) {
        TBoulder::Kill(x, y, 0);
      } else if (occ == objGloop) {
        if (from != objExitSwitch) TGloop::Kill(x, y, 1);
      } else if (occ == objMonster) {
        TMonster::Check(to, x * 64, y * 64);
      }
      if (gate) {
        TExplosion::Create(x * 64, y * 64, 0, 1);
      } else if (quiet == 0) {
        TFadeObject::Create(from, x * 64, y * 64, 0.01f);
        if (from >= objSafe && from < objSafe + 4)
          TStarBurst::Create(x * 64, y * 64, 1, 12, 96.0f, 100);
      }
      TEarth::Clear(x, y);
    }
  }
  if (count == 0) return 0;
  const int average = int(sum / count);
  if (gate) PlayFx(Sfx::Explosion, 1.0f, float(average), HeroX(), 0);
  return average;
}

int TGameLevel::BlowPad(int x, int y) {
  int r = -1;
  for (int i = 0; i < numPads; ++i) {
    if (pads[i][0] == x && pads[i][1] == y) {
      r = i;
      break;
    }
  }
  if (r < 0) {
    // A pad cell without its row: the pad is used up without a blast.
    ClearTile(x, y);
    return 0;
  }
  const int tx = pads[r][2], ty = pads[r][3];
  const int c = Read(tx, ty);
  if (c == objBoulder || c == objEgg || c == objBoulderMoving) {
    // An object moving in is destroyed as one at rest would be.
    TBoulder::Kill(tx, ty, 0);
  } else if (c == objEarth) {
    // ClearTile does not count earth, so a blast has to count it here.
    if (--numEarth == 0 && player) {
      player->score += 5000;
      TScoreMessage::Create(tx * 64, ty * 64, 4);
    }
  }
  // The target is read afresh, after a boulder's end and before ClearTile empties it.
  TPadMessage::Create(x, y, objCriticalData[size_t(Read(tx, ty))]);
  ClearTile(x, y);
  ClearTile(tx, ty);
  TExplosion::Create(tx * 64, ty * 64, 0, 0);
  TMonster::Check(objBlockadeHidden, tx * 64, ty * 64);
  pads[r][0] = -1;
  return 0;
}

int TGameLevel::OpenExit() {
  if (!Inside(exitX, exitY)) return 0;
  map[kLayerOccupancy][exitX][exitY] = objExitOpen;
  map[kLayerItem][exitX][exitY] = objExitOpen;
  TFadeObject::Create(objExitShut, exitX * 64, exitY * 64, 0.01f);
  bubble = 2;
  bubbleTime = 600;
  PlayFx(Sfx::Exit, 1.0f, float(exitX * 64), HeroX(), 0);
  // Stops the exit test in Update from opening it again.
  exitOpen = 1;
  return 0;
}

int TGameLevel::OpenDoors() {
  if (doorMTime == 0) {
    int count = 0;
    const int average = ReplaceCounted(objDoorShut, objDoorOpen, 1, count);
    if (count > 0) PlayFx(Sfx::Door, 1.0f, float(average), HeroX(), 0);
  }
  // Update drops doorTime once in 200 ticks, so both counters run out together: a delay of 5 sets
  // 1000, doorTime falls at 800, 600, 400, 200 and 0, and the last fall closes the doors. A call
  // before that only renews the countdown.
  doorTime = doorDelay;
  doorMTime = doorDelay * 200;
  return 0;
}

int TGameLevel::CloseDoors() {
  int count = 0;
  const int average = ReplaceCounted(objDoorOpen, objDoorShut, 1, count);
  if (count > 0) PlayFx(Sfx::Door, 1.0f, float(average), HeroX(), 0);
  return 0;
}
