// The cave drawn round the camera point, with its creatures and effects,
// and the map view with theirs.
#include <cmath>
#include <string>

#include "cave/earth.h"
#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "cave/tile_anims.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "creatures/boulder.h"
#include "creatures/effects.h"
#include "creatures/gem.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"
#include "creatures/pulsator.h"
#include "media/controls.h"
#include "media/fonts.h"
#include "media/media_loader.h"
#include "media/panels.h"
#include "platform/draw.h"

namespace {

// Paints the cave view and the map view from the same map layers and tile codes. Draw() moves the
// origin to the screen's centre, places things relative to the camera and works from back to
// front: backdrop, cells, creatures and effects, hero, dust. For each cell DrawTile() puts the
// item beneath its occupant, and leaves boulders and the hero to their own drawing. DrawMap()
// covers the whole cave at a reduced scale and adds the moving things afterwards. Origin, scale,
// viewport and colour are shared drawing state, so changes to them are undone for whatever is
// drawn next.
void DrawCode(int code, int x, int y) {
  platform::DrawImage(imgTiles, float(x), float(y), objImages[size_t(code)]);
}

// Rounds down on both sides of zero, where a plain cast would round towards it and make the layer
// hesitate there: 5 * -0.7 gives -4, not -3.
int FloorTimes(int v, float f) { return int(std::floor(float(v) * f)); }

}  // namespace

int TGameLevel::Draw(int camX, int camY, int withHero) {
  // DrawTile() returns to this colour after a door countdown, so it has to be read before the
  // cells are drawn.
  platform::GetColor(curRed, curGreen, curBlue);
  platform::SetOrigin(float(scrWidth / 2), float(scrHeight / 2));
  platform::TileImage(imgBacks, float(FloorTimes(camX, -0.7f)), float(FloorTimes(camY, -0.7f)),
                      background);

  // The cells, from the camera's cell outwards.
  const int c0x = camX / 64, c0y = camY / 64;
  // Where the camera's cell lies relative to the centre: camX 100 is in column 1, which starts at
  // 64, so offX is -36.
  const int offX = c0x * 64 - camX, offY = c0y * 64 - camY;
  for (int j = 0;; ++j) {
    for (int i = 0;; ++i) {
      DrawTile(offX + 64 * i, offY + 64 * j, c0x + i, c0y + j);
      // Each step mirrors the cell to the other side; the tests for 0 keep the middle row and
      // column from being drawn twice.
      if (i > 0) DrawTile(offX - 64 * i, offY + 64 * j, c0x - i, c0y + j);
      if (j > 0) {
        DrawTile(offX + 64 * i, offY - 64 * j, c0x + i, c0y - j);
        if (i > 0) DrawTile(offX - 64 * i, offY - 64 * j, c0x - i, c0y - j);
      }
      // Tested after drawing, so the first column past the margin is still painted. With scrWidth
      // 800 and offX -36, column 9 at 540 exceeds 528 and is the last; its mirror lies at -612.
      if (!(offX + 64 * i <= scrWidth / 2 + 128)) break;
    }
    if (!(offY + 64 * j <= scrHeight / 2 + 128)) break;
  }

  TPadMessage::Draw(camX, camY);
  TBoulder::Draw(camX, camY);
  TPulsator::Draw(camX, camY);
  TMonster::Draw(camX, camY);
  if (tileAnims.size() > size_t(objPadTarget) && tileAnims[objPadTarget]) {
    for (int r = 0; r < numPads; ++r)
      if (pads[r][0] >= 0)
        tileAnims[objPadTarget]->Draw(pads[r][2] * 64 - camX, pads[r][3] * 64 - camY);
  }
  TFadeObject::Draw(camX, camY);
  TExplosion::Draw(camX, camY);
  TStarBurst::Draw(camX, camY);
  TScoreMessage::Draw(camX, camY);

  if (withHero != 0 && player) {
    player->Draw();
    if (bubble >= 0 && teleport == 0 && player->dying == 0) {
      const bool fading = bubbleTime < 100;
      if (fading) platform::SetAlpha(float(bubbleTime) / 100.0f);
      platform::DrawImage(imgBubbles, 32, -64, bubble);
      if (fading) platform::SetAlpha(1.0f);
    }
  }
  // The dust shifts by 1.2 times the camera's movement and the backdrop by 0.7, which makes one
  // seem nearer than the cave and the other farther away.
  if (showDust != 0)
    platform::TileImage(imgDust, float(FloorTimes(camX, -1.2f)), float(FloorTimes(camY, -1.2f)), 0);
  platform::SetOrigin(0, 0);
  return 0;
}

