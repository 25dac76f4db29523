#include "creatures/boulder.h"

#include <cstdint>
#include <cstdlib>

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/game_services.h"
#include "core/random.h"
#include "core/sound_events.h"
#include "creatures/effects.h"
#include "creatures/monster.h"

std::unique_ptr<platform::ObjectList<TBoulder>> TBoulder::rockList;
std::shared_ptr<TBoulder> TBoulder::map[kLevelMaxSize][kLevelMaxSize];

namespace {

constexpr float kTurn = 3.1516f;  // degrees per 2-pixel step

bool OnGrid(int x, int y) { return x >= 0 && y >= 0 && x < kLevelMaxSize && y < kLevelMaxSize; }

void Wrap(float& angle) {
  if (angle < 0) {
    angle += 360;
  } else if (angle >= 360) {
    angle -= 360;
  }
}

int Roll(int x, int y) { return objRollData[size_t(level->Read(x, y))]; }

// The cells of `map` that hold an object, a bit per cell (bit x of row y),
// kept with it: the scan of Update visits these cells alone.
uint64_t held[kLevelMaxSize];

void Hold(int x, int y, std::shared_ptr<TBoulder> o) {
  TBoulder::map[x][y] = std::move(o);
  held[y] |= uint64_t(1) << x;
}

std::shared_ptr<TBoulder> Release(int x, int y) {
  held[y] &= ~(uint64_t(1) << x);
  return std::move(TBoulder::map[x][y]);
}

}  // namespace

int TBoulder::Create(int obj, int mapX, int mapY) {
  if (!OnGrid(mapX, mapY)) return 0;
  if (!rockList) rockList = std::make_unique<platform::ObjectList<TBoulder>>();
  auto o = std::make_shared<TBoulder>();
  rockList->Add(o);
  o->mapX = mapX;
  o->mapY = mapY;
  o->x = mapX * 64;
  o->y = mapY * 64;
  o->obj = obj;
  o->xDir = o->yDir = 0;
  o->angle = obj == objBoulder ? float(RandMax(359)) : 0.0f;
  o->stepCount = 0;
  o->falling = 0;
  Hold(mapX, mapY, o);
  if (obj == objEgg) {
    ++level->numMonsters;
    ++level->numTasks;
  }
  return 0;
}

int TBoulder::Update() {
  if (!rockList) return 0;
  auto& cells = level->map;
  long long boulderSum = 0, eggSum = 0;
  int boulders = 0, eggs = 0;
  // The scan holds no references of its own: the list holds every object
  // while its cell is worked on (only a hatching egg goes, and the scan
  // leaves it at once), and a move takes the reference of the cell it
  // leaves to the cell it enters.
  // The cells of each row in the order a scan of every cell would meet
  // them, read afresh after each visit: an object rolling on enters the
  // next cell and is met again there (and passed over as the last one),
  // one rolling back or falling enters a cell met before, one destroyed is
  // not met.
  const TBoulder* last = nullptr;
  const uint64_t columns = level->width >= kLevelMaxSize ? ~uint64_t(0)
                                                         : (uint64_t(1) << level->width) - 1;
  for (int y = level->height - 1; y >= 0; --y) {
    for (int next = 0; next < kLevelMaxSize;) {
      const uint64_t ahead = held[y] & columns & (~uint64_t(0) << next);
      if (ahead == 0) break;
      const int x = __builtin_ctzll(ahead);
      next = x + 1;
      TBoulder* o = map[x][y].get();
      if (!o || o == last) continue;
      last = o;
      bool hatched = false;
      if (o->stepCount == 0) {
        // The rest test.
        const int below = Roll(o->mapX, o->mapY + 1);
        int side = 0;
        bool fall = false;
        auto sideFree = [&](int s) {
          return Roll(o->mapX + s, o->mapY) == 4 && Roll(o->mapX + s, o->mapY + 1) == 4;
        };
        if (below == 4) {
          fall = true;
        } else if (below == 1) {
          if (sideFree(-1)) side = -1;
        } else if (below == 2) {
          if (sideFree(1)) side = 1;
        } else if (below == 3) {
          if (sideFree(-1)) {
            side = -1;
          } else if (sideFree(1)) {
            side = 1;
          }
        }
        if (fall || side != 0) {
          cells[kLayerOccupancy][o->mapX][o->mapY] = cells[kLayerItem][o->mapX][o->mapY];
          std::shared_ptr<TBoulder> moving = Release(o->mapX, o->mapY);
          o->stepCount = 7;
          if (fall) {
            o->yDir = 4;
            o->mapY += 1;
            o->y += 8;
            o->falling = 1;
          } else {
            o->xDir = 4 * side;
            o->x += 2 * o->xDir;
            o->mapX += side;
          }
          cells[kLayerOccupancy][o->mapX][o->mapY] = objBoulderMoving;
          Hold(o->mapX, o->mapY, std::move(moving));
        } else if (o->falling != 0) {
          // The landing.
          o->falling = 0;
          if (o->obj == objBoulder) {
            boulderSum += o->x;
            ++boulders;
          } else {
            eggSum += o->x;
            ++eggs;
          }
          // Two objects may land over the two cells of a walking hero in
          // one tick: he dies once.
          if (player && player->dying == 0 && level->Read(o->mapX, o->mapY + 1) == objHero)
            player->Kill(0);
          if (o->obj == objEgg) {
            TMonster::Create(o->mapX, o->mapY);  // takes the egg away
            hatched = true;
            last = nullptr;
          }
        }
      } else {
        // A step of the move.
        --o->stepCount;
        o->x += 2 * o->xDir;
        o->y += 2 * o->yDir;
        o->angle += float(o->xDir) * kTurn;
        Wrap(o->angle);
        if (o->obj == objEgg) {
          if (o->xDir < 0 && o->angle < 350) {
            o->angle = 350;
          } else if (o->xDir > 0 && o->angle > 10) {
            o->angle = 10;
          }
        }
        if (o->stepCount == 0) {
          cells[kLayerOccupancy][o->mapX][o->mapY] = o->obj;
          o->xDir = o->yDir = 0;
        }
      }
      if (hatched) continue;
      // An egg rocks back upright when it is not moving sideways.
      if (o->obj == objEgg && o->xDir == 0 && o->angle != 0) {
        if (o->angle > 10) {
          o->angle += kTurn;
          if (o->angle >= 360) o->angle = 0;
        } else {
          o->angle -= kTurn;
          if (o->angle < 0) o->angle = 0;
        }
      }
      if (level->numMonsters > 0) TMonster::Check(o->obj, o->x, o->y);
    }
  }
  const float heroX = player ? float(player->x) : 0.0f;
  if (boulders > 0) PlayFx(Sfx::Boulder, 0.5f, float(boulderSum / boulders), heroX, 0);
  if (eggs > 0) PlayFx(Sfx::Egg, 1.0f, float(eggSum / eggs), heroX, 0);
  return 0;
}

