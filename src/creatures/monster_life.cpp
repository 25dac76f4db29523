// A monster's life in the cave: hatching from its egg, its tick (waking,
// chasing, hugging walls, touching the hero, a door shutting on it), the
// blasts and falls that kill it, its death, and the cave's reset.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/character_tables.h"
#include "core/collision.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/sound_events.h"
#include "creatures/boulder.h"
#include "creatures/effects.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"

namespace {

// Neighbour offsets by direction: 1 up, 2 right, 3 down, 4 left.
constexpr int kDx[5] = {0, 0, 1, 0, -1};
constexpr int kDy[5] = {0, -1, 0, 1, 0};
// The animation row of a step while monsters animate by direction.
constexpr int kStepAnim[5] = {0, 3, 2, 4, 1};

// Probe orders by heading for the right-hand rule.
constexpr int kHugProbes[5][4] = {
    {0, 0, 0, 0},
    {2, 1, 4, 3},  // up: right, up, left, down
    {3, 2, 1, 4},  // right: down, right, up, left
    {4, 3, 2, 1},  // down: left, down, right, up
    {1, 4, 3, 2},  // left: up, left, down, right
};

// Where the monsters are, for the many Check calls of a tick: the 64-pixel
// squares that hold a monster's pixel position, a bit per square (bit x of
// row y). Monsters move only in Update; it is rebuilt on the first Check
// after they moved or one was made. A kill leaves it marking a monster that
// has gone, which costs a walk that finds nothing.
constexpr int kBuckets = 64;
uint64_t occupied[kBuckets];
bool bucketsValid = false;

// The square of a pixel position; positions beyond the grid count with its edge.
int Bucket(int pixel) { return std::clamp(pixel >= 0 ? pixel / 64 : 0, 0, kBuckets - 1); }

// Whether any monster may lie within `reach` pixels of (px, py) on both axes.
bool AnyMonsterNear(int px, int py, int reach) {
  if (!bucketsValid) {
    std::fill(std::begin(occupied), std::end(occupied), 0);
    TMonster::monsterList->ForEach([](const std::shared_ptr<TMonster>& m) {
      occupied[Bucket(m->y)] |= uint64_t(1) << Bucket(m->x);
    });
    bucketsValid = true;
  }
  // A pixel within (p - reach, p + reach) lies in these squares.
  const int x0 = Bucket(px - reach + 1), x1 = Bucket(px + reach - 1);
  const uint64_t columns = (x1 == kBuckets - 1 ? ~uint64_t(0) : (uint64_t(1) << (x1 + 1)) - 1) &
                           ~((uint64_t(1) << x0) - 1);
  for (int by = Bucket(py - reach + 1); by <= Bucket(py + reach - 1); by++)
    if ((occupied[by] & columns) != 0) return true;
  return false;
}

bool CanStep(const TMonster& m, int direction) {
  return TMonster::CheckMove(m.mapX + kDx[direction], m.mapY + kDy[direction]) != 0;
}

// The chase: toward the hero on the horizontal first, then the vertical;
// only the one direction toward him is tried on each axis. 0: no step.
int ChaseStep(const TMonster& m) {
  if (m.x < player->x) {
    if (CanStep(m, 2)) return 2;
  } else if (m.x > player->x) {
    if (CanStep(m, 4)) return 4;
  }
  if (m.y < player->y) {
    if (CanStep(m, 3)) return 3;
  } else if (CanStep(m, 1)) {
    return 1;
  }
  return 0;
}

// Wall hugging with the right hand; 0: no step.
int HugStep(const TMonster& m) {
  if (m.dir != 0) {
    for (int probe : kHugProbes[m.dir])
      if (CanStep(m, probe)) return probe;
    return 0;
  }
  if (!CanStep(m, 1)) {
    for (int probe : {4, 3, 2})
      if (CanStep(m, probe)) return probe;
    return 0;
  }
  if (!CanStep(m, 2)) return 1;
  if (!CanStep(m, 3)) return 2;
  if (!CanStep(m, 4)) return 3;
  return 0;
}

// The decision at a cell; returns the direction of the step, 0 for none.
int Decide(TMonster& m) {
  if (m.state == TMonster::kChasing) {
    int step = ChaseStep(m);
    if (step == 0 && level->monsterDelay != 0) {
      m.state = TMonster::kWallHugging;
      m.mDelay = level->monsterDelay;
    }
    return step;
  }
  if (--m.mDelay == 0 || m.LineOfSight()) {
    m.state = TMonster::kChasing;
    return 0;
  }
  return HugStep(m);
}

// Chasing and wall hugging: one tick of the step under way, with a
// decision when the monster stands on a cell.
void StepFrame(TMonster& m) {
  if (m.stepCount != 0) m.stepCount--;
  int& here = level->map[0][m.mapX][m.mapY];
  if (m.stepCount == 0 && here != objBoulderMoving) {
    // Leave the cell; a hero who has stepped in keeps his marker.
    if (here != objHero) {
      const auto& gloop = TGloop::map[m.mapX][m.mapY];
      here = (gloop && gloop->pDelay == 0) ? int(objGloop) : level->map[1][m.mapX][m.mapY];
    }
    const int step = Decide(m);
    const int anim = (step != 0 && monsterType == 0) ? kStepAnim[step] : 0;
    if (step != 0) {
      m.stepCount = 64;
      m.dir = step;
    } else {
      m.dir = 0;
    }
    m.xd = kDx[step];
    m.yd = kDy[step];
    m.mapX += m.xd;
    m.mapY += m.yd;
    int& entered = level->map[0][m.mapX][m.mapY];
    if (entered != objHero && !TGloop::map[m.mapX][m.mapY]) entered = objMonster;
    if (anim != m.anim) {
      m.anim = anim;
      m.frame = 1;
      m.frameDelay = m.frameTime = monsterAnims[anim][0];
    }
  }
  m.x += m.xd;
  m.y += m.yd;
}

// Marks the monster's own cell again, unless a boulder is moving in or the
// hero has stepped in.
void MarkCell(const TMonster& m) {
  int& here = level->map[0][m.mapX][m.mapY];
  if (here != objBoulderMoving && here != objHero) here = objMonster;
}

void Animate(TMonster& m) {
  if (--m.frameDelay == 0) {
    m.frameDelay = m.frameTime;
    m.frame++;
    if (m.frame >= kMonsterSlots || monsterAnims[m.anim][m.frame] < 0) m.frame = 1;
  }
}

}  // namespace

