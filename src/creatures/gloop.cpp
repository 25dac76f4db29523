#include "creatures/gloop.h"

#include <cstdint>
#include <cstdlib>

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "creatures/monster.h"

std::unique_ptr<platform::ObjectList<TGloop>> TGloop::gloopList;
std::shared_ptr<TGloop> TGloop::map[TGloop::kGrid][TGloop::kGrid];

namespace {

// The cells of `TGloop::map` that hold gloop, a bit per cell (bit y of
// column x), kept with it.
uint64_t held[TGloop::kGrid];

// The cells whose four neighbours are each outside the cave or hold gloop,
// so that no gloop can spread from them whatever the cells hold (most grown
// gloop): made at the start of an update, and kept true as it goes, a
// neighbour that gloop leaves taking its neighbours out.
uint64_t enclosed[TGloop::kGrid];

void MarkEnclosed() {
  const int w = level->width;
  const uint64_t outside = level->height >= TGloop::kGrid ? 0 : ~((uint64_t(1) << level->height) - 1);
  for (int x = 0; x < TGloop::kGrid; ++x) {
    const uint64_t column = held[x] | outside;
    const uint64_t up = column << 1 | 1, down = column >> 1 | uint64_t(1) << 63;
    const uint64_t left = x == 0 ? ~uint64_t(0) : held[x - 1];
    const uint64_t right = x + 1 >= w ? ~uint64_t(0) : held[x + 1];
    enclosed[x] = up & down & left & right;
  }
}

// Gloop leaves cell (x, y): its neighbours are no longer enclosed.
void Open(int x, int y) {
  const uint64_t row = uint64_t(1) << y;
  enclosed[x] &= ~(row << 1 | row >> 1);
  if (x > 0) enclosed[x - 1] &= ~row;
  if (x + 1 < TGloop::kGrid) enclosed[x + 1] &= ~row;
}

// Takes a gloop out of the list and the grid; the map layers stay.
void Unregister(std::shared_ptr<TGloop> g) {
  auto& cell = TGloop::map[g->mapX][g->mapY];
  if (cell == g) {
    cell.reset();
    held[g->mapX] &= ~(uint64_t(1) << g->mapY);
    Open(g->mapX, g->mapY);
  }
  if (TGloop::gloopList) TGloop::gloopList->Remove(g);
}

bool InsideCave(int cx, int cy) {
  return cx >= 0 && cx < level->width && cy >= 0 && cy < level->height;
}

// The cells whose grown gloop has a monster within its reach (48 pixels on
// both axes), taken once per update: monsters stand still while gloop
// grows, and one killed meanwhile only leaves a test that finds nothing.
// Spares the monster test for gloop that has no monster near.
bool monsterNear[TGloop::kGrid][TGloop::kGrid];

void MarkMonsters() {
  for (auto& column : monsterNear)
    for (bool& cell : column) cell = false;
  if (!TMonster::monsterList) return;
  TMonster::monsterList->ForEach([](const std::shared_ptr<TMonster>& m) {
    const int mx = m->x / 64, my = m->y / 64;
    for (int cx = mx - 1; cx <= mx + 1; cx++)
      for (int cy = my - 1; cy <= my + 1; cy++)
        if (cx >= 0 && cx < TGloop::kGrid && cy >= 0 && cy < TGloop::kGrid &&
            std::abs(m->x - cx * 64) < 48 && std::abs(m->y - cy * 64) < 48)
          monsterNear[cx][cy] = true;
  });
}

}  // namespace

int TGloop::Create(int cx, int cy, int placed) {
  if (!gloopList) gloopList = std::make_unique<platform::ObjectList<TGloop>>();
  auto g = std::make_shared<TGloop>();
  gloopList->Add(g);
  g->x = cx * 64;
  g->y = cy * 64;
  g->mapX = cx;
  g->mapY = cy;
  if (placed) {
    g->pDelay = 0;
    g->fade = 0;
    g->deadly = 1;
  } else {
    g->pDelay = level->gloopSpeed * 50;
    g->fade = 50;
    g->deadly = 0;
    // Without a wait the gloop shows at once, so it is never deadly
    // without being seen.
    if (g->pDelay == 0) level->map[0][cx][cy] = objGloop;
  }
  map[cx][cy] = g;
  held[cx] |= uint64_t(1) << cy;
  return 0;
}

int TGloop::Update() {
  if (!gloopList || player->dying != 0 || teleport != 0 || fadeLevel != 0.0f) return 0;
  MarkMonsters();
  MarkEnclosed();
  gloopList->ForEach([](const std::shared_ptr<TGloop>& g) {
    if (g->pDelay != 0) {
      if (!CheckMove(g->mapX, g->mapY, 1)) {
        Unregister(g);
        return;
      }
      if (--g->pDelay == 0) level->map[0][g->mapX][g->mapY] = objGloop;
    } else if (g->fade != 0) {
      if (--g->fade == 0) {
        g->deadly = 1;
        if (std::abs(g->x - player->x) < 64 && std::abs(g->y - player->y) < 64 &&
            player->dying == 0)
          player->Kill(0);
      }
    } else {
      static constexpr int kNx[4] = {0, 1, 0, -1};  // up, right, down, left
      static constexpr int kNy[4] = {-1, 0, 1, 0};
      if ((enclosed[g->mapX] >> g->mapY & 1) == 0) {
        for (int n = 0; n < 4; n++) {
          const int cx = g->mapX + kNx[n], cy = g->mapY + kNy[n];
          if (CheckMove(cx, cy, 0)) Create(cx, cy, 0);
        }
      }
      if (monsterNear[g->mapX][g->mapY]) TMonster::Check(objGloop, g->x, g->y);
    }
  });
  return 0;
}

int TGloop::CheckMove(int cx, int cy, int self) {
  if (!InsideCave(cx, cy)) return 0;
  int code = level->Read(cx, cy);
  if (code == objHero) code = level->map[1][cx][cy];
  if (self == 0 && map[cx][cy]) return 0;
  return objMovementData[kMoverGloop][code];
}

int TGloop::Kill(int cx, int cy, int flag) {
  if (cx < 0 || cx >= kGrid || cy < 0 || cy >= kGrid) return 0;
  auto g = map[cx][cy];
  if (!g) return 0;
  Unregister(g);
  // A boulder moving in or the hero keeps the cell.
  int& here = level->map[0][cx][cy];
  if (here != objBoulderMoving && here != objHero) here = level->map[1][cx][cy];
  auto dropWaiting = [](int nx, int ny) {
    auto n = map[nx][ny];
    if (n && n->pDelay > 0) Unregister(n);
  };
  if (cx > 0) dropWaiting(cx - 1, cy);
  if (cx < level->width - 1) dropWaiting(cx + 1, cy);
  if (cy > 0) dropWaiting(cx, cy - 1);
  if (cy < level->height - 1) dropWaiting(cx, cy + 1);
  return 0;
}

int TGloop::ReadMap(int x, int y) {
  int v = level->Read(x, y);
  if (v == objHero && map[x][y]) v = objGloop;
  if (v == objGloop && map[x][y] && map[x][y]->fade != 0) v = objEmpty;
  return v;
}

int TGloop::DeleteAll() {
  if (gloopList) gloopList->Clear();
  for (auto& column : map)
    for (auto& cell : column) cell.reset();
  for (uint64_t& column : held) column = 0;
  return 0;
}
