/*
 * Runs creatures that walk along walls one cell at a time. Each tick a pulsator is animated, then
 * either chooses its next step or slides one pixel of the step under way, and unless it was just
 * caged it is tested for contact with the player. A step puts its target cell into mapX and mapY
 * at once while x and y follow over 64 ticks, and CheckMove relies on this to see which cages are
 * taken.
 */
#include "creatures/pulsator.h"

#include <cstdlib>

#include "cave/earth.h"
#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/character_tables.h"
#include "core/collision.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/random.h"
#include "core/sound_events.h"
#include "creatures/effects.h"
#include "creatures/gem.h"

std::unique_ptr<platform::ObjectList<TPulsator>> TPulsator::pulsatorList;

namespace {

// Neighbour offsets by direction: 1 up, 2 right, 3 down, 4 left.
constexpr int kDx[5] = {0, 0, 1, 0, -1};
constexpr int kDy[5] = {0, -1, 0, 1, 0};

// Probe orders by heading for the left-hand rule.
constexpr int kProbes[5][4] = {
    {0, 0, 0, 0},
    {4, 1, 2, 3},  // up: left, up, right, down
    {1, 2, 3, 4},  // right: up, right, down, left
    {2, 3, 4, 1},  // down: right, down, left, up
    {3, 4, 1, 2},  // left: down, left, up, right
};

// A -2 in slot 2 of the row selects pulsing by size instead of by frames.
bool Pulsing() { return monsterAnims[5][2] == -2; }

void Animate(TPulsator& p) {
  if (p.sDir == 0.0f) {
    if (--p.frameDelay == 0) {
      p.frameDelay = p.frameTime;
      p.frame++;
      // Slot 0 holds the frame time, so the cycle restarts at 1, either on a negative entry or
      // past the last slot.
      if (p.frame >= kMonsterSlots || monsterAnims[5][p.frame] < 0) p.frame = 1;
    }
  } else {
    p.size += p.sDir;
    if (p.size > 1.0f) {
      // Clamping before the turn keeps the next change inside the range. At 0.005 a tick, growing
      // from 0.5 to 1.0 takes about 100 ticks.
      p.size = 1.0f;
      p.sDir = -p.sDir;
    } else if (p.size < 0.5f) {
      p.size = 0.5f;
      p.sDir = -p.sDir;
    }
  }
}

// A decision at a cell: a step by the heading's probes, or, without a
// heading, a heading that puts a wall on the left.
void Decide(TPulsator& p) {
  // This tick only sets a heading; the step waits for the next one. Left is also the answer when
  // none of the three tested cells is blocked.
  if (p.dir == 0) {
    if (!TPulsator::CheckMove(p.mapX - 1, p.mapY))
      p.dir = 1;
    else if (!TPulsator::CheckMove(p.mapX, p.mapY - 1))
      p.dir = 2;
    else if (!TPulsator::CheckMove(p.mapX + 1, p.mapY))
      p.dir = 3;
    else
      p.dir = 4;
    return;
  }
  // Heading up at (5, 5) with (4, 5) open, the first probe wins: dir becomes 4, mapX becomes 4 at
  // once, and x then runs from 320 to 256.
  for (int probe : kProbes[p.dir]) {
    if (TPulsator::CheckMove(p.mapX + kDx[probe], p.mapY + kDy[probe])) {
      p.dir = probe;
      p.xd = kDx[probe];
      p.yd = kDy[probe];
      p.mapX += p.xd;
      p.mapY += p.yd;
      p.stepCount = 64;
      return;
    }
  }
  // All four neighbours are blocked, so the next tick picks a heading afresh.
  p.dir = 0;
}

// The pulsator has ended a step on a cage: it becomes a gem.
void Cage(const std::shared_ptr<TPulsator>& p) {
  player->score += 500;
  TScoreMessage::Create(p->x, p->y, 3);
  level->map[0][p->mapX][p->mapY] = objGem;
  level->map[1][p->mapX][p->mapY] = objGem;
  TGem::Create(p->mapX, p->mapY);
  level->numPulsators--;
  level->numTasks--;
  GameServices::Get().CountersUpdateValue(4, level->numPulsators);
  if (level->numPulsators == 0) level->ReplaceTiles(objGatePulsators, objEmpty, 1);
  PlayFx(Sfx::Pulsator, 1.0f, float(p->x), float(player->x), 0);
  TEarth::Clear(p->mapX, p->mapY);
  TStarBurst::Create(p->x, p->y, 2, 12, 96.0f, 100);
  // Update calls Cage from inside ForEach, so the list changes during its own walk. The removal
  // comes last, after every use of the position.
  TPulsator::pulsatorList->Remove(p);
}

}  // namespace

int TPulsator::Create(int x, int y) {
  if (!pulsatorList) pulsatorList = std::make_unique<platform::ObjectList<TPulsator>>();
  auto p = std::make_shared<TPulsator>();
  pulsatorList->Add(p);
  p->x = 64 * x;
  p->y = 64 * y;
  p->mapX = x;
  p->mapY = y;
  p->frame = 1;
  // Animate reads the frame timer only when sDir is 0, so each branch sets up just what its kind
  // of animation needs. The level's pulsator count is not raised here.
  if (Pulsing()) {
    p->size = float(50 + RandMax(50)) / 100.0f;
    p->sDir = 0.005f;
  } else {
    p->size = 1.0f;
    p->sDir = 0.0f;
    p->frameDelay = p->frameTime = monsterAnims[5][0];
  }
  p->dir = 0;
  p->stepCount = 0;
  return 0;
}

int TPulsator::Update() {
  if (!pulsatorList) return 0;
  pulsatorList->ForEach([](const std::shared_ptr<TPulsator>& p) {
    Animate(*p);
    // Animation goes on during a teleport, a fade or the player's death, but movement and contact
    // stop.
    if (teleport != 0 || fadeLevel != 0.0f || player->dying != 0) return;
    if (p->stepCount == 0) {
      Decide(*p);
    } else {
      p->x += p->xd;
      p->y += p->yd;
      // A cage acts only on the last tick of a step, when the picture has fully reached the cell.
      if (--p->stepCount == 0 && level->Read(p->mapX, p->mapY) == objCage) {
        Cage(p);
        return;
      }
    }
    // The box test spares the mask comparison for pulsators a cell or more away on either axis.
    if (player->dying == 0 && teleport == 0 && std::abs(p->x - player->x) < 64 &&
        std::abs(p->y - player->y) < 64 &&
        MasksCollide2(masksNasties.Frame(monsterAnims[5][p->frame]), float(p->x), float(p->y), 0.0f,
                      p->size, p->size, masksDobb.Frame(dobbCollisionImage), float(player->x),
                      float(player->y), 0.0f, 1.0f, 1.0f))
      player->Kill(0);
  });
  return 0;
}

int TPulsator::CheckMove(int x, int y) {
  int c = level->Read(x, y);
  if (c == objHero) {
    // The hero's cell is judged by the code in layer 1, so the hero is not an obstacle in himself.
    c = level->map[1][x][y];
  } else if (c == objCage && pulsatorList) {
    bool claimed = false;
    pulsatorList->ForEach([&](const std::shared_ptr<TPulsator>& p) {
      if (p->mapX == x && p->mapY == y) claimed = true;
      return !claimed;
    });
    // A cage that a pulsator is already entering is closed to the others.
    if (claimed) return 0;
  }
  return objMovementData[kMoverPulsator][c];
}

int TPulsator::DeleteAll() {
  if (pulsatorList) pulsatorList->Clear();
  level->numPulsators = 0;
  return 0;
}
