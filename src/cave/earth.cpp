#include "cave/earth.h"

#include "cave/game_level.h"
#include "cave/object_tables.h"

std::shared_ptr<TEarth> TEarth::earth[kLevelMaxSize][kLevelMaxSize];

namespace {

// The row (for a top quarter; a bottom one takes 5 - row) or the column (for
// a left quarter; a right one takes 5 - column) of a quarter in the six-wide
// sheet, from the neighbour along that side (a), the one across (b) and the
// diagonal between them (d).
int Pick(int a, int b, int d) {
  if (!a) return b ? 5 : 1;
  if (!b) return d ? 1 : 3;
  return d ? 3 : 5;
}

int Quarter(int v, int h, int d, bool bottom, bool right) {
  const int row = Pick(v, h, d), col = Pick(h, v, d);
  return 6 * (bottom ? 5 - row : row) + (right ? 5 - col : col);
}

}  // namespace

void TEarth::Init() {
  for (auto& column : earth)
    for (auto& cell : column) cell.reset();
  const int w = level->width, h = level->height;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      auto e = std::make_shared<TEarth>();
      e->x = x;
      e->y = y;
      earth[x][y] = std::move(e);
    }
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) earth[x][y]->Update();
}

void TEarth::GetArea() {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = x + dx, cy = y + dy;
      area[dx + 1][dy + 1] =
          level->Inside(cx, cy) ? objSolid[level->map[kLayerOccupancy][cx][cy]] : 1;
    }
  }
}

void TEarth::Update() {
  GetArea();
  const int n = area[1][0], s = area[1][2], w = area[0][1], e = area[2][1];
  tiles[0][0] = Quarter(n, w, area[0][0], false, false);
  tiles[1][0] = Quarter(n, e, area[2][0], false, true);
  tiles[0][1] = Quarter(s, w, area[0][2], true, false);
  tiles[1][1] = Quarter(s, e, area[2][2], true, true);
}

void TEarth::Clear(int x, int y) {
  if (x < 0 || y < 0 || x >= kLevelMaxSize || y >= kLevelMaxSize) return;
  earth[x][y].reset();
  for (int cy = y - 1; cy <= y + 1; ++cy)
    for (int cx = x - 1; cx <= x + 1; ++cx)
      if (level->Inside(cx, cy) && earth[cx][cy]) earth[cx][cy]->Update();
}
