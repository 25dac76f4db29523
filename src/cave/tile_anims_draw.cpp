/*
 * Draws the animation's current frame, or nothing while frame is out of range.
 */
#include "cave/tile_anims.h"

#include "media/media_loader.h"
#include "platform/draw.h"

void TAnim::Draw(int x, int y) {
  if (frame < 0 || frame >= numFrames) return;
  platform::DrawImage(imgAnimTiles, float(x), float(y), anim[size_t(frame)]);
}
