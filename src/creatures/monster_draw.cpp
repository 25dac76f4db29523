/*
 * Draws the monsters in the cave view and as icons on the map view. In the cave, eyes that turn by
 * EyeAngle are drawn first and the body picture over them; monster type 0 has no separate eyes.
 */
#include <cmath>

#include "cave/game_level.h"
#include "cave/player.h"
#include "creatures/monster.h"
#include "core/character_tables.h"
#include "media/media_loader.h"
#include "platform/draw.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Where a monster's eyes look, in degrees clockwise from straight up: at the
// hero while it stands or chases, along its step while it hugs a wall.
float EyeAngle(const TMonster& m) {
  if (m.dir == 0 || m.state == TMonster::kChasing) {
    const double dx = player->x - m.x, dy = player->y - m.y;
    // A hero straight right gives atan2 90 and so 90 degrees; straight below gives 0 and so 180.
    return float(180.0 - std::atan2(dx, dy) * 180.0 / kPi);
  }
  if (m.state == TMonster::kWallHugging) {
    if (m.xd > 0) return 90.0f;
    if (m.yd > 0) return 180.0f;
    if (m.xd < 0) return 270.0f;
  }
  // Up is the heading left over when hugging, and needs no rotation.
  return 0.0f;
}

}  // namespace

int TMonster::Draw(int ox, int oy) {
  if (!monsterList) return 0;
  monsterList->ForEach([&](const std::shared_ptr<TMonster>& m) {
    if (m->state == kHatching) return;
    const float x = float(m->x - ox), y = float(m->y - oy);
    if (monsterType != 0) {
      const float angle = EyeAngle(*m);
      if (angle > 0.0f) platform::SetRotation(angle);
      platform::DrawImage(imgNasties, x - monsterEyeX, y - monsterEyeY, imgEye + 1);
      // An eye offset of 0 means a single eye in the middle.
      if (monsterEyeX > 0)
        platform::DrawImage(imgNasties, x + monsterEyeX, y - monsterEyeY, imgEye + 1);
      if (angle > 0.0f) platform::SetRotation(0.0f);
    }
    platform::DrawImage(imgNasties, x, y, monsterAnims[m->anim][m->frame]);
  });
  return 0;
}

int TMonster::AddToMap() {
  if (!monsterList) return 0;
  // Cave pixels are divided by d: with mapScale 2, pixel 128 lands at 64. A mapScale above 4 would
  // make d zero.
  const int d = 4 / level->mapScale;
  monsterList->ForEach([&](const std::shared_ptr<TMonster>& m) {
    platform::DrawImage(imgTiles, float(m->x / d), float(m->y / d), 179);
  });
  return 0;
}
