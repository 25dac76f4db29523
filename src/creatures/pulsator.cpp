#include "creatures/pulsator.h"

std::unique_ptr<platform::ObjectList<TPulsator>> TPulsator::pulsatorList;

int TPulsator::Create(int x, int y) {
  if (!pulsatorList) pulsatorList = std::make_unique<platform::ObjectList<TPulsator>>();
  auto p = std::make_shared<TPulsator>();
  p->x = x * 64;
  p->y = y * 64;
  p->mapX = x;
  p->mapY = y;
  p->frame = 1;
  pulsatorList->Add(p);
  return 0;
}

int TPulsator::Update() { return 0; }

int TPulsator::CheckMove(int x, int y) { return 0; }

int TPulsator::DeleteAll() {
  if (pulsatorList) pulsatorList->Clear();
  return 0;
}