int TMonster::Create(int x, int y) {
  TBoulder::Kill(x, y, 1);
  if (!monsterList) monsterList = std::make_unique<platform::ObjectList<TMonster>>();
  auto m = std::make_shared<TMonster>();
  monsterList->Add(m);
  bucketsValid = false;
  m->state = kHatching;
  m->mDelay = 400;
  m->mapX = x;
  m->mapY = y;
  m->x = 64 * x;
  m->y = 64 * y;
  m->stepCount = 0;
  level->map[0][x][y] = objEggHatching;
  return 0;
}

int TMonster::Update() {
  if (!monsterList) return 0;
  bucketsValid = false;
  monsterList->ForEach([](const std::shared_ptr<TMonster>& m) {
    const bool active = teleport == 0 && fadeLevel == 0.0f && player->dying == 0;
    if (active) {
      switch (m->state) {
        case kHatching:
          if (--m->mDelay == 0) {
            m->state = kWaking;
            m->dir = 0;
            m->anim = 0;
            m->frame = 1;
            m->frameTime = monsterAnims[0][0];
            m->frameDelay = m->frameTime;
            m->mDelay = 400;
            MarkCell(*m);
            TFadeObject::Create(objEggHatching, m->x, m->y, 0.01f);
          }
          break;
        case kWaking:
          if (--m->mDelay == 0) {
            m->state = kChasing;
            MarkCell(*m);
          }
          break;
        default:
          StepFrame(*m);
          break;
      }
    }
    Animate(*m);
    if (player->dying == 0 && teleport == 0 && std::abs(m->x - player->x) < 64 &&
        std::abs(m->y - player->y) < 64 && MasksCollide(masksNasties.Frame(0), m->x, m->y, masksDobb.Frame(dobbCollisionImage),
                     player->x, player->y))
      player->Kill(0);
    if (level->map[1][m->mapX][m->mapY] == objDoorShut) m->Kill();
  });
  bucketsValid = false;
  return 0;
}

int TMonster::Check(int code, int px, int py) {
  if (!monsterList) return 0;
  const int reach = (code == objBoulder || code == objEgg || code == objGloop) ? 48 : 64;
  if (!AnyMonsterNear(px, py, reach)) return 0;
  // A pad blast (the hidden blockade's code) takes the whole bomb cell,
  // however little of the blockade's picture is solid.
  const CollisionMask* tile =
      code == objBlockadeHidden ? &SquareMask() : masksTiles.Frame(objImages[code]);
  monsterList->ForEach([&](const std::shared_ptr<TMonster>& m) {
    if (std::abs(m->x - px) < reach && std::abs(m->y - py) < reach &&
        MasksCollide(masksNasties.Frame(0), m->x, m->y, tile, px, py))
      m->Kill();
  });
  return 0;
}

int TMonster::Kill() {
  auto self = shared_from_this();
  // The cell gets its item back only while this monster still marks it: a
  // boulder moving in or the hero keeps the cell.
  int& here = level->map[0][mapX][mapY];
  if (here == objMonster || here == objEggHatching) here = level->map[1][mapX][mapY];
  if (TGloop::map[mapX][mapY]) TGloop::Kill(mapX, mapY, 0);
  player->score += 500;
  TScoreMessage::Create(x, y, 3);
  level->numMonsters--;
  GameServices::Get().CountersUpdateValue(3, level->numMonsters);
  level->numTasks--;
  if (level->numMonsters == 0) level->ReplaceTiles(objGateMonsters, objEmpty, 0);
  PlayFx(Sfx::Monster, 1.0f, float(x), float(player->x), 0);
  TExplosion::Create(x, y, 1, 0);
  if (monsterList) monsterList->Remove(self);
  return 0;
}

int TMonster::DeleteAll() {
  if (monsterList) monsterList->Clear();
  bucketsValid = false;
  level->numMonsters = 0;
  return 0;
}
