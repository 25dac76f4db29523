/*
 * Draws the effects from their static lists, shifting cave pixels by the camera point. Nothing
 * here ages or removes an effect; the lists are only read. Alpha, scale and colour are shared
 * drawing state, so a method that changes them puts them back for whatever is drawn next.
 */
#include <cmath>

#include "cave/game_level.h"
#include "core/settings.h"
#include "creatures/effects.h"
#include "media/media_loader.h"
#include "platform/draw.h"

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

// A picture that fades over the last 100 ticks of its life.
void DrawFading(const platform::ImageRef& image, int frame, int time, float x, float y) {
  // With 25 ticks left the alpha is 0.25; from 100 ticks up the alpha already set applies.
  if (time < 100) platform::SetAlpha(float(time) / 100.0f);
  platform::DrawImage(image, x, y, frame);
  if (time < 100) platform::SetAlpha(1.0f);
}

}  // namespace

void TPadMessage::Draw(int camX, int camY) {
  if (!msgList) return;
  msgList->ForEach([&](const std::shared_ptr<TPadMessage>& m) {
    DrawFading(imgTiles, 163 + m->symbol, m->time, float(m->x - camX), float(m->y - camY));
  });
}

void TScoreMessage::Draw(int camX, int camY) {
  if (!scrList) return;
  scrList->ForEach([&](const std::shared_ptr<TScoreMessage>& m) {
    DrawFading(imgScores, m->img, m->time, float(m->x - camX), float(m->y - camY));
  });
}

void TStarBurst::Draw(int camX, int camY) {
  if (!starList) return;
  // Star positions count from the middle of the view, so a star is skipped only when more than 32
  // pixels past an edge.
  const int halfWidth = (scrWidth + 64) / 2;
  const int halfHeight = (scrHeight + 64) / 2;
  starList->ForEach([&](const std::shared_ptr<TStarBurst>& s) {
    // Grows as time runs down: radius 80 and life 200 with 50 ticks left give 60.
    const float r = (1.0f - s->time / s->life) * s->radius;
    const float step = 360.0f / float(s->num);
    if (s->time < 50.0f) {
      const float k = s->time / 50.0f;
      platform::SetAlpha(k);
      platform::SetScale(k, k);
    }
    float angle = 0.0f;
    for (int k = 0; k < s->num; k++, angle += step) {
      // Angle 0 is straight up and angles run clockwise: four stars stand up, right, down and
      // left.
      const int sx = int(double(s->x - camX) + double(r) * std::sin(double(angle) * kDegrees));
      const int sy = int(double(s->y - camY) - double(r) * std::cos(double(angle) * kDegrees));
      if (sx < -halfWidth || sx > halfWidth || sy < -halfHeight || sy > halfHeight) continue;
      platform::DrawImage(imgTiles, float(sx), float(sy), 174 + s->img);
    }
    if (s->time < 100.0f) {
      platform::SetAlpha(1.0f);
      platform::SetScale(1.0f, 1.0f);
    }
  });
}

void TFadeObject::Draw(int camX, int camY) {
  if (!objList) return;
  objList->ForEach([&](const std::shared_ptr<TFadeObject>& f) {
    platform::SetAlpha(f->alpha);
    platform::DrawImage(imgTiles, float(f->x - camX), float(f->y - camY), f->obj);
  });
  platform::SetAlpha(1.0f);
}

void TExplosion::Draw(int camX, int camY) {
  if (!explosionList) return;
  platform::SetScale(2.0f, 2.0f);
  platform::SetAlpha(0.8f);
  explosionList->ForEach([&](const std::shared_ptr<TExplosion>& e) {
    if (e->monster) platform::SetColor(100, 255, 100);
    platform::DrawImage(imgExplosion, float(e->x - camX), float(e->y - camY), e->frame);
    // Back to the level's current colour rather than plain white, so later drawing keeps its tint.
    if (e->monster) platform::SetColor(level->curRed, level->curGreen, level->curBlue);
  });
  platform::SetAlpha(1.0f);
  platform::SetScale(1.0f, 1.0f);
}
