/*
 * Draws the live pulsators in the cave view and on the map view, both from the shared list.
 */
#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "creatures/pulsator.h"
#include "core/character_tables.h"
#include "media/media_loader.h"
#include "platform/draw.h"

int TPulsator::Draw(int ox, int oy) {
  if (!pulsatorList) return 0;
  platform::SetAlpha(0.8f);
  pulsatorList->ForEach([&](const std::shared_ptr<TPulsator>& p) {
    if (p->sDir != 0.0f) platform::SetScale(p->size, p->size);
    platform::DrawImage(imgNasties, float(p->x - ox), float(p->y - oy), monsterAnims[5][p->frame]);
  });
  // Undoes the scale left by the last pulsing creature.
  if (monsterAnims[5][2] < 0) platform::SetScale(1.0f, 1.0f);
  platform::SetAlpha(1.0f);
  return 0;
}

int TPulsator::AddToMap() {
  if (!pulsatorList) return 0;
  const float scale = float(level->mapScale);
  // Needs a mapScale from 1 to 4, since d is a divisor. At mapScale 2, d is 2 and a 64 pixel cell
  // takes 32.
  const int d = 4 / level->mapScale;
  platform::SetScale(scale * 0.12f, scale * 0.12f);
  pulsatorList->ForEach([&](const std::shared_ptr<TPulsator>& p) {
    platform::DrawImage(imgTiles, float(p->x / d), float(p->y / d), objImages[105]);
  });
  platform::SetScale(scale * 0.25f, scale * 0.25f);
  return 0;
}
