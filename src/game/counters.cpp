// TEMPORARY stand-in until the game module lands.
#include "game/counters.h"

#include "core/settings.h"

std::array<std::shared_ptr<TCounters>, TCounters::kCounters> TCounters::counters;
int TCounters::hidden = 1;

void TCounters::Init() {
  for (auto& c : counters) {
    c = std::make_shared<TCounters>();
    c->x = c->tx = scrWidth / 2;
    c->y = c->ty = scrHeight;
  }
  hidden = 1;
}
