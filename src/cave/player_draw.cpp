/*
 * Chooses the hero's look from teleport first and dying second, so a transport hides any death
 * effect.
 */
#include <cmath>

#include "cave/player.h"
#include "core/character_tables.h"
#include "media/media_loader.h"
#include "platform/draw.h"

void TPlayer::Draw() {
  // A row or slot outside the table falls back to frame 0.
  const int f = anim >= 0 && anim < kDobbAnims && frame >= 0 && frame < kDobbSlots
                    ? dobbAnims[anim][frame]
                    : 0;
  if (teleport == 3 || teleport == 1) {
    // With teleCount 25 he is at 0.25 while vanishing and 0.75 while appearing.
    const float a = teleport == 3 ? float(teleCount) / 100.0f : 1.0f - float(teleCount) / 100.0f;
    platform::SetAlpha(a);
    platform::DrawImage(imgDobb, 0, 0, 0);
    platform::SetAlpha(1.0f);
  } else if (teleport == 2) {
    // In flight nothing of him shows.
  } else if (dying == 0) {
    platform::DrawImage(imgDobb, 0, 0, f);
  } else {
    platform::SetAlpha(0.7f);
    // At rise 45 the sine peaks: 16 pixels sideways, 45 up.
    const double wobble = 16.0 * std::sin(2.0 * rise * M_PI / 180.0);
    platform::DrawImage(imgDobb, float(wobble), float(-rise), f);
    platform::SetAlpha(1.0f);
  }
}
