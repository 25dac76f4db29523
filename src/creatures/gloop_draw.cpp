#include "cave/tile_anims.h"
#include "creatures/gloop.h"
#include "media/media_loader.h"
#include "platform/draw.h"

namespace {

// Quarter frames of the gloop sheet by the neighbours on its two sides and
// its corner, for the quarters top-left, top-right, bottom-left, bottom-right.
constexpr int kOuterCorner[4] = {1, 2, 4, 3};
constexpr int kHorizontalEdge[4] = {5, 5, 7, 7};  // gloop beside, none above/below
constexpr int kVerticalEdge[4] = {8, 6, 8, 6};    // gloop above/below, none beside
constexpr int kInnerCorner[4] = {9, 10, 12, 11};

bool IsGloop(int x, int y) { return TGloop::ReadMap(x, y) == 21; }

}  // namespace

int TGloop::Draw(int mapX, int mapY, int px, int py) {
  if (mapX < 0 || mapX >= kGrid || mapY < 0 || mapY >= kGrid) return 0;
  const auto& g = map[mapX][mapY];
  if (!g) return 0;
  const float alpha = g->fade == 0 ? 0.8f : float(50 - g->fade) / 50.0f * 0.8f;
  platform::SetAlpha(alpha);
  for (int q = 0; q < 4; q++) {
    const int sx = (q & 1) ? 1 : -1;  // right quarters
    const int sy = (q & 2) ? 1 : -1;  // bottom quarters
    const bool v = IsGloop(mapX, mapY + sy);
    const bool h = IsGloop(mapX + sx, mapY);
    int frame;
    if (!v && !h)
      frame = kOuterCorner[q];
    else if (!v)
      frame = kHorizontalEdge[q];
    else if (!h)
      frame = kVerticalEdge[q];
    else
      frame = IsGloop(mapX + sx, mapY + sy) ? 0 : kInnerCorner[q];
    platform::DrawImage(imgGloop, float(px + 16 * sx), float(py + 16 * sy), frame);
  }
  if (tileAnims.size() > 21 && tileAnims[21]) tileAnims[21]->Draw(px, py);
  platform::SetAlpha(1.0f);
  return 0;
}
