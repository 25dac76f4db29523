#include "game/counters.h"

#include "core/settings.h"

std::array<std::shared_ptr<TCounters>, TCounters::kKinds> TCounters::counters;
int TCounters::num = 0;
int TCounters::visible = 0;

void TCounters::Init() {
  for (auto& c : counters) {
    c = std::make_shared<TCounters>();
    c->x = c->newX = scrWidth / 2;
    c->y = c->newY = scrHeight;
  }
  visible = 0;
}

void TCounters::Set(int, int, int, int, int, int) {}
void TCounters::Update() {}
void TCounters::UpdateValue(int, int) {}
void TCounters::Draw() {}
void TCounters::Hide(int) {}
void TCounters::Show() {}
