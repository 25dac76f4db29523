/*
 * Draws a cell from the four frames that Update stored in tiles, each offset 16 pixels from the
 * given point.
 */
#include "cave/earth.h"

#include "media/media_loader.h"
#include "platform/draw.h"

void TEarth::Draw(int x, int y) {
  platform::DrawImage(imgEarth, float(x - 16), float(y - 16), tiles[0][0]);
  platform::DrawImage(imgEarth, float(x + 16), float(y - 16), tiles[1][0]);
  platform::DrawImage(imgEarth, float(x - 16), float(y + 16), tiles[0][1]);
  platform::DrawImage(imgEarth, float(x + 16), float(y + 16), tiles[1][1]);
}
