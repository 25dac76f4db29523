// The map view's layout and controls (its drawing is in game_level_draw.cpp).
#include <algorithm>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/settings.h"

namespace {
constexpr int kKeyEnter = 13;
}  // namespace

int TGameLevel::PrepareMap() {
  const int w = width * 16 * mapScale, h = height * 16 * mapScale;
  const int heroX = player ? player->x : 0, heroY = player ? player->y : 0;
  const int div = 4 / mapScale;
  if (w <= scrWidth - 192) {
    mapWinX = (scrWidth - w) / 2;
    mapWidth = w;
    moveWidth = 0;
    mapPosX = 0;
  } else {
    mapWinX = 96;
    mapWidth = scrWidth - 192;
    moveWidth = w - mapWidth;
    mapPosX = std::clamp(heroX / div + 8 * mapScale - mapWidth / 2, 0, moveWidth);
  }
  if (h <= scrHeight - 224) {
    mapWinY = (scrHeight - h) / 2 - 16;
    mapHeight = h;
    moveHeight = 0;
    mapPosY = 0;
  } else {
    mapWinY = 96;
    mapHeight = scrHeight - 224;
    moveHeight = h - mapHeight;
    mapPosY = std::clamp(heroY / div + 8 * mapScale - mapHeight / 2, 0, moveHeight);
  }
  return 0;
}

int TGameLevel::UpdateMap() {
  float dx = 0, dy = 0;
  Services().GetDirs(dx, dy);
  if (moveWidth > 0) mapPosX = std::clamp(int(float(mapPosX) + dx * float(mapScale)), 0, moveWidth);
  if (moveHeight > 0)
    mapPosY = std::clamp(int(float(mapPosY) + dy * float(mapScale)), 0, moveHeight);
  int close = 0, toggle = 0;
  Services().GetKeys(close, close, toggle, close);
  if (fadeLevel == 1.0f && (close != 0 || Services().KeyHit(kKeyEnter) != 0)) {
    Services().FlushAll();
    fadeRequest = 0;
    return 0;
  }
  if (fadeRequest == 0) {
    if (fadeLevel == 0) gameScreen = SCR_NONE;
  } else if (toggle != 0) {
    mapScale = 3 - mapScale;
    PrepareMap();
    Services().FlushAll();
  }
  return 0;
}