int TGameLevel::DrawTile(int x, int y, int cx, int cy) {
  if (!Inside(cx, cy)) {
    // Beyond the edge the view is filled with the wall tile that PrepareFrom() chose from the
    // cave's most frequent wall family.
    DrawCode(padding, x, y);
    return 0;
  }
  const int occ = map[kLayerOccupancy][cx][cy];
  const int item = map[kLayerItem][cx][cy];
  auto anim = [](int code) -> TAnim* {
    return size_t(code) < tileAnims.size() ? tileAnims[size_t(code)].get() : nullptr;
  };

  // The item under a mover.
  if ((occ == objBoulder || occ == objEgg || occ == objGloop || occ == objHero ||
       occ == objMonster || occ == objBoulderMoving) && item != objEmpty) {
    if (item == objEarth) {
      if (TEarth::earth[cx][cy]) TEarth::earth[cx][cy]->Draw(x, y);
    } else if (TAnim* a = anim(item)) {
      a->Draw(x, y);
    } else if (item == objGem) {
      TGem::Draw(cx, cy, x, y);
    } else {
      DrawCode(item, x, y);
    }
  }
  // Gloop under the hero.
  if (occ == objHero && TGloop::map[cx][cy]) TGloop::Draw(cx, cy, x, y);
  // The occupant.
  if (occ != objEmpty && occ != objBoulder && occ != objHero && occ != objBoulderMoving) {
    if (TAnim* a = anim(occ)) {
      if (occ == objGloop) {
        // The occupancy layer can name gloop where TGloop::map holds none; nothing is drawn then.
        if (TGloop::map[cx][cy]) TGloop::Draw(cx, cy, x, y);
      } else {
        a->Draw(x, y);
      }
    } else if (occ == objEarth) {
      if (TEarth::earth[cx][cy]) TEarth::earth[cx][cy]->Draw(x, y);
    } else if (occ == objGem) {
      TGem::Draw(cx, cy, x, y);
    } else {
      DrawCode(occ, x, y);
    }
  }
  // The door countdown.
  if (item == objDoorOpen && doorTime < 20) {
    platform::SetColor(255, 255, 0);
    DrawMainFont(std::to_string(doorTime), x, y, 0, 0);
    platform::SetColor(curRed, curGreen, curBlue);
  }
  return 0;
}

int TGameLevel::DrawMap() {
  platform::SetColor(0, 0, 0);
  platform::DrawRect(float(mapWinX - 1), float(mapWinY - 1), float(mapWidth + 2),
                     float(mapHeight + 2));
  platform::SetColor(255, 255, 255);
  std::string hint = "Press HUD toggle to change scale";
  if (moveWidth > 0 || moveHeight > 0)
    hint += currentController == kKeyboard ? ", direction keys to scroll map"
                                   : ", direction controls to scroll map";
  DrawMainFont(hint, scrWidth / 2, scrHeight - 112, 0, -1);

  platform::SetViewport(mapWinX, mapWinY, mapWidth, mapHeight);
  platform::SetOrigin(float(mapWinX + 8 * mapScale - mapPosX), float(mapWinY + 8 * mapScale - mapPosY));
  // Shrinks the cave's 64-pixel step to one map cell: mapScale 2 gives a factor of 0.5 and cells
  // of 32.
  const float scale = 0.25f * float(mapScale);
  platform::SetScale(scale, scale);
  const int cell = 16 * mapScale;
  for (int cy = 0; cy < height; ++cy) {
    for (int cx = 0; cx < width; ++cx) {
      int code = map[kLayerItem][cx][cy];
      // PrepareFrom() records gloop as an occupant over an empty item, so the item layer alone
      // would not show it.
      if (code == objEmpty && map[kLayerOccupancy][cx][cy] == objGloop) code = objGloop;
      DrawCode(code, cell * cx, cell * cy);
    }
  }
  TBoulder::AddToMap();
  TPulsator::AddToMap();
  TMonster::AddToMap();
  // Turns cave pixels into map pixels, which matches the cell size only if mapScale divides 4. At
  // scale 2, x = 640 becomes 320, the place of column 10.
  const int div = 4 / mapScale;
  const int hx = player ? player->x / div : 0, hy = player ? player->y / div : 0;
  if (teleport == 0) DrawCode(objHero, hx, hy);
  platform::SetScale(1, 1);
  // The outline blinks, shown for the first half of every 2000 units of systemTime. Its size is
  // already in map pixels, hence the scale of 1 set before it.
  if (systemTime % 2000 < 1000)
    DrawOutline(hx - 8 * mapScale - 2, hy - 8 * mapScale - 2, 16 * mapScale + 4, 16 * mapScale + 4);
  platform::SetViewport(0, 0, scrWidth, scrHeight);
  platform::SetOrigin(0, 0);
  return 0;
}
