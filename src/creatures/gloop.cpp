#include "creatures/gloop.h"

std::unique_ptr<platform::ObjectList<TGloop>> TGloop::gloopList;
std::shared_ptr<TGloop> TGloop::map[TGloop::kGrid][TGloop::kGrid];

int TGloop::Create(int cx, int cy, int placed) {
  if (!gloopList) gloopList = std::make_unique<platform::ObjectList<TGloop>>();
  auto g = std::make_shared<TGloop>();
  g->x = cx * 64;
  g->y = cy * 64;
  g->mapX = cx;
  g->mapY = cy;
  if (placed) {
    g->deadly = 1;
  } else {
    g->fade = 50;
  }
  gloopList->Add(g);
  map[cx][cy] = g;
  return 0;
}

int TGloop::Update() { return 0; }

int TGloop::CheckMove(int cx, int cy, int self) { return 0; }

int TGloop::ReadMap(int x, int y) { return 0; }

int TGloop::Kill(int cx, int cy, int flag) { return 0; }

int TGloop::DeleteAll() {
  if (gloopList) gloopList->Clear();
  for (auto& column : map)
    for (auto& cell : column) cell.reset();
  return 0;
}
