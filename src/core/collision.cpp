/*
 * Cuts sheet pixels into per-frame solidity masks and tests placed pairs of them for overlap. Both
 * collision tests wrap each mask as a PlacedFrame and leave the comparison to
 * platform::FramesOverlap.
 */
#include "core/collision.h"

#include "platform/pixmap.h"

MaskSheet masksDobb, masksNasties, masksTiles;
int animTileFrames = 0;
bool squareMasks = false;

// Built on the first call and kept for the whole run, so pointers to it stay valid.
const CollisionMask& SquareMask() {
  static const CollisionMask square{64, 64, std::vector<uint8_t>(64 * 64, 1)};
  return square;
}

// The squareMasks test comes first, so even a frame number outside the sheet yields the square.
// Otherwise the pointer refers into frames and lasts only until that vector changes.
const CollisionMask* MaskSheet::Frame(int frame) const {
  if (squareMasks) return &SquareMask();
  if (frame < 0 || frame >= Frames()) return nullptr;
  return &frames[size_t(frame)];
}

MaskSheet SheetFromPixels(int width, int height, const uint32_t* argb, int cellW, int cellH) {
  MaskSheet sheet;
  if (!argb || width <= 0 || height <= 0 || cellW <= 0 || cellH <= 0) return sheet;
  // Integer division drops partial cells: a width of 200 with 64-pixel cells gives 3 columns.
  const int across = width / cellW, down = height / cellH;
  for (int row = 0; row < down; ++row) {
    for (int col = 0; col < across; ++col) {
      CollisionMask m;
      m.width = cellW;
      m.height = cellH;
      m.solid.resize(size_t(cellW) * size_t(cellH));
      for (int y = 0; y < cellH; ++y) {
        // Rows are stepped by the full picture width, not the cell's: at width 128, the 64 x 64
        // cell at row 1, column 1 starts at 64 * 128 + 64 = 8256.
        const uint32_t* src = argb + size_t(row * cellH + y) * size_t(width) + size_t(col * cellW);
        for (int x = 0; x < cellW; ++x) m.solid[size_t(y) * cellW + x] = (src[x] >> 24) >= 128;
      }
      sheet.frames.push_back(std::move(m));
    }
  }
  return sheet;
}

namespace {

bool MaskSolid(const void* pixels, int width, int x, int y) {
  return static_cast<const uint8_t*>(pixels)[size_t(y) * size_t(width) + size_t(x)] != 0;
}

// A mask placed by its handle.
platform::PlacedFrame Placed(const CollisionMask* m, float handleX, float handleY, float x, float y,
                             float rot, float sx, float sy) {
  platform::PlacedFrame f;
  // The frame borrows the mask's data, so the mask must outlive the test.
  if (m) f.frame = {m->width, m->height, m->solid.data(), MaskSolid};
  f.handleX = handleX;
  f.handleY = handleY;
  f.x = x;
  f.y = y;
  f.rotation = rot;
  f.scaleX = sx;
  f.scaleY = sy;
  return f;
}

}  // namespace

// Unrotated and unscaled at whole pixels the overlap test samples every
// pixel centre exactly; the centre of a frame of width w lies w / 2 (whole
// pixels) from its left edge.
bool MasksCollide(const CollisionMask* a, int ax, int ay, const CollisionMask* b, int bx, int by) {
  if (!a || !b) return false;
  return platform::FramesOverlap(
      Placed(a, float(a->width / 2), float(a->height / 2), float(ax), float(ay), 0, 1, 1),
      Placed(b, float(b->width / 2), float(b->height / 2), float(bx), float(by), 0, 1, 1));
}

bool MasksCollide2(const CollisionMask* a, float ax, float ay, float arot, float asx, float asy,
                   const CollisionMask* b, float bx, float by, float brot, float bsx, float bsy) {
  if (!a || !b) return false;
  // Half sizes stay fractional here: a width of 65 gives a handle of 32.5, where MasksCollide uses
  // 32.
  return platform::FramesOverlap(
      Placed(a, a->width * 0.5f, a->height * 0.5f, ax, ay, arot, asx, asy),
      Placed(b, b->width * 0.5f, b->height * 0.5f, bx, by, brot, bsx, bsy));
}
