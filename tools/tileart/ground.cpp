// Earth, gloop, walls, backdrops and dust: the shaded masses of the cave.
#include <cmath>

#include "sheets.h"

namespace tileart {

using art::Hex;
using art::Mix;
using art::RGB;
using art::Scale;

namespace {

// Using floor keeps the result at or above 0 for negative input too: -0.25 gives 0.75, so bands
// continue evenly across zero.
double Fract(double v) { return v - std::floor(v); }
// Brings v into 0 to n - 1 for negative values as well; Wrap(-1, 4) is 3. n must be positive.
int Wrap(int v, int n) { return ((v % n) + n) % n; }

// ---------------------------------------------------------------- earth

RGB EarthTexture(double x, double y) {
  const double n = art::Fbm(x, y, 64, 4, 4, 11);
  RGB c = Mix(Hex(0x3f2414), Hex(0x8c5a32), n);
  const double grain = art::Fbm(x, y, 64, 32, 1, 12);
  // Two thresholds turn one noise value into sparse specks: above 0.72 it darkens, below 0.25 it
  // lightens, and the range between leaves the colour alone. A grain of 0.9 mixes in 0.18 * 1.6 =
  // 0.288 of the dark tone.
  c = Mix(c, Hex(0x2a170c), std::max(0.0, grain - 0.72) * 1.6);
  c = Mix(c, Hex(0xa8764a), std::max(0.0, 0.25 - grain) * 1.2);
  // Pebbles.
  art::Cellular p = art::Cells(x, y, 64, 5, 13);
  // One cell id supplies several traits through different shifts. Here it gives a radius from 1.5
  // to just under 3.5; the lowest bit decides whether the cell has a pebble, and higher bits pick
  // its tone.
  const double radius = 1.5 + 2.0 * ((p.id >> 4) % 100) / 100.0;
  if ((p.id & 1) != 0 && p.f1 < radius) {
    RGB stone = Mix(Hex(0x4a3a2e), Hex(0x8a7662), ((p.id >> 12) % 100) / 100.0);
    const double edge = p.f1 / radius;
    // Squaring keeps the middle of the pebble nearly even and puts the darkening close to its rim.
    stone = Mix(stone, Hex(0x2a1c12), edge * edge * 0.7);
    // The pebble blends into the earth over its outer two thirds of a pixel, as (radius - f1) *
    // 1.5 reaches 1 there. This avoids a jagged edge.
    c = Mix(c, stone, std::min(1.0, (radius - p.f1) * 1.5));
  }
  return c;
}

art::Material EarthMaterial() {
  art::Material m;
  m.tex = EarthTexture;
  m.rim = 5;
  m.light = 0.5;
  m.outline = 1.4;
  m.outlineColour = Hex(0x1c0f07);
  return m;
}

// Signed distance of one corner region of a shape whose edge runs `margin`
// inside the open sides. (u, v): distances from the horizontal and the
// vertical neighbour's side. vOpen, hOpen, dOpen: which neighbours are open.
double CornerDistance(double u, double v, bool vOpen, bool hOpen, bool dOpen, double margin,
                      double radius) {
  if (vOpen && hOpen) {
    // Centre of the rounding arc, measured from both sides. With margin 3 and radius 14, c is 17:
    // the point (17, 17) lies 14 inside, while (3, 3) gives about -5.8 and is outside.
    const double c = margin + radius;
    if (u < c && v < c) return radius - std::hypot(u - c, v - c);
    // Beyond the arc the nearer straight edge decides. At u = c or v = c this agrees with the arc,
    // so there is no step in the shading.
    return std::min(u - margin, v - margin);
  }
  if (vOpen) return v - margin;
  if (hOpen) return u - margin;
  // Both neighbours are filled but the diagonal one is missing, so a round notch of radius
  // `margin` is cut at the corner. With margin 3, the corner itself gives -3 and the point (3, 4)
  // gives 2.
  if (dOpen) return std::hypot(std::max(u, 0.0), std::max(v, 0.0)) - margin;
  // No open side nearby: a distance far larger than the rim and outline widths used here, so the
  // point counts as deep inside.
  return 1000;
}

// ---------------------------------------------------------------- gloop

RGB GloopTexture(double x, double y) {
  // The noise and cells are given 32 here where the earth uses 64, in line with the 32-pixel
  // frames that BuildGloop draws.
  const double n = art::Fbm(x, y, 32, 2, 4, 21);
  RGB c = Mix(Hex(0x1f6e1a), Hex(0x62d640), n);
  art::Cellular b = art::Cells(x, y, 32, 3, 22);
  const double r = 2.0 + 2.0 * ((b.id >> 3) % 100) / 100.0;
  // The highlight is strongest in the bubble's middle and reaches zero at radius r, so bubbles
  // have no hard edge.
  if (b.f1 < r) c = Mix(c, Hex(0x9cf27a), (1 - b.f1 / r) * 0.55);
  return c;
}

art::Material GloopMaterial() {
  art::Material m;
  m.tex = GloopTexture;
  m.rim = 5;
  m.light = 0.55;
  m.outline = 1.2;
  m.outlineColour = Hex(0x0e3a0c);
  m.alpha = 0.92;
  return m;
}

// ---------------------------------------------------------------- walls

struct WallStyle {
  std::function<RGB(double, double)> tex;
  double margin, radius, rim, light;
  RGB outline;
};

// Bricks of w × h pixels, every other row shifted by half a brick; the
// pattern repeats every 64 pixels.
struct Brick {
  double bx, by;  // position inside the brick
  uint32_t id;
};
Brick BrickAt(double x, double y, double w, double h) {
  const int row = int(std::floor(y / h));
  // The row is wrapped before its parity is taken, so the shift depends on the position inside the
  // 64-pixel pattern and not on the absolute row.
  const double off = (Wrap(row, int(64 / h)) % 2) * w * 0.5;
  const double xs = x + off;
  const int col = int(std::floor(xs / w));
  // Wrapped column and row make the id repeat with the pattern. For 32 by 16 bricks, (6, 20) and
  // (70, 20) both give bx = 22 and by = 4, and columns 0 and 2 both wrap to 0, so they share an
  // id.
  return {xs - col * w, y - row * h,
          art::Hash(Wrap(col, int(64 / w)), Wrap(row, int(64 / h)), 31)};
}

RGB BrickShade(const Brick& b, double w, double h, RGB c, RGB mortar, double gap) {
  // Mortar lies along the left and top of a brick; the right and bottom joints come from the
  // neighbouring bricks. The early return keeps the edge lighting off it.
  if (b.bx < gap || b.by < gap) return mortar;
  // Each brick lit from the top left.
  const double t = std::min(b.bx - gap, b.by - gap), s = std::min(w - b.bx, h - b.by);
  if (t < 1.5) c = Mix(c, RGB{1, 1, 1}, 0.18);
  if (s < 1.5) c = Mix(c, RGB{0, 0, 0}, 0.25);
  return c;
}

RGB StoneBlocks(double x, double y) {
  Brick b = BrickAt(x, y, 32, 16);
  RGB c = Mix(Hex(0x59606c), Hex(0x858d99), ((b.id >> 8) % 100) / 100.0);
  c = Mix(c, Hex(0x3a3f48), art::Fbm(x, y, 64, 8, 3, 32) * 0.5);
  return BrickShade(b, 32, 16, c, Hex(0x24272d), 1.6);
}

RGB BlueSlabs(double x, double y) {
  art::Cellular p = art::Cells(x, y, 64, 3, 33);
  RGB c = Mix(Hex(0x3e4c66), Hex(0x61769a), ((p.id >> 5) % 100) / 100.0);
  c = Mix(c, Hex(0x2a3346), art::Fbm(x, y, 64, 8, 3, 34) * 0.6);
  // The distances to the nearest and second nearest cell points are equal on a border, so this is
  // 0 there and grows inwards. Below 1.6 it is a dark crack; from there to 3.0 a lighter rim fades
  // out.
  const double crack = p.f2 - p.f1;
  if (crack < 1.6) c = Mix(Hex(0x161b26), c, crack / 1.6 * 0.5);
  else if (crack < 3.0) c = Mix(c, Hex(0x8fa3c4), (3.0 - crack) / 1.4 * 0.25);
  return c;
}

RGB DarkSlate(double x, double y) {
  const double warp = art::Fbm(x, y, 64, 2, 3, 35);
  // Five bands fit exactly into 64 pixels: y = 0 and y = 64 differ by a whole 5, which Fract
  // removes. The warp bends the bands without changing their number.
  const double t = Fract(y / 64.0 * 5 + warp * 0.8);
  RGB c = Mix(Hex(0x2f333d), Hex(0x545b6a), std::sin(t * M_PI));
  if (t < 0.08) c = Mix(c, Hex(0x15171c), 0.8);
  c = Mix(c, Hex(0x707888), std::max(0.0, art::Fbm(x, y, 64, 16, 2, 36) - 0.7) * 1.5);
  return c;
}

RGB MetalPlates(double x, double y, RGB base, RGB dark, bool patina) {
  // fmod keeps the sign of its first argument, so this plate layout expects coordinates of zero or
  // more.
  const double px = std::fmod(x, 32), py = std::fmod(y, 32);
  RGB c = Mix(base, dark, py / 32 * 0.55);
  // Noise changes slowly along x and quickly along y, which gives fine horizontal streaks like
  // brushed metal.
  c = Mix(c, RGB{1, 1, 1}, (art::Noise(x * 0.06, y * 1.3, 4, 41) - 0.5) * 0.2);
  if (patina)
    c = Mix(c, Hex(0x4f9a7c), std::max(0.0, art::Fbm(x, y, 64, 4, 3, 42) - 0.58) * 2.0);
  // The groove between plates returns at once, so neither the bevels nor the rivets below can
  // paint over it.
  if (px < 1.2 || py < 1.2) return Scale(dark, 0.5);
  if (px < 2.4 || py < 2.4) c = Mix(c, RGB{1, 1, 1}, 0.25);
  if (px > 30.6 || py > 30.6) c = Mix(c, RGB{0, 0, 0}, 0.3);
  // Rivets near the plate's corners.
  for (double rx : {6.0, 26.0})
    for (double ry : {6.0, 26.0}) {
      const double d = std::hypot(px - rx, py - ry);
      if (d < 2.3) {
        // Offset along the light's diagonal. In the rivet's middle this is 0 and the two tones mix
        // evenly; towards the top left the light one takes over, towards the bottom right the dark
        // one.
        const double lit = ((px - rx) + (py - ry)) / 2.3;
        c = Mix(Mix(base, RGB{1, 1, 1}, 0.35), Scale(dark, 0.6), (lit + 1) * 0.5);
      }
    }
  return c;
}

RGB MossCobbles(double x, double y) {
  art::Cellular p = art::Cells(x, y, 64, 4, 51);
  RGB c = Mix(Hex(0x515a48), Hex(0x7d8770), ((p.id >> 5) % 100) / 100.0);
  const double gap = p.f2 - p.f1;
  if (gap < 2.2) c = Mix(Hex(0x1c2218), c, gap / 2.2 * 0.6);
  else c = Mix(c, RGB{1, 1, 1}, std::max(0.0, 0.2 - p.f1 / 40));
  const double moss = art::Fbm(x, y, 64, 4, 4, 52);
  // Moss starts at 0.55 and is at full cover from 0.75 on, capped at 0.85 so the stone still shows
  // through. A value of 0.65 gives 0.5 * 0.85 = 0.425.
  if (moss > 0.55) c = Mix(c, Hex(0x4f8a2a), std::min(1.0, (moss - 0.55) * 5) * 0.85);
  return c;
}

RGB CrystalRock(double x, double y) {
  art::Cellular p = art::Cells(x, y, 64, 5, 61);
  const double k = ((p.id >> 5) % 100) / 100.0;
  RGB c = Mix(Hex(0x3c2858), Hex(0x8a5cc0), k);
  c = Mix(c, Hex(0xd8b8ff), std::max(0.0, 0.35 - p.f1 / 20) * 1.2);
  const double gap = p.f2 - p.f1;
  if (gap < 1.4) c = Mix(Hex(0x1a1026), c, gap / 1.4 * 0.5);
  return c;
}

RGB RedBricks(double x, double y) {
  // Three bricks across and five down fill 64 pixels. The width is rounded just below 64 / 3, so
  // int(64 / w) in BrickAt gives 3; rounded up, it would truncate to 2 and the ids would repeat
  // wrongly.
  Brick b = BrickAt(x, y, 21.333333, 12.8);
  RGB c = Mix(Hex(0x7a2e2a), Hex(0xb0483a), ((b.id >> 8) % 100) / 100.0);
  c = Mix(c, Hex(0x4a1a18), art::Fbm(x, y, 64, 8, 3, 71) * 0.45);
  return BrickShade(b, 21.333333, 12.8, c, Hex(0x3a2a28), 1.4);
}

const WallStyle& StyleFor(int family, int style) {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const WallStyle styles[8] = {
      {StoneBlocks, 2, 9, 4, 0.5, Hex(0x121418)},
      {BlueSlabs, 2, 12, 5, 0.5, Hex(0x0e121a)},
      {DarkSlate, 2, 6, 4, 0.55, Hex(0x0c0d10)},
      {[](double x, double y) { return MetalPlates(x, y, Hex(0xa8b4c4), Hex(0x505a68), false); },
       1.5, 6, 3, 0.6, Hex(0x15181d)},
      {[](double x, double y) { return MetalPlates(x, y, Hex(0xc0804a), Hex(0x5a3218), true); },
       1.5, 6, 3, 0.6, Hex(0x1d120a)},
      {MossCobbles, 2.5, 14, 5, 0.5, Hex(0x10140c)},
      {CrystalRock, 2.5, 12, 5, 0.6, Hex(0x120a1c)},
      {RedBricks, 2, 7, 4, 0.5, Hex(0x1a0a08)},
  };
  // Index of each family's first style: the families have 3, 2, 2 and 1 styles. Family 1, style 1
  // is entry 3 + 1 = 4, the plates with patina. Callers must keep both numbers in range, and a new
  // style needs these starts adjusted.
  static const int first[4] = {0, 3, 5, 7};
  return styles[first[family] + style];
}

// Exposed sides of the sixteen wall pieces: bits 1 top, 2 right, 4 bottom,
// 8 left.
const int kPieceSides[16] = {0, 9, 3, 6, 12, 1, 2, 4, 8, 15, 11, 7, 14, 13, 10, 5};

}  // namespace

void DrawWall(cairo_surface_t* surface, int ox, int oy, int family, int style, int piece) {
  const WallStyle& ws = StyleFor(family, style);
  const int sides = kPieceSides[piece];
  const double m = ws.margin;
  // A side that joins another wall is pushed 200 pixels beyond the cell, taking its edge, rim and
  // rounding out of view so that the pieces meet flush. Piece 1 with margin 2 spans 2 to 264 both
  // ways and shows just the rounded top left corner.
  const double x0 = (sides & 8) ? m : -200, x1 = (sides & 2) ? 64 - m : 264;
  const double y0 = (sides & 1) ? m : -200, y1 = (sides & 4) ? 64 - m : 264;
  art::Material mat;
  mat.tex = ws.tex;
  mat.rim = ws.rim;
  mat.light = ws.light;
  mat.outline = 1.3;
  mat.outlineColour = ws.outline;
  const double r = ws.radius;
  art::ShadeShape(surface, ox, oy, 64, 64, 0, 0,
                  [&](double x, double y) { return art::RoundBox(x, y, x0, y0, x1, y1, r); },
                  mat);
}

void DrawEarthCell(cairo_surface_t* surface, int ox, int oy) {
  // Works on its own copy, so the softer rim and missing outline set here don't affect the frames
  // of BuildEarth.
  art::Material m = EarthMaterial();
  m.rim = 3;
  m.light = 0.35;
  m.outline = 0;
  art::ShadeShape(surface, ox, oy, 64, 64, 0, 0,
                  [](double x, double y) { return art::RoundBox(x, y, 0, 0, 64, 64, 3); }, m);
}

void DrawGloopBlob(cairo_surface_t* surface, int ox, int oy) {
  art::ShadeShape(surface, ox, oy, 64, 64, 0, 0,
                  [](double x, double y) { return art::RoundBox(x, y, 3, 3, 61, 61, 16); },
                  GloopMaterial());
}

void BuildEarth(art::Sheet& sheet) {
  // Which neighbour case each frame shows, per quarter: rows of
  // (V open?, H open?, D open?) and the frames of the four quarters
  // top-left, top-right, bottom-left, bottom-right.
  struct Case {
    bool v, h, d;
    int frames[4];
  };
  // Seven cases with four quarters fill 28 of the 36 frames, and no frame number occurs twice.
  // CornerDistance looks at the diagonal just when both sides are closed, so rows differing only
  // in d beside an open side give the same picture under two numbers.
  static const Case cases[] = {
      {true, true, true, {7, 10, 25, 28}},   {true, false, true, {33, 32, 3, 2}},
      {true, false, false, {31, 34, 1, 4}},  {false, true, true, {23, 18, 17, 12}},
      {false, true, false, {11, 6, 29, 24}}, {false, false, true, {35, 30, 5, 0}},
      {false, false, false, {21, 20, 15, 14}},
  };
  const art::Material mat = EarthMaterial();
  for (int f = 0; f < 36; ++f) {
    int quarter = -1;
    const Case* found = nullptr;
    for (const Case& c : cases)
      for (int q = 0; q < 4; ++q)
        if (c.frames[q] == f) {
          quarter = q;
          found = &c;
        }
    const int ox = sheet.CellX(f), oy = sheet.CellY(f);
    if (!found) {  // never drawn by the cave: plain earth
      art::ShadeShape(sheet.Surface(), ox, oy, 32, 32, 0, 0,
                      [](double, double) { return 1000.0; }, mat);
      continue;
    }
    const bool right = quarter == 1 || quarter == 3, bottom = quarter >= 2;
    // Places the 32-pixel frame in its quarter of a 64-pixel cell, so the texture runs on across
    // the four quarters. The mirroring below relies on these full-cell coordinates.
    const double sx = right ? 32 : 0, sy = bottom ? 32 : 0;
    const Case c = *found;
    art::ShadeShape(sheet.Surface(), ox, oy, 32, 32, sx, sy,
                    [&](double x, double y) {
                      // Right and bottom quarters are mirrored so that one corner formula serves
                      // all four: x = 61 in a right quarter becomes u = 3, exactly on the edge for
                      // margin 3.
                      const double u = right ? 64 - x : x, v = bottom ? 64 - y : y;
                      return CornerDistance(u, v, c.v, c.h, c.d, 3, 14);
                    },
                    mat);
  }
}

void BuildGloop(art::Sheet& sheet) {
  // Frame: 0 inside; 1-4 outer corners, 5-8 edges, 9-12 inner corners, each
  // group top-left/top, top-right/right, bottom-right/bottom, bottom-left/left.
  const art::Material mat = GloopMaterial();
  for (int f = 0; f < 13; ++f) {
    const int ox = sheet.CellX(f), oy = sheet.CellY(f);
    std::function<double(double, double)> sd;
    if (f == 0) {
      sd = [](double, double) { return 1000.0; };
    } else if (f <= 4 || f >= 9) {
      // Both corner groups reduce to the same numbering: frames 1 and 9 give 0, frames 4 and 12
      // give 3. They run clockwise, unlike the row order of quarters in BuildEarth, hence the
      // different test for `right`.
      const int corner = (f - 1) % 4;  // 0 TL, 1 TR, 2 BR, 3 BL
      const bool right = corner == 1 || corner == 2, bottom = corner >= 2;
      const bool outer = f <= 4;
      // Captured by value because `sd` is called after this block has ended and its locals are
      // gone.
      sd = [=](double x, double y) {
        const double u = right ? 32 - x : x, v = bottom ? 32 - y : y;
        return outer ? CornerDistance(u, v, true, true, true, 3, 13)
                     : CornerDistance(u, v, false, false, true, 3, 13);
      };
    } else {
      const int edge = f - 5;  // 0 top, 1 right, 2 bottom, 3 left
      // Straight edges sit 3 pixels in, the same margin as the corner frames, so the outline
      // continues from one tile to the next.
      sd = [=](double x, double y) {
        switch (edge) {
          case 0: return y - 3;
          case 1: return 32 - x - 3;
          case 2: return 32 - y - 3;
          default: return x - 3;
        }
      };
    }
    art::ShadeShape(sheet.Surface(), ox, oy, 32, 32, 0, 0, sd, mat);
  }
}

// ---------------------------------------------------------------- backdrops

namespace {
RGB BackdropPixel(int frame, double x, double y) {
  switch (frame) {
    case 0: {  // blue-grey rock with veins and broken cracks
      const double n = art::Fbm(x, y, 256, 4, 5, 101);
      RGB c = Mix(Hex(0x0a0d14), Hex(0x2c3446), n);
      // Folds the noise into a ridge that peaks at 1 where the noise is 0.5. The test for 0.92
      // keeps values between 0.46 and 0.54, which form thin winding lines.
      const double vein = 1 - std::fabs(2 * art::Fbm(x, y, 256, 3, 4, 103) - 1);
      if (vein > 0.92) c = Mix(c, Hex(0x3a465a), (vein - 0.92) * 6);
      art::Cellular p = art::Cells(x, y, 256, 5, 102);
      const double gap = p.f2 - p.f1;
      // Crack width varies with a second noise and is zero where that is 0.45 or less, so cracks
      // break off. The division below is reached just when the width is above the gap, hence above
      // zero.
      const double reach = 2.4 * std::max(0.0, art::Fbm(x, y, 256, 4, 2, 104) - 0.45) * 3;
      if (gap < reach) c = Mix(Hex(0x040508), c, gap / reach);
      return c;
    }
    case 1: {  // warm layered rock: strata of differing tone, seams and pebbles
      const double warp = art::Fbm(x, y, 256, 2, 4, 111);
      // Six layers per 256 pixels of height, bent by a broad and a fine noise. The whole part
      // names the layer, the fraction is the position within it.
      const double s = y / 256 * 6 + warp * 1.6 + 0.3 * art::Fbm(x, y, 256, 8, 3, 113);
      const int layer = int(std::floor(s));
      const double t = s - layer;
      // Wrapping the layer number by 6 gives the layers at y = 256 the same tones as those at y =
      // 0, so the backdrop can repeat downwards.
      const double tone = art::HashUnit(((layer % 6) + 6) % 6, 0, 114);
      RGB c = Mix(Hex(0x150d0b), Hex(0x3c2820), 0.2 + 0.65 * tone);
      c = Mix(c, Hex(0x080505), 0.45 * art::Fbm(x, y, 256, 32, 2, 115));
      const double seam = std::min(t, 1 - t);
      if (seam < 0.05) c = Mix(Hex(0x070404), c, seam / 0.05);
      const art::Cellular p = art::Cells(x, y, 256, 16, 116);
      const double r = 2.5 + (p.id % 4);
      if (p.id % 5 == 0 && p.f1 < r) {
        const double k = 1 - p.f1 / r;
        // Full strength is reached at k = 0.4, so a pebble is flat over its inner 60 percent and
        // blends out towards the rim.
        c = Mix(c, Hex(0x463630), std::min(1.0, k * 2.5) * 0.55);
      }
      return c;
    }
    case 2: {  // slate: the screen cover
      const double n = art::Fbm(x, y, 256, 8, 5, 121);
      RGB c = Mix(Hex(0x14161c), Hex(0x343a48), n);
      art::Cellular p = art::Cells(x, y, 256, 4, 122);
      if (p.f2 - p.f1 < 1.6) c = Mix(c, Hex(0x08090c), 0.6);
      return c;
    }
    default: {  // flagstones: the editor's backdrop
      art::Cellular p = art::Cells(x, y, 256, 8, 131);
      RGB c = Mix(Hex(0x101622), Hex(0x232d40), ((p.id >> 5) % 100) / 100.0 * 0.6 +
                                                    art::Fbm(x, y, 256, 16, 3, 132) * 0.4);
      const double gap = p.f2 - p.f1;
      if (gap < 2.0) c = Mix(Hex(0x06080c), c, gap / 2.0);
      return c;
    }
  }
}
}  // namespace

void BuildBackdrops(art::Sheet& sheet) {
  for (int f = 0; f < 4; ++f) {
    art::Material m;
    // With outline and light at zero and a constant distance of 1000, ShadeShape is used here to
    // lay down plain texture over the whole 256-pixel cell.
    m.tex = [f](double x, double y) { return BackdropPixel(f, x, y); };
    m.outline = 0;
    m.light = 0;
    art::ShadeShape(sheet.Surface(), sheet.CellX(f), sheet.CellY(f), 256, 256, 0, 0,
                    [](double, double) { return 1000.0; }, m);
  }
}

void BuildDust(art::Sheet& sheet) {
  // The width serves for both axes, so the cell has to be square for the wrap-around below to
  // match vertically.
  const double size = sheet.CellW();
  sheet.Draw(0, [&](cairo_t* cr) {
    // The generator is created with a fixed seed inside the drawing function, so the specks come
    // out the same on every run.
    art::Rng rng(2024);
    for (int i = 0; i < 140; ++i) {
      const double x = rng.Range(0, size), y = rng.Range(0, size);
      const double r = rng.Range(0.7, 2.6);
      const double a = rng.Range(0.12, 0.45);
      const RGB c = Mix(Hex(0xd8c8b0), Hex(0xa0b4d0), rng.Unit());
      // Each speck is drawn at nine positions one cell apart. A speck at x = 1 with radius 2
      // reaches 4 pixels out and is cut at the left edge; its copy at x + size supplies the
      // missing part on the right, so the tile repeats without seams.
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const double px = x + dx * size, py = y + dy * size;
          cairo_pattern_t* g = cairo_pattern_create_radial(px, py, 0, px, py, r * 2);
          cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
          cairo_pattern_add_color_stop_rgba(g, 0.45, c.r, c.g, c.b, a * 0.6);
          cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
          cairo_set_source(cr, g);
          cairo_arc(cr, px, py, r * 2, 0, 2 * M_PI);
          cairo_fill(cr);
          cairo_pattern_destroy(g);
        }
    }
  });
}

}  // namespace tileart
