// Pixel overlap of two placed frames.
#include "gfx_fixture.h"
#include "platform/image.h"
#include "platform/pixmap.h"

#include <limits>
#include <vector>

using namespace platform;

namespace {

ImageRef Square(int size, uint32_t argb) {
  ImageRef img = CreateImage(size, size);
  Pixmap px = img->FramePixels(0);
  std::fill(px.pixels.begin(), px.pixels.end(), argb);
  img->SetFramePixels(0, px);
  return img;
}

struct Placement {
  float x, y, rot, sx, sy;
};

struct CollideCase {
  const char* what;
  Placement a, b;
  bool hit;
};

TEST(ImagesCollideTest, PlacedFramesOverlapOnlyWhereTheySharePixels) {
  ImageRef sq = Square(10, 0xFFFFFFFF);  // handle top-left
  const CollideCase cases[] = {
      {"same place", {0, 0, 0, 1, 1}, {0, 0, 0, 1, 1}, true},
      {"touching edges", {0, 0, 0, 1, 1}, {10, 0, 0, 1, 1}, false},
      {"one column shared", {0, 0, 0, 1, 1}, {9, 0, 0, 1, 1}, true},
      {"touching corners", {0, 0, 0, 1, 1}, {10, 10, 0, 1, 1}, false},
      {"far apart", {0, 0, 0, 1, 1}, {100, 50, 0, 1, 1}, false},
      {"scaled up to reach", {0, 0, 0, 1.2f, 1}, {11, 0, 0, 1, 1}, true},
      {"scaled down away", {0, 0, 0, 0.5f, 0.5f}, {6, 6, 0, 1, 1}, false},
      {"mirrored to the left", {20, 0, 0, -1, 1}, {5, 0, 0, 1, 1}, true},
      {"rotated into it", {0, 0, 90, 1, 1}, {-5, 2, 0, 1, 1}, true},   // covers -10..0
      {"rotated away", {0, 0, 180, 1, 1}, {0, 0, 0, 1, 1}, false},      // covers -10..0 × -10..0
      // A diamond: the 45-degree square about its centre reaches out 7.07
      // along the axes but not into the corners of its bounding box.
      {"diamond tip", {100, 100, 45, 1, 1}, {106, 99, 0, 1, 1}, true},
      {"diamond corner gap", {100, 100, 45, 1, 1}, {104, 104, 0, 1, 1}, false},
      {"zero scale", {0, 0, 0, 0, 1}, {0, 0, 0, 1, 1}, false},
      // So far out that adding one pixel to a float position changes nothing.
      {"far out, overlapping", {3e7f, 3e7f, 0, 1, 1}, {3e7f + 4, 3e7f, 0, 1, 1}, true},
      {"far out, apart", {3e7f, 3e7f, 0, 1, 1}, {3e7f + 64, 3e7f, 0, 1, 1}, false},
      {"far out, diamond corner gap", {3e7f, 3e7f, 45, 1, 1}, {3e7f + 4, 3e7f + 4, 0, 1, 1}, false},
  };
  ImageRef centred = Square(10, 0xFFFFFFFF);
  centred->MidHandle();
  for (const CollideCase& c : cases) {
    ImageRef a = c.a.rot == 45 ? centred : sq;
    EXPECT_EQ(ImagesCollide(a, c.a.x, c.a.y, 0, c.a.rot, c.a.sx, c.a.sy, sq, c.b.x, c.b.y, 0,
                            c.b.rot, c.b.sx, c.b.sy),
              c.hit)
        << c.what;
  }
}

TEST(ImagesCollideTest, OnlyPixelsOfAlphaFromHalfCount) {
  ImageRef solid = Square(4, 0xFFFFFFFF);
  EXPECT_FALSE(ImagesCollide(Square(4, 0x7FFFFFFF), 0, 0, 0, 0, 1, 1, solid, 0, 0, 0, 0, 1, 1));
  EXPECT_TRUE(ImagesCollide(Square(4, 0x80000000), 0, 0, 0, 0, 1, 1, solid, 0, 0, 0, 0, 1, 1));

  // A ring: the hole is no part of it.
  ImageRef ring = Square(5, 0xFFFFFFFF);
  Pixmap px = ring->FramePixels(0);
  for (int y = 1; y < 4; ++y)
    for (int x = 1; x < 4; ++x) px.pixels[y * 5 + x] = 0;
  ring->SetFramePixels(0, px);
  ImageRef dot = Square(1, 0xFFFFFFFF);
  EXPECT_FALSE(ImagesCollide(ring, 0, 0, 0, 0, 1, 1, dot, 2, 2, 0, 0, 1, 1));
  EXPECT_TRUE(ImagesCollide(ring, 0, 0, 0, 0, 1, 1, dot, 4, 2, 0, 0, 1, 1));

  // Handles place the frames; frames out of range never collide.
  ImageRef handled = Square(4, 0xFFFFFFFF);
  handled->SetHandle(4, 0);  // drawn to the left of its position
  EXPECT_FALSE(ImagesCollide(handled, 10, 0, 0, 0, 1, 1, solid, 10, 0, 0, 0, 1, 1));
  EXPECT_TRUE(ImagesCollide(handled, 10, 0, 0, 0, 1, 1, solid, 7, 0, 0, 0, 1, 1));
  EXPECT_FALSE(ImagesCollide(solid, 0, 0, 1, 0, 1, 1, solid, 0, 0, 0, 0, 1, 1));
  EXPECT_FALSE(ImagesCollide(nullptr, 0, 0, 0, 0, 1, 1, solid, 0, 0, 0, 0, 1, 1));
}

// The same test on bare pixel maps, as code without a screen uses it: the
// placement brings the handle.
TEST(PixmapsCollideTest, PlacedPixmapsCollideWithoutAnImage) {
  const Pixmap solid{4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu)};
  const Pixmap empty;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    PlacedPixmap a;
    bool hit;
  } cases[] = {
      {"same place", {&solid, 0, 0, 10, 0, 0, 1, 1}, true},
      {"handle at the right edge: left of the other", {&solid, 4, 0, 10, 0, 0, 1, 1}, false},
      {"handle at the right edge, moved to reach", {&solid, 4, 0, 13, 0, 0, 1, 1}, true},
      {"rotated about the handle away", {&solid, 0, 0, 10, 0, 180, 1, 1}, false},
      {"no pixmap", {nullptr, 0, 0, 10, 0, 0, 1, 1}, false},
      {"empty pixmap", {&empty, 0, 0, 10, 0, 0, 1, 1}, false},
      {"scale not a number", {&solid, 0, 0, 10, 0, 0, nan, 1}, false},
  };
  const PlacedPixmap other{&solid, 0, 0, 10, 0, 0, 1, 1};
  for (const Case& c : cases) {
    EXPECT_EQ(PixmapsCollide(c.a, other), c.hit) << c.what;
    EXPECT_EQ(PixmapsCollide(other, c.a), c.hit) << c.what;
  }
}

}  // namespace