int TBoulder::Push(int mapX, int mapY, int dir) {
  if (!OnGrid(mapX, mapY) || !OnGrid(mapX + dir, mapY) || dir == 0) return 0;
  std::shared_ptr<TBoulder> o = map[mapX][mapY];
  if (!o) return 0;
  auto& cells = level->map;
  if (mapY != 0 && map[mapX][mapY - 1]) map[mapX][mapY - 1]->falling = 0;
  Release(mapX, mapY);
  cells[kLayerOccupancy][mapX][mapY] = cells[kLayerItem][mapX][mapY];
  cells[kLayerOccupancy][mapX + dir][mapY] = objBoulderMoving;
  Hold(mapX + dir, mapY, o);
  o->xDir = dir;
  o->x += 2 * dir;
  o->mapX += dir;
  if (o->obj == objBoulder) {
    o->angle += float(dir) * kTurn;
    Wrap(o->angle);
  }
  o->stepCount = (64 / std::abs(dir)) / 2 - 1;
  o->falling = 0;
  return 0;
}

int TBoulder::Kill(int mapX, int mapY, int hatch) {
  if (!OnGrid(mapX, mapY)) return 0;
  std::shared_ptr<TBoulder> o = map[mapX][mapY];
  if (!o) return 0;
  if (rockList) rockList->Remove(o);
  Release(mapX, mapY);
  if (level->Inside(mapX, mapY))
    level->map[kLayerOccupancy][mapX][mapY] = level->map[kLayerItem][mapX][mapY];
  if (hatch == 0 && o->obj == objEgg) {
    if (player) player->score += 500;
    TScoreMessage::Create(mapX * 64, mapY * 64, 3);
    --level->numMonsters;
    GameServices::Get().CountersUpdateValue(3, level->numMonsters);
    --level->numTasks;
    if (level->numMonsters == 0) level->ReplaceTiles(objGateMonsters, objEmpty, 0);
    TExplosion::Create(mapX * 64, mapY * 64, 1, 0);
    PlayFx(Sfx::Monster, 1.0f, float(mapX * 64), player ? float(player->x) : 0.0f, 0);
  }
  return 0;
}

int TBoulder::DeleteAll() {
  if (!rockList) return 0;
  rockList->ForEach([](const std::shared_ptr<TBoulder>& o) {
    if (OnGrid(o->mapX, o->mapY)) Release(o->mapX, o->mapY);
  });
  rockList->Clear();
  return 0;
}
