// What the renderer leaves out of a frame: where a frame's texels show, the
// quads or parts of quads that later quads cover, and that the picture is
// the same as when nothing is left out.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gfx_fixture.h"
#include "platform/coverage.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/gl_render.h"
#include "platform/image.h"

using namespace platform;
using internal::CellRect;
using internal::FrameShape;
using internal::QuadFate;
using internal::QuadNote;
using internal::QuadRef;
using internal::Vertex;

namespace {

bool Inside(const CellRect& r, int x, int y) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; }

bool Overlap(const CellRect& a, const CellRect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The rules every shape keeps: pieces and cover each disjoint, every texel
// of alpha above 0 in a piece, a piece marked opaque and the cover only
// over texels of full alpha.
void ExpectShapeOf(const std::vector<uint32_t>& px, int w, int h, const FrameShape& s) {
  for (size_t i = 0; i < s.pieces.size(); ++i)
    for (size_t j = i + 1; j < s.pieces.size(); ++j) EXPECT_FALSE(Overlap(s.pieces[i], s.pieces[j]));
  for (size_t i = 0; i < s.cover.size(); ++i)
    for (size_t j = i + 1; j < s.cover.size(); ++j) EXPECT_FALSE(Overlap(s.cover[i], s.cover[j]));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t a = px[size_t(y) * w + x] >> 24;
      if (a != 0) {
        EXPECT_TRUE(std::any_of(s.pieces.begin(), s.pieces.end(),
                                [&](const CellRect& r) { return Inside(r, x, y); }))
            << "texel " << x << "," << y << " in no piece";
      }
      if (a != 255) {
        for (const CellRect& r : s.cover) EXPECT_FALSE(Inside(r, x, y)) << "cover over " << x << "," << y;
        for (const CellRect& r : s.pieces) {
          if (r.opaque) {
            EXPECT_FALSE(Inside(r, x, y)) << "opaque piece over " << x << "," << y;
          }
        }
      }
    }
}

long PieceArea(const FrameShape& s) {
  long area = 0;
  for (const CellRect& r : s.pieces) area += long(r.x1 - r.x0) * (r.y1 - r.y0);
  return area;
}

