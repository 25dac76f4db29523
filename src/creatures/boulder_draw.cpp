/*
 * Draws the objects of rockList from the tile image, in the cave view and on the map. Both methods
 * make two passes: the first draws each object's own tile, the second lays tile 173 over the
 * boulders but not the eggs. The opacity found on entry is put back at the end.
 */
#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "core/settings.h"
#include "creatures/boulder.h"
#include "media/media_loader.h"
#include "platform/draw.h"

int TBoulder::Draw(int viewX, int viewY) {
  // Half the screen plus half a 64-pixel tile, so objects partly over the edge are still drawn: a
  // width of 800 gives 432.
  const int hw = (scrWidth + 64) / 2, hh = (scrHeight + 64) / 2;
  if (!rockList) return 0;
  const float alpha = platform::GetAlpha();
  auto visible = [&](const TBoulder& o, int& dx, int& dy) {
    dx = o.x - viewX;
    dy = o.y - viewY;
    return dx >= -hw && dx <= hw && dy >= -hh && dy <= hh;
  };
  rockList->ForEach([&](const std::shared_ptr<TBoulder>& o) {
    int dx, dy;
    if (!visible(*o, dx, dy)) return;
    platform::SetRotation(o->angle);
    platform::DrawImage(imgTiles, float(dx), float(dy), objImages[size_t(o->obj)]);
  });
  // The second pass is unrotated, so tile 173 keeps still while the boulder under it turns.
  platform::SetRotation(0);
  platform::SetAlpha(0.9f);
  rockList->ForEach([&](const std::shared_ptr<TBoulder>& o) {
    int dx, dy;
    if (o->obj == objEgg || !visible(*o, dx, dy)) return;
    platform::DrawImage(imgTiles, float(dx), float(dy), 173);
  });
  platform::SetAlpha(alpha);
  return 0;
}

int TBoulder::AddToMap() {
  if (!rockList) return 0;
  const float a = platform::GetAlpha();
  // At a mapScale of 1, neighbouring cells 64 pixels apart are drawn 16 apart.
  const float f = 0.25f * float(level->mapScale);
  rockList->ForEach([&](const std::shared_ptr<TBoulder>& o) {
    platform::DrawImage(imgTiles, float(o->x) * f, float(o->y) * f, objImages[size_t(o->obj)]);
  });
  platform::SetAlpha(0.9f * a);
  rockList->ForEach([&](const std::shared_ptr<TBoulder>& o) {
    if (o->obj == objBoulder) platform::DrawImage(imgTiles, float(o->x) * f, float(o->y) * f, 173);
  });
  platform::SetAlpha(a);
  return 0;
}
