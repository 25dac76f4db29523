/*
 * Draws the gem of a cell in its colour, with the shimmer on top while its delay is 0; empty cells
 * draw nothing.
 */
#include "creatures/gem.h"

#include "media/media_loader.h"
#include "platform/draw.h"

int TGem::Draw(int mapX, int mapY, int sx, int sy) {
  if (mapX < 0 || mapY < 0 || mapX >= kLevelMaxSize || mapY >= kLevelMaxSize) return 0;
  const std::shared_ptr<TGem>& g = map[mapX][mapY];
  if (!g) return 0;
  platform::DrawImage(imgGems, float(sx), float(sy), g->colour);
  if (g->animDelay == 0) platform::DrawImage(imgShimmer, float(sx), float(sy), g->frame);
  return 0;
}
