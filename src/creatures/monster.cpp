/*
 * Tells which cells a monster may enter and, built on that, whether it has a clear path to the
 * hero.
 */
#include "creatures/monster.h"

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"

std::unique_ptr<platform::ObjectList<TMonster>> TMonster::monsterList;

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

int TMonster::CheckMove(int x, int y) {
  int code = level->Read(x, y);
  // The hero's marker hides what lies in his cell, so the layer beneath decides.
  if (code == objHero) code = level->map[1][x][y];
  return objMovementData[kMoverMonster][code];
}

int TMonster::LineOfSight() const {
  const int hx = player->mapX, hy = player->mapY;
  const int sx = Sign(hx - mapX), sy = Sign(hy - mapY);
  // Horizontal leg first; the corner and the hero's cell are not tested.
  int i = mapX;
  // From (2,5) to a hero at (5,3) this tests (3,5) and (4,5), then (5,4) below. In the hero's
  // column sx is 0 and the leg ends at once.
  do i += sx; while (i != hx && CheckMove(i, mapY));
  if (i == hx) {
    int j = mapY;
    do j += sy; while (j != hy && CheckMove(hx, j));
    if (j == hy) return 1;
  }
  // Vertical leg first.
  int j = mapY;
  do j += sy; while (j != hy && CheckMove(mapX, j));
  if (j == hy) {
    i = mapX;
    do i += sx; while (i != hx && CheckMove(i, hy));
    if (i == hx) return 1;
  }
  return 0;
}
