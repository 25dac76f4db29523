// The map view's layout and controls (its drawing is in game_level_draw.cpp).
#include <algorithm>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "core/tick_input.h"

int TGameLevel::PrepareMap() {
  const int w = width * 16 * mapScale, h = height * 16 * mapScale;
  const int heroX = player ? player->x : 0, heroY = player ? player->y : 0;
  // A cell is 16 map pixels at scale 1 and 32 at scale 2, so the hero's position is divided by 4
  // or 2.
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
    // Centres on the hero but stops at the map's edges: at scale 2 with 64 cells and an 832 wide
    // window, heroX 1600 gives 800 + 16 - 416 = 400, of at most 1216.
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
  TickControls controls;
  const TickInput& in = controls.Get(TickInput::kDirections);
  const float dx = in.dx, dy = in.dy;
  if (moveWidth > 0) mapPosX = std::clamp(int(float(mapPosX) + dx * float(mapScale)), 0, moveWidth);
  if (moveHeight > 0)
    mapPosY = std::clamp(int(float(mapPosY) + dy * float(mapScale)), 0, moveHeight);
  // Every command control but the HUD toggle closes the map.
  controls.Get(TickInput::kCommands);
  const int close = in.showMap | in.suicide | in.pauseMenu, toggle = in.hudToggle;
  // Closing waits for the full fade-in and only requests the fade-out; the screen changes on a
  // later tick, once fadeLevel is 0.
  if (fadeLevel == 1.0f && (close != 0 || controls.Get(TickInput::kEnter).enterHits != 0)) {
    InputServices::Get().Flush();
    fadeRequest = 0;
    return 0;
  }
  if (fadeRequest == 0) {
    if (fadeLevel == 0) gameScreen = SCR_NONE;
  } else if (toggle != 0) {
    // Swaps scales 1 and 2; PrepareMap must follow, as the window and scroll limits depend on the
    // scale.
    mapScale = 3 - mapScale;
    PrepareMap();
    InputServices::Get().Flush();
  }
  return 0;
}
