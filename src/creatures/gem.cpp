/*
 * Keeps every gem in both a list, which the tick walks, and a cell grid, which finds the gem of a
 * cell. Create, Kill and DeleteAll must change the two together.
 */
#include "creatures/gem.h"

#include "core/random.h"

std::unique_ptr<platform::ObjectList<TGem>> TGem::gemList;
std::shared_ptr<TGem> TGem::map[kLevelMaxSize][kLevelMaxSize];
int TGem::nextColour = 0;

namespace {
bool OnGrid(int x, int y) { return x >= 0 && y >= 0 && x < kLevelMaxSize && y < kLevelMaxSize; }
}  // namespace

int TGem::Create(int mapX, int mapY) {
  if (!OnGrid(mapX, mapY)) return 0;
  if (!gemList) gemList = std::make_unique<platform::ObjectList<TGem>>();
  auto g = std::make_shared<TGem>();
  gemList->Add(g);
  g->mapX = mapX;
  g->mapY = mapY;
  g->x = mapX * 64;
  g->y = mapY * 64;
  g->colour = nextColour;
  g->animDelay = int(RandMax(2000));
  g->frame = 0;
  // A gem already in the cell leaves the list before its grid entry is overwritten; otherwise it
  // would go on ticking with no cell leading to it.
  if (map[mapX][mapY]) gemList->Remove(map[mapX][mapY]);
  map[mapX][mapY] = g;
  nextColour = (nextColour + 1) % 6;
  return 0;
}

int TGem::update() {
  if (!gemList) return 0;
  gemList->ForEach([](const std::shared_ptr<TGem>& g) {
    if (g->animDelay > 0) {
      --g->animDelay;
      return;
    }
    // Frames 0 to 20 play one per tick, then a new wait starts.
    if (++g->frame == 21) {
      g->frame = 0;
      g->animDelay = RandRange(1000, 2000);
    }
  });
  return 0;
}

int TGem::Kill(int mapX, int mapY) {
  if (!OnGrid(mapX, mapY) || !map[mapX][mapY]) return 0;
  if (gemList) gemList->Remove(map[mapX][mapY]);
  map[mapX][mapY].reset();
  return 0;
}

int TGem::DeleteAll() {
  if (!gemList) return 0;
  gemList->ForEach([](const std::shared_ptr<TGem>& g) {
    // Needs the list still filled, as only listed gems' cells are cleared.
    if (OnGrid(g->mapX, g->mapY)) map[g->mapX][g->mapY].reset();
  });
  gemList->Clear();
  return 0;
}