TEST(FrameShapeTest, PiecesHoldWhatShowsAndCoverOnlyWhatHides) {
  struct Case {
    const char* what;
    int w, h;
    void (*paint)(std::vector<uint32_t>& px, int w, int h);
    size_t pieces;    // expected count, 0 for none; SIZE_MAX: more than one
    long mostArea;    // the pieces' area at most
    bool opaque;
    bool someCover;
  } cases[] = {
      {"opaque", 8, 8, [](auto& px, int, int) { std::fill(px.begin(), px.end(), 0xFF102030u); },
       1, 64, true, true},
      {"transparent", 8, 8, [](auto&, int, int) {}, 0, 0, false, false},
      {"a half-transparent block in a margin", 16, 16,
       [](auto& px, int w, int) {
         for (int y = 1; y < 4; ++y)
           for (int x = 2; x < 6; ++x) px[size_t(y) * w + x] = 0x80FFFFFFu;
       },
       1, 12, false, false},
      {"opaque rows with a soft edge", 32, 32,
       [](auto& px, int w, int) {
         for (int y = 0; y < 20; ++y)
           for (int x = 0; x < 32; ++x) px[size_t(y) * w + x] = y < 18 ? 0xFF808080u : 0x40808080u;
       },
       1, 32 * 20, false, true},
      {"specks over a large frame", 256, 256,
       [](auto& px, int w, int) {
         for (int i = 0; i < 40; ++i) {
           const int cx = (i * 97) % 250, cy = (i * 61) % 250;
           for (int y = cy; y < cy + 5; ++y)
             for (int x = cx; x < cx + 5; ++x)
               px[size_t(y) * w + x] = (x + y) % 3 ? 0x30FFFFFFu : 0xFFFFFFFFu;
         }
       },
       SIZE_MAX, 256 * 256 / 10, false, false},
      {"a frame round a large picture", 128, 128,
       [](auto& px, int w, int h) {
         for (int y = 0; y < h; ++y)
           for (int x = 0; x < w; ++x)
             if (x < 10 || y < 10 || x >= w - 10 || y >= h - 10) px[size_t(y) * w + x] = 0xFF000000u;
       },
       SIZE_MAX, 128 * 128 - 100 * 100, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> px(size_t(c.w) * c.h, 0);
    c.paint(px, c.w, c.h);
    const FrameShape s = internal::ShapeOf(px.data(), c.w, c.h);
    ExpectShapeOf(px, c.w, c.h, s);
    if (c.pieces == SIZE_MAX) {
      EXPECT_GT(s.pieces.size(), 1u);
    } else {
      EXPECT_EQ(s.pieces.size(), c.pieces);
    }
    EXPECT_LE(PieceArea(s), c.mostArea);
    EXPECT_EQ(s.opaque, c.opaque);
    EXPECT_EQ(!s.cover.empty(), c.someCover);
  }
}

// A quad on whole pixels: (x0, y0)-(x1, y1), texture coordinates 0 to 1.
struct TestQuad {
  Vertex v[4];
  TestQuad(float x0, float y0, float x1, float y1, float layer = 0) {
    v[0] = {x0, y0, 0, 0, layer, 0xFFFFFFFFu};
    v[1] = {x1, y0, 1, 0, layer, 0xFFFFFFFFu};
    v[2] = {x1, y1, 1, 1, layer, 0xFFFFFFFFu};
    v[3] = {x0, y1, 0, 1, layer, 0xFFFFFFFFu};
  }
};

constexpr uint8_t kOpaque = internal::kQuadOpaque | internal::kQuadTintOpaque;
constexpr uint8_t kExact = internal::kQuadTexelExact | internal::kQuadTintOpaque;
const int kWholeScreen[4] = {0, 0, 320, 240};

TEST(HideCoveredTest, QuadsAndPartsUnderLaterOpaqueQuadsAreLeftOut) {
  const TestQuad first(0, 0, 64, 64), over(32, 0, 96, 64), apart(200, 0, 264, 64);
  const TestQuad turned = [] {
    TestQuad t(0, 0, 64, 64);
    std::swap(t.v[1], t.v[3]);  // not on the screen's axes as drawn
    return t;
  }();
  const int leftHalf[4] = {0, 0, 40, 240};
  const int elsewhere[4] = {100, 100, 10, 10};
  // A frame whose left half is of full alpha, the rest translucent.
  FrameShape halfOpaque;
  halfOpaque.width = halfOpaque.height = 64;
  halfOpaque.cover.push_back({0, 0, 32, 64, false});

  struct Case {
    const char* what;
    std::vector<QuadRef> quads;
    QuadFate::Kind firstFate;
    CellRect keptPart;  // of a split first quad, in pixels
  } cases[] = {
      {"under an opaque quad", {{first.v, {kExact}, kWholeScreen}, {first.v, {kOpaque}, kWholeScreen}},
       QuadFate::kLeftOut, {}},
      {"half under an opaque quad",
       {{first.v, {kExact}, kWholeScreen}, {over.v, {kOpaque}, kWholeScreen}}, QuadFate::kSplit,
       {0, 0, 32, 64}},
      {"half under, not texel-exact",
       {{first.v, {internal::kQuadTintOpaque}, kWholeScreen}, {over.v, {kOpaque}, kWholeScreen}},
       QuadFate::kKept, {}},
      {"under a translucent quad",
       {{first.v, {kExact}, kWholeScreen}, {first.v, {kExact}, kWholeScreen}}, QuadFate::kKept, {}},
      {"beside an opaque quad",
       {{first.v, {kExact}, kWholeScreen}, {apart.v, {kOpaque}, kWholeScreen}}, QuadFate::kKept, {}},
      {"under an opaque quad clipped to its left",
       {{first.v, {kExact}, kWholeScreen}, {first.v, {kOpaque}, leftHalf}}, QuadFate::kSplit,
       {40, 0, 64, 64}},
      {"under the opaque half of a frame",
       {{first.v, {kExact}, kWholeScreen}, {first.v, {kExact, &halfOpaque}, kWholeScreen}},
       QuadFate::kSplit, {32, 0, 64, 64}},
      {"under a quad turned off the axes, which hides nothing",
       {{first.v, {kExact}, kWholeScreen}, {turned.v, {kOpaque}, kWholeScreen}}, QuadFate::kKept, {}},
      {"outside its clip rectangle", {{first.v, {kExact}, elsewhere}}, QuadFate::kLeftOut, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<QuadFate> fates;
    std::vector<Vertex> pieces;
    EXPECT_FALSE(internal::HideCovered(c.quads, 320, 240, fates, pieces));
    ASSERT_EQ(fates.size(), c.quads.size());
    EXPECT_EQ(fates[0].kind, c.firstFate);
    for (size_t i = 1; i < fates.size(); ++i) EXPECT_EQ(fates[i].kind, QuadFate::kKept);
    if (c.firstFate != QuadFate::kSplit) continue;
    // One part left, with the texels of its place.
    ASSERT_EQ(fates[0].count, 4u);
    const Vertex* p = &pieces[fates[0].first];
    EXPECT_EQ(p[0].x, float(c.keptPart.x0));
    EXPECT_EQ(p[0].y, float(c.keptPart.y0));
    EXPECT_EQ(p[2].x, float(c.keptPart.x1));
    EXPECT_EQ(p[2].y, float(c.keptPart.y1));
    EXPECT_FLOAT_EQ(p[0].u, float(c.keptPart.x0) / 64);
    EXPECT_FLOAT_EQ(p[2].u, float(c.keptPart.x1) / 64);
    EXPECT_FLOAT_EQ(p[2].v, 1);
  }
}

TEST(HideCoveredTest, AnOpaqueScreenHidesTheClearBeneathIt) {
  const TestQuad left(0, 0, 160, 240), right(160, 0, 320, 240), part(0, 0, 320, 239);
  std::vector<QuadFate> fates;
  std::vector<Vertex> pieces;
  EXPECT_TRUE(internal::HideCovered({{left.v, {kOpaque}, kWholeScreen}, {right.v, {kOpaque}, kWholeScreen}},
                                    320, 240, fates, pieces));
  EXPECT_FALSE(internal::HideCovered({{part.v, {kOpaque}, kWholeScreen}}, 320, 240, fates, pieces));
}

class FillSavingTest : public gfxtest::ScreenTest {
 protected:
  void TearDown() override { internal::SetFillSaving(true); }
};

// A patterned sheet: frame 0 opaque, 1 a sprite with a soft edge and a
// transparent margin, 2 a few specks on nothing, 3 and 4 a frame of rows
// and one of columns each the same from end to end (as a screen frame's
// edges are), part translucent, part transparent.
ImageRef Sheet(int size) {
  ImageRef img = CreateImage(size, size, 5);
  for (int f = 0; f < 5; ++f) {
    Pixmap px = img->FramePixels(f);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const int along = f == 3 ? y : x;  // what frames 3 and 4 change with
        const int u = f == 3 || f == 4 ? 0 : x, v = f == 3 || f == 4 ? along : y;
        const uint32_t rgb = (uint32_t(u * 37 + v * 11 + f * 91) * 2654435761u) & 0xFFFFFFu;
        const int dx = x - size / 2, dy = y - size / 2, d2 = dx * dx + dy * dy;
        uint32_t a = 255;
        if (f == 1) a = d2 < size * size / 16 ? 255 : d2 < size * size / 9 ? 120 : 0;
        if (f == 2) a = (x % 23 < 3 && y % 17 < 2) ? 90 : 0;
        if (f >= 3) a = along < size / 3 ? 255 : along < size / 2 ? uint32_t(along * 5) : 0;
        px.pixels[size_t(y) * size + x] = a << 24 | rgb;
      }
    img->SetFramePixels(f, px);
  }
  img->MidHandle();
  return img;
}

// Everything the game draws with, overlapping: a backdrop of opaque tiles,
// sprites over it on whole pixels and off them, turned and stretched,
// specks tiled over the screen, solid and translucent rectangles, a
// clipped viewport, text, and last an opaque tile over part of it all.
void DrawScene(const ImageRef& big, const ImageRef& small) {
  Cls();
  SetColor(255, 255, 255);
  SetAlpha(1);
  TileImage(big, 7, 3, 0);
  for (int i = 0; i < 12; ++i) DrawImage(small, float(20 + 27 * i), float(40 + (i % 3) * 20), i % 2);
  DrawImage(small, 250.5f, 100, 1);
  DrawImage(small, 262, 100, 0);  // opaque, over the filtered sprite before it
  DrawImage(small, 50.5f, 120.25f, 1);
  SetRotation(33);
  DrawImage(small, 90, 150, 1);
  SetRotation(0);
  SetScale(2.5f, 1);
  DrawImage(big, 200, 120, 1);
  SetScale(1, 1);
  SetColor(200, 120, 40);
  DrawImage(small, 140, 200, 1);
  SetColor(255, 255, 255);
  SetAlpha(0.6f);
  DrawImage(small, 170, 200, 0);
  SetAlpha(1);
  TileImage(big, -11, 5, 2);
  SetColor(20, 200, 90);
  DrawRect(10, 180, 60, 30);
  SetAlpha(0.5f);
  DrawRect(30, 190, 60, 30);
  SetAlpha(1);
  SetColor(255, 255, 255);
  SetViewport(100, 20, 90, 70);
  TileImage(big, 0, 0, 1);
  DrawImage(small, 120, 40, 0);
  SetViewport(0, 0, gfxtest::kScreenW, gfxtest::kScreenH);
  DrawText("the same", 230, 10);
  DrawImage(big, 260, 200, 0);
}

// Frames the same along an axis, stretched along it by many a scale, from
// whole and half pixels, over a backdrop: the same picture either way.
TEST_F(FillSavingTest, StretchedFramesTheSameAlongTheStretch) {
  const ImageRef big = Sheet(128);
  ImageRef edge = CreateImage(64, 64, 2);
  for (int f = 0; f < 2; ++f) {
    Pixmap px = big->FramePixels(3 + f);
    Pixmap part;
    part.width = part.height = 64;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) part.pixels.push_back(px.pixels[size_t(y) * 128 + x]);
    edge->SetFramePixels(f, part);
  }
  std::vector<uint32_t> pictures[2];
  for (int saving : {0, 1}) {
    internal::SetFillSaving(saving != 0);
    Cls();
    TileImage(big, 0, 0, 0);
    for (int i = 0; i < 24; ++i) {
      // Whole pixels long mostly (from 64 to 593 pixels), some not.
      const float x = float(3 + 13 * i) + (i % 4 == 3 ? 0.5f : 0);
      const float stretch = float(64 + 23 * i + (i % 5 == 4 ? 1 : 0) * 0.3f) / 64;
      SetScale(stretch, 1);
      DrawImage(edge, x, float(5 * i % 180), 0);
      SetScale(1, stretch);
      DrawImage(edge, float(7 * i % 250), x * 0.7f, 1);
    }
    SetScale(1, 1);
    pictures[saving] = ReadScreenPixels(0, 0, gfxtest::kScreenW, gfxtest::kScreenH);
    Flip(kSyncOff);
  }
  size_t differ = 0;
  for (size_t i = 0; i < pictures[0].size(); ++i) differ += pictures[0][i] != pictures[1][i];
  EXPECT_EQ(differ, 0u);
}

// The same picture either way, for fewer pixels filled.
TEST_F(FillSavingTest, TheSamePictureWithFewerPixels) {
  const ImageRef big = Sheet(128), small = Sheet(32);
  std::vector<uint32_t> pictures[2];
  FrameCost costs[2];
  for (int saving : {0, 1}) {
    internal::SetFillSaving(saving != 0);
    DrawScene(big, small);
    pictures[saving] = ReadScreenPixels(0, 0, gfxtest::kScreenW, gfxtest::kScreenH);
    Flip(kSyncOff);
    costs[saving] = LastFrameCost();
  }
  size_t differ = 0;
  for (size_t i = 0; i < pictures[0].size(); ++i) differ += pictures[0][i] != pictures[1][i];
  EXPECT_EQ(differ, 0u);
  EXPECT_LT(costs[1].screens, costs[0].screens * 0.8);
  EXPECT_LT(costs[1].blendedScreens, costs[0].blendedScreens * 0.6);
}

}  // namespace
