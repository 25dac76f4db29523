/*
 * Moves and draws a row of six shared counters. Init has to create them first; until then the
 * other methods return at once. Set, UpdateValue, Hide and Show mainly choose target positions,
 * Update steps each counter toward its target, and Draw paints those above the bottom edge. A y of
 * scrHeight therefore serves as the hidden state throughout.
 */
#include "game/counters.h"

#include <string>

#include "cave/player.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "game/frame_painter.h"
#include "media/media_loader.h"

std::array<std::shared_ptr<TCounters>, TCounters::kKinds> TCounters::counters;
int TCounters::num = 0;
int TCounters::visible = 0;

namespace {

constexpr int kPlateFrame = 6;
constexpr int kFirstAttemptBonus = 10000;
constexpr int kNumberDrop = 36;  // the number's top below the icon's

// The x of the first counter of a row of n, centred on the screen.
int FirstX(int n) { return scrWidth / 2 - ((n - 1) * TCounters::kSpacing) / 2; }

int Step(int from, int to) { return from < to ? from + 1 : from > to ? from - 1 : from; }

// Init fills the whole array in one go, so the first entry answers for all.
bool Made() { return TCounters::counters[0] != nullptr; }

}  // namespace

void TCounters::Init() {
  for (auto& c : counters) {
    c = std::make_shared<TCounters>();
    c->x = c->newX = scrWidth / 2;
    c->y = c->newY = scrHeight;
    c->value = 0;
  }
  visible = 0;
}

void TCounters::Set(int gems, int safes, int trans, int monsters, int pulsators, int exitKey) {
  if (!Made()) return;
  const int counts[kKinds] = {gems, safes, trans, monsters, pulsators, exitKey};
  num = 0;
  for (int c : counts) num += c > 0 ? 1 : 0;
  // On a screen 800 wide, three kinds give a first x of 400 - 80 = 320, then 400 and 480.
  int target = FirstX(num);
  // In these two cases the whole row rises from the bottom again; otherwise counters already in
  // view slide on from where they are.
  const bool fromBelow =
      (player && player->lifeBonus == kFirstAttemptBonus) || gameState == GS_PLAY_TEST;
  for (int i = 0; i < kKinds; ++i) {
    TCounters& c = *counters[i];
    c.value = counts[i];
    if (fromBelow) c.y = scrHeight;
    if (c.value == 0) {
      c.newY = c.y = scrHeight;
      continue;
    }
    c.newX = target;
    c.newY = scrHeight - kRise;
    // A hidden counter jumps to its column, so it rises straight up instead of drifting in
    // sideways.
    if (c.y == scrHeight) c.x = c.newX;
    target += kSpacing;
  }
}

void TCounters::Update() {
  if (!Made()) return;
  for (auto& c : counters) {
    c->x = Step(c->x, c->newX);
    c->y = Step(c->y, c->newY);
  }
}

void TCounters::UpdateValue(int kind, int count) {
  if (!Made() || kind < 0 || kind >= kKinds) return;
  TCounters& changed = *counters[kind];
  changed.value = count;
  // A nonzero count changes only the number; the layout is left alone.
  if (count != 0) return;
  changed.newY = scrHeight;
  // The row is every kind still counting; the callers report each kind's
  // zero once, so this is the earlier row less one.
  num = 0;
  for (auto& c : counters) num += c->value != 0 ? 1 : 0;
  int target = FirstX(num);
  for (auto& c : counters) {
    // The finished counter keeps its old newX and so sinks straight down while the others close
    // the gap.
    if (c->value == 0) continue;
    c->newX = target;
    target += kSpacing;
  }
}

void TCounters::Draw() {
  if (!Made()) return;
  Painter& p = FramePainter();
  p.SetAlpha(HUDalpha);
  p.SetColor(255, 64, 64);
  for (auto& c : counters) {
    if (c->y < scrHeight) p.Image(imgGameIcons, float(c->x), float(c->y), kPlateFrame);
  }
  p.SetAlpha(1.0f);
  p.SetColor(255, 255, 255);
  for (int i = 0; i < kKinds; ++i) {
    const TCounters& c = *counters[i];
    if (c.y >= scrHeight) continue;
    p.Image(imgGameIcons, float(c.x), float(c.y), i);
    p.Text(kFontMain, std::to_string(c.value), c.x, c.y + kNumberDrop, 0, -1);
  }
  p.SetAlpha(1.0f);
  p.SetColor(255, 255, 255);
}

void TCounters::Hide(int mode) {
  if (!Made()) return;
  for (auto& c : counters) {
    if (mode != 0) {
      c->y = c->newY = scrHeight;
    } else if (c->value != 0) {
      // The value is kept, which lets Show raise the same counters again.
      c->newY = scrHeight;
    }
  }
  visible = 0;
}

void TCounters::Show() {
  if (!Made()) return;
  for (auto& c : counters) {
    if (c->value != 0) c->newY = scrHeight - kRise;
  }
  visible = 1;
}
