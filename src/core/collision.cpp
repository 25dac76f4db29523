#include "core/collision.h"

#include <algorithm>
#include <cmath>

MaskSheet masksDobb, masksNasties, masksTiles;
int animTileFrames = 0;
bool squareMasks = false;

const CollisionMask& SquareMask() {
  static const CollisionMask square{64, 64, std::vector<uint8_t>(64 * 64, 1)};
  return square;
}

const CollisionMask* MaskSheet::Frame(int frame) const {
  if (squareMasks) return &SquareMask();
  if (frame < 0 || frame >= Frames()) return nullptr;
  return &frames[size_t(frame)];
}

MaskSheet SheetFromPixels(int width, int height, const uint32_t* argb, int cellW, int cellH) {
  MaskSheet sheet;
  if (!argb || width <= 0 || height <= 0 || cellW <= 0 || cellH <= 0) return sheet;
  const int across = width / cellW, down = height / cellH;
  for (int row = 0; row < down; ++row) {
    for (int col = 0; col < across; ++col) {
      CollisionMask m;
      m.width = cellW;
      m.height = cellH;
      m.solid.resize(size_t(cellW) * size_t(cellH));
      for (int y = 0; y < cellH; ++y) {
        const uint32_t* src = argb + size_t(row * cellH + y) * size_t(width) + size_t(col * cellW);
        for (int x = 0; x < cellW; ++x) m.solid[size_t(y) * cellW + x] = (src[x] >> 24) >= 128;
      }
      sheet.frames.push_back(std::move(m));
    }
  }
  return sheet;
}

bool MasksCollide(const CollisionMask* a, int ax, int ay, const CollisionMask* b, int bx, int by) {
  if (!a || !b || a->width <= 0 || a->height <= 0 || b->width <= 0 || b->height <= 0) return false;
  // Top-left corners; the centre of a frame of width w lies w / 2 from it.
  const long long a0x = ax - a->width / 2, a0y = ay - a->height / 2;
  const long long b0x = bx - b->width / 2, b0y = by - b->height / 2;
  const long long x0 = std::max(a0x, b0x), y0 = std::max(a0y, b0y);
  const long long x1 = std::min(a0x + a->width, b0x + b->width);
  const long long y1 = std::min(a0y + a->height, b0y + b->height);
  if (x0 >= x1 || y0 >= y1) return false;
  for (long long y = y0; y < y1; ++y) {
    const uint8_t* ra = &a->solid[size_t(y - a0y) * a->width];
    const uint8_t* rb = &b->solid[size_t(y - b0y) * b->width];
    for (long long x = x0; x < x1; ++x)
      if (ra[x - a0x] && rb[x - b0x]) return true;
  }
  return false;
}

namespace {

struct Placed {
  const CollisionMask* m;
  float x, y, hx, hy, sx, sy, c, s;
  void Forward(float u, float v, float& ox, float& oy) const {
    const float dx = (u - hx) * sx, dy = (v - hy) * sy;
    ox = x + dx * c - dy * s;
    oy = y + dx * s + dy * c;
  }
  bool SolidAt(float px, float py) const {
    const float dx = px - x, dy = py - y;
    const float u = (dx * c + dy * s) / sx + hx, v = (-dx * s + dy * c) / sy + hy;
    const int iu = int(std::floor(u)), iv = int(std::floor(v));
    if (iu < 0 || iv < 0 || iu >= m->width || iv >= m->height) return false;
    return m->At(iu, iv);
  }
  void Bounds(float& x0, float& y0, float& x1, float& y1) const {
    x0 = y0 = INFINITY;
    x1 = y1 = -INFINITY;
    const float us[4] = {0, float(m->width), float(m->width), 0};
    const float vs[4] = {0, 0, float(m->height), float(m->height)};
    for (int i = 0; i < 4; ++i) {
      float ox, oy;
      Forward(us[i], vs[i], ox, oy);
      x0 = std::min(x0, ox);
      y0 = std::min(y0, oy);
      x1 = std::max(x1, ox);
      y1 = std::max(y1, oy);
    }
  }
};

bool Place(const CollisionMask* m, float x, float y, float rot, float sx, float sy, Placed& out) {
  if (!m || m->width <= 0 || m->height <= 0) return false;
  if (sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy)) return false;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(rot)) return false;
  const double rad = double(rot) * M_PI / 180.0;
  out = {m, x, y, m->width * 0.5f, m->height * 0.5f, sx, sy, float(std::cos(rad)),
         float(std::sin(rad))};
  return true;
}

}  // namespace

bool MasksCollide2(const CollisionMask* a, float ax, float ay, float arot, float asx, float asy,
                   const CollisionMask* b, float bx, float by, float brot, float bsx, float bsy) {
  Placed pa, pb;
  if (!Place(a, ax, ay, arot, asx, asy, pa) || !Place(b, bx, by, brot, bsx, bsy, pb)) return false;
  float a0, a1, a2, a3, b0, b1, b2, b3;
  pa.Bounds(a0, a1, a2, a3);
  pb.Bounds(b0, b1, b2, b3);
  const float x0 = std::max(a0, b0), y0 = std::max(a1, b1);
  const float x1 = std::min(a2, b2), y1 = std::min(a3, b3);
  if (!(x0 < x1 && y0 < y1)) return false;
  // Pixel centres of the common area, finer where a mask is shrunk so that
  // none of its pixels falls between two samples.
  const float minScale =
      std::min({std::fabs(asx), std::fabs(asy), std::fabs(bsx), std::fabs(bsy), 1.0f});
  const double step = std::max(minScale, 1.0f / 16);
  const double firstX = std::floor(x0 / step), firstY = std::floor(y0 / step);
  const double countX = std::ceil(x1 / step) - firstX, countY = std::ceil(y1 / step) - firstY;
  for (double j = 0; j < countY; ++j) {
    const float py = float((firstY + j + 0.5) * step);
    if (py >= y1) break;
    for (double i = 0; i < countX; ++i) {
      const float px = float((firstX + i + 0.5) * step);
      if (px >= x1) break;
      if (pa.SolidAt(px, py) && pb.SolidAt(px, py)) return true;
    }
  }
  return false;
}
