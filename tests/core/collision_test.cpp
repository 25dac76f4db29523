// Collision masks: the overlap of two placed masks, checked pixel by pixel
// against the masks themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/collision.h"

namespace {

CollisionMask Speckled(int width, int height, uint32_t seed) {
  CollisionMask m{width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 0)};
  for (uint8_t& p : m.solid) {
    seed = seed * 1664525u + 1013904223u;
    p = (seed >> 28) < 3;  // about one pixel in five
  }
  return m;
}

// Whether a pixel solid in both masks lies on the same screen pixel, each
// mask's centre (w / 2, h / 2 in whole pixels) at its position.
bool Reference(const CollisionMask& a, int ax, int ay, const CollisionMask& b, int bx, int by) {
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (!a.At(x, y)) continue;
      const int u = x + ax - a.width / 2 - (bx - b.width / 2);
      const int v = y + ay - a.height / 2 - (by - b.height / 2);
      if (u >= 0 && v >= 0 && u < b.width && v < b.height && b.At(u, v)) return true;
    }
  return false;
}

TEST(CollisionMasksTest, OverlapMatchesThePixelsOfBothMasks) {
  squareMasks = false;
  struct Pair {
    CollisionMask a, b;
    int baseX, baseY;
  } pairs[] = {
      {Speckled(64, 64, 1), Speckled(64, 64, 2), 2000, 1500},
      {Speckled(7, 5, 3), Speckled(6, 9, 4), 0, 0},
      {Speckled(5, 5, 5), Speckled(64, 64, 6), -300, 4090},
  };
  int hits = 0, misses = 0;
  for (const Pair& p : pairs) {
    for (int dy = -70; dy <= 70; dy += 3)
      for (int dx = -70; dx <= 70; dx += 3) {
        const bool want = Reference(p.a, p.baseX, p.baseY, p.b, p.baseX + dx, p.baseY + dy);
        ASSERT_EQ(MasksCollide(&p.a, p.baseX, p.baseY, &p.b, p.baseX + dx, p.baseY + dy), want)
            << p.a.width << "x" << p.a.height << " against " << p.b.width << "x" << p.b.height
            << " at " << dx << "," << dy;
        (want ? hits : misses) += 1;
      }
  }
  EXPECT_GT(hits, 100);
  EXPECT_GT(misses, 100);
}

// Unrotated and unscaled, the placement with a rotation and a scale gives
// the same answers for frames of even size, whose centres lie on whole
// pixels either way.
TEST(CollisionMasksTest, TheTurnedTestAgreesWhenNothingTurns) {
  squareMasks = false;
  const CollisionMask a = Speckled(64, 64, 7), b = Speckled(64, 64, 8);
  for (int dy = -66; dy <= 66; dy += 2)
    for (int dx = -66; dx <= 66; dx += 2)
      ASSERT_EQ(MasksCollide2(&a, 640, 320, 0, 1, 1, &b, float(640 + dx), float(320 + dy), 0, 1, 1),
                MasksCollide(&a, 640, 320, &b, 640 + dx, 320 + dy))
          << dx << "," << dy;
  // Half size about the centre: the speckles that are left sit in the
  // middle 32 x 32 pixels.
  const CollisionMask& square = SquareMask();
  EXPECT_TRUE(MasksCollide2(&square, 0, 0, 0, 0.5f, 0.5f, &square, 47, 0, 0, 1, 1));
  EXPECT_FALSE(MasksCollide2(&square, 0, 0, 0, 0.5f, 0.5f, &square, 49, 0, 0, 1, 1));
  EXPECT_FALSE(MasksCollide(nullptr, 0, 0, &square, 0, 0));
  EXPECT_FALSE(MasksCollide2(&square, 0, 0, 0, 0, 1, &square, 0, 0, 0, 1, 1));
}

}  // namespace
