#include "creatures/monster.h"

std::unique_ptr<platform::ObjectList<TMonster>> TMonster::monsterList;

int TMonster::Create(int x, int y) {
  if (!monsterList) monsterList = std::make_unique<platform::ObjectList<TMonster>>();
  auto m = std::make_shared<TMonster>();
  m->state = kHatching;
  m->mDelay = 400;
  m->mapX = x;
  m->mapY = y;
  m->x = x * 64;
  m->y = y * 64;
  monsterList->Add(m);
  return 0;
}

int TMonster::Update() { return 0; }

int TMonster::CheckMove(int x, int y) { return 0; }

int TMonster::LineOfSight() const { return 0; }

int TMonster::Check(int code, int px, int py) { return 0; }

int TMonster::Kill() {
  if (monsterList) monsterList->Remove(shared_from_this());
  return 0;
}

int TMonster::DeleteAll() {
  if (monsterList) monsterList->Clear();
  return 0;
}
