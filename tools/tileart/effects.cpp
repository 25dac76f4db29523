// Gems, their shimmer, explosions, score pictures and speech bubbles.
#include <cmath>
#include <vector>

#include "sheets.h"

namespace tileart {

using art::Hex;
using art::Mix;
using art::RGB;
using art::SetColour;

namespace {

const RGB kBlack{0, 0, 0}, kWhite{1, 1, 1};
const RGB kInk = Hex(0x0c0a10);

struct Pt {
  double x, y;
};

// Appends one closed outline to the current path without painting it, so the caller picks fill,
// stroke or both. The first point uses move_to, which keeps the outline apart from anything
// already in the path.
void PolyPath(cairo_t* cr, const std::vector<Pt>& p) {
  for (size_t i = 0; i < p.size(); ++i)
    (i ? cairo_line_to : cairo_move_to)(cr, p[i].x, p[i].y);
  cairo_close_path(cr);
}

// A faceted stone: the outline `outer`, a table `inner` with as many corners,
// facets between them lit by their direction.
void Faceted(cairo_t* cr, const std::vector<Pt>& outer, const std::vector<Pt>& inner,
             const RGB& c) {
  // The table is indexed with the outline's corner count, so `inner` needs at least n points in
  // the same order. Corner n / 2 stands in for the one opposite corner 0, which is why the
  // outlines passed in have 6 or 8 corners.
  const size_t n = outer.size();
  for (size_t i = 0; i < n; ++i) {
    const Pt& a = outer[i];
    const Pt& b = outer[(i + 1) % n];
    const Pt& d = inner[i];
    const Pt& e = inner[(i + 1) % n];
    // The facet's middle is measured from the point halfway between table corners 0 and n / 2. The
    // vector therefore points outwards and serves as the facet's facing direction.
    const double mx = (a.x + b.x + d.x + e.x) / 4 - (inner[0].x + inner[n / 2].x) / 2;
    const double my = (a.y + b.y + d.y + e.y) / 4 - (inner[0].y + inner[n / 2].y) / 2;
    // The tiny addition keeps the division below defined when a facet's middle falls on that
    // reference point.
    const double len = std::hypot(mx, my) + 1e-9;
    // The light vector (-0.6, -0.8) has length 1 and y grows downwards, so l runs from -1 to 1. A
    // facet facing straight up gets l = 0.8 and is mixed 0.36 towards white; one facing straight
    // down gets -0.8 and 0.44 towards black.
    const double l = (-0.6 * mx - 0.8 * my) / len;  // facing the top-left light
    RGB f = l > 0 ? Mix(c, kWhite, 0.45 * l) : Mix(c, kBlack, 0.55 * -l);
    // Going a, b, e, d walks round the facet. With d and e swapped, the sides would cross and the
    // fill would become two triangles.
    PolyPath(cr, {a, b, e, d});
    SetColour(cr, f);
    cairo_fill_preserve(cr);
    SetColour(cr, Mix(c, kBlack, 0.5), 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  PolyPath(cr, inner);
  // The shading runs from light at corner 0 to dark at the opposite corner. The ends lie 10 units
  // beyond the corners, so the table itself doesn't reach the full extremes.
  cairo_pattern_t* p = cairo_pattern_create_linear(inner[0].x - 10, inner[0].y - 10,
                                                   inner[n / 2].x + 10, inner[n / 2].y + 10);
  const RGB light = Mix(c, kWhite, 0.55), dark = Mix(c, kBlack, 0.1);
  cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to a pattern set as source, so the local one can be
  // dropped here.
  cairo_pattern_destroy(p);
  SetColour(cr, Mix(c, kBlack, 0.5), 0.6);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // The ink outline goes on last because it has to cover the outer half of the thin facet strokes.
  PolyPath(cr, outer);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Points start at the top and run clockwise on screen, since y grows downwards. With n = 6 and rot
// = 0, point 0 is at cy - ry and point 3 at cy + ry; rot = pi / 8 with n = 8 gives a flat top edge
// instead.
std::vector<Pt> Ring(double cx, double cy, double rx, double ry, int n, double rot) {
  std::vector<Pt> p;
  for (int i = 0; i < n; ++i) {
    const double a = rot + 2 * M_PI * i / n - M_PI / 2;
    p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return p;
}
// Scales about (cx, cy) first and moves afterwards, so dx and dy are not scaled by k. Order and
// count of the points stay the same, which lets Faceted pair the result with the outline it came
// from. A corner 22 below the centre with k = 0.5 and dy = -1.5 ends 9.5 below it.
std::vector<Pt> Shift(std::vector<Pt> p, double dx, double dy, double k, double cx, double cy) {
  for (Pt& q : p) q = {cx + (q.x - cx) * k + dx, cy + (q.y - cy) * k + dy};
  return p;
}

void Glint(cairo_t* cr, double x, double y, double r, double rot, double alpha) {
  // The shimmer's sine curves start and end at about zero, so those frames leave here without
  // building a degenerate gradient or star.
  if (r <= 0.2 || alpha <= 0) return;
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r * 1.4);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.8 * alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r * 1.4, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  art::StarPath(cr, x, y, 4, r, r * 0.18, rot);
  SetColour(cr, kWhite, alpha);
  cairo_fill(cr);
}

}  // namespace

RGB GemColour(int colour) {
  static const RGB colours[6] = {Hex(0xe8203c), Hex(0x1ec858), Hex(0x2f62f4),
                                 Hex(0xf6be1a), Hex(0xa640e8), Hex(0x7ae6ff)};
  // The double modulo keeps negative numbers inside the table: -1 gives (-1 + 6) % 6 = 5, and 7
  // gives 1.
  return colours[((colour % 6) + 6) % 6];
}

// Each colour has its own cut, so the colours tell apart by shape too.
void DrawGem(cairo_t* cr, int colour, double cx, double cy, double size) {
  const RGB c = GemColour(colour);
  // The shapes below are laid out for a size of 24 and multiplied by s. Line widths are not
  // scaled, so outlines keep their thickness at other sizes.
  const double s = size / 24.0;
  cairo_save(cr);
  // A soft glow under the stone.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, size * 1.25);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, size * 1.25, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  switch (colour % 6) {
    case 0: {  // round brilliant
      auto outer = Ring(cx, cy, 22 * s, 22 * s, 8, M_PI / 8);
      // The table is a ring of half the radius with the same rotation, so its corners line up with
      // the outline's. Here Shift has k = 1 and just moves it up and left, which makes the lower
      // right facets wider.
      Faceted(cr, outer, Shift(Ring(cx, cy, 11 * s, 11 * s, 8, M_PI / 8), -1.5 * s, -1.5 * s, 1, cx, cy), c);
      break;
    }
    case 1: {  // emerald cut
      // Half width, half height and the length cut off each corner. The eight points run clockwise
      // from the left end of the top edge, putting corner 4 diagonally opposite corner 0.
      const double w = 17 * s, h = 22 * s, k = 6 * s;
      std::vector<Pt> outer = {{cx - w + k, cy - h}, {cx + w - k, cy - h}, {cx + w, cy - h + k},
                               {cx + w, cy + h - k}, {cx + w - k, cy + h}, {cx - w + k, cy + h},
                               {cx - w, cy + h - k}, {cx - w, cy - h + k}};
      Faceted(cr, outer, Shift(outer, -1 * s, -1 * s, 0.55, cx, cy), c);
      break;
    }
    case 2: {  // hexagon
      auto outer = Ring(cx, cy, 22 * s, 22 * s, 6, 0);
      Faceted(cr, outer, Shift(outer, -1.5 * s, -1.5 * s, 0.5, cx, cy), c);
      break;
    }
    case 3: {  // trillion
      // Three main corners with an extra point on each side between them. The extra points bend
      // the sides outwards and bring the count to six, as Faceted needs an opposite corner.
      std::vector<Pt> outer = {{cx - 23 * s, cy - 15 * s}, {cx, cy - 19 * s},
                               {cx + 23 * s, cy - 15 * s}, {cx + 12 * s, cy + 6 * s},
                               {cx, cy + 22 * s},          {cx - 12 * s, cy + 6 * s}};
      Faceted(cr, outer, Shift(outer, -1 * s, -3 * s, 0.45, cx, cy), c);
      break;
    }
    case 4: {  // marquise
      std::vector<Pt> outer = {{cx, cy - 23 * s},       {cx + 10 * s, cy - 14 * s},
                               {cx + 15 * s, cy},       {cx + 10 * s, cy + 14 * s},
                               {cx, cy + 23 * s},       {cx - 10 * s, cy + 14 * s},
                               {cx - 15 * s, cy},       {cx - 10 * s, cy - 14 * s}};
      Faceted(cr, outer, Shift(outer, -1 * s, -1.5 * s, 0.45, cx, cy), c);
      break;
    }
    default: {  // diamond, seen from the side
      // Heights of the three levels: the flat top, the widest line and the lower point. This cut
      // is painted directly, without Faceted, because a side view has no table surrounded by
      // facets.
      const double top = cy - 14 * s, girdle = cy - 5 * s, tip = cy + 22 * s;
      std::vector<Pt> crown = {{cx - 12 * s, top}, {cx + 12 * s, top}, {cx + 23 * s, girdle},
                               {cx - 23 * s, girdle}};
      std::vector<Pt> pav = {{cx - 23 * s, girdle}, {cx + 23 * s, girdle}, {cx, tip}};
      PolyPath(cr, pav);
      // Both ends have y = 0, so the colour changes from left to right alone, light to dark.
      cairo_pattern_t* p = cairo_pattern_create_linear(cx - 23 * s, 0, cx + 23 * s, 0);
      const RGB l = Mix(c, kWhite, 0.5), d = Mix(c, kBlack, 0.45);
      cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
      cairo_pattern_add_color_stop_rgb(p, 0.5, c.r, c.g, c.b);
      cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
      PolyPath(cr, crown);
      SetColour(cr, Mix(c, kWhite, 0.35));
      cairo_fill(cr);
      // Facet lines.
      for (double fx : {-12.0, 0.0, 12.0}) {
        // Each line leaves the top at fx, spreads to 1.5 times that at the widest level and runs
        // on to the tip. For fx = -12 that is -12, then -18, then 0.
        cairo_move_to(cr, cx + fx * s, top);
        cairo_line_to(cr, cx + fx * 1.5 * s, girdle);
        cairo_line_to(cr, cx, tip);
      }
      cairo_move_to(cr, cx - 23 * s, girdle);
      cairo_line_to(cr, cx + 23 * s, girdle);
      SetColour(cr, Mix(c, kBlack, 0.5), 0.7);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      // The silhouette is traced as one five-cornered path, so the ink doesn't run along the edge
      // shared by the upper and lower parts.
      std::vector<Pt> all = {{cx - 12 * s, top}, {cx + 12 * s, top}, {cx + 23 * s, girdle},
                             {cx, tip},          {cx - 23 * s, girdle}};
      PolyPath(cr, all);
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 2.0);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
      break;
    }
  }
  // A highlight on the upper left.
  cairo_save(cr);
  // Read from the last call back: a unit circle is stretched to 5 by 2.2, turned by 45 degrees and
  // then moved to the upper left. Another order would skew or misplace the ellipse.
  cairo_translate(cr, cx - 8 * s, cy - 9 * s);
  cairo_rotate(cr, -M_PI / 4);
  cairo_scale(cr, 5 * s, 2.2 * s);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // In cairo the path is not part of the saved state, so the ellipse survives this restore and can
  // be filled below.
  cairo_restore(cr);
  SetColour(cr, kWhite, 0.75);
  cairo_fill(cr);
  cairo_restore(cr);
}

void BuildGems(art::Sheet& sheet) {
  // Frame numbers equal colour numbers. The stone is centred on (32, 32) and its glow reaches 24 *
  // 1.25 = 30 from there.
  for (int c = 0; c < 6; ++c) sheet.Draw(c, [c](cairo_t* cr) { DrawGem(cr, c, 32, 32, 24); });
}

void BuildShimmer(art::Sheet& sheet) {
  // A glint flares on the upper left of the stone, a second one follows on
  // the lower right.
  for (int f = 0; f < 21; ++f) {
    sheet.Draw(f, [f](cairo_t* cr) {
      const double t = f / 20.0;
      // The first glint swells and fades over t = 0 to 0.7, peaking at frame 7 with radius 13. The
      // min holds the sine at its end point later on; without it the value would turn negative.
      const double a = std::sin(std::min(1.0, t / 0.7) * M_PI);
      Glint(cr, 23, 21, 13 * a, t * 1.2, a);
      // The second glint has its own clock from t = 0.35 to 1, so the two overlap while the first
      // fades. At frame 10, t2 is about 0.23 and b about 0.66, giving a radius near 5.3.
      const double t2 = (t - 0.35) / 0.65;
      if (t2 > 0 && t2 < 1) {
        const double b = std::sin(t2 * M_PI);
        Glint(cr, 41, 40, 8 * b, -t2, b * 0.9);
      }
    });
  }
}

void BuildExplosion(art::Sheet& sheet) {
  // Drawn at twice its size and tinted green for monsters, so it stays
  // light: a white-hot core, yellow fire, orange edges, grey smoke.
  art::Rng rng(404);
  struct Spark {
    double angle, speed, size;
  };
  std::vector<Spark> sparks;
  for (int i = 0; i < 14; ++i)
    sparks.push_back({rng.Range(0, 2 * M_PI), rng.Range(0.6, 1.0), rng.Range(1.2, 2.6)});
  struct Puff {
    double angle, dist, size;
  };
  std::vector<Puff> puffs;
  for (int i = 0; i < 7; ++i)
    puffs.push_back({rng.Range(0, 2 * M_PI), rng.Range(6, 16), rng.Range(6, 10)});
  for (int f = 0; f < 10; ++f) {
    sheet.Draw(f, [&, f](cairo_t* cr) {
      const double t = f / 10.0;  // the last frame keeps a wisp of smoke
      // Smoke, later frames.
      for (const Puff& p : puffs) {
        // Smoke waits until t passes 0.25, which is frame 3. By frame 9, k is about 0.87 and the
        // opacity in a puff's middle has dropped to about 0.07.
        const double k = std::max(0.0, t - 0.25) / 0.75;
        if (k <= 0) continue;
        const double x = 32 + std::cos(p.angle) * (p.dist + k * 8);
        // The extra k * 4 is subtracted because y grows downwards: the smoke rises while it
        // spreads.
        const double y = 32 + std::sin(p.angle) * (p.dist + k * 8) - k * 4;
        const double r = p.size * (0.6 + k * 0.7);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.75, 0.72, 0.7, 0.55 * (1 - k));
        cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.58, 0.56, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
      }
      // Fireball with flame tongues, burning out.
      const double r = 12 + 18 * std::sqrt(t);
      for (int i = 0; i <= 48; ++i) {
        const double a = 2 * M_PI * i / 48;
        // Noise is read along a circle around (3, 3), so the ragged outline meets itself where the
        // angle wraps. The f * 0.35 shift moves that circle a little per frame, so the tongues
        // change gradually.
        const double k = 0.78 + 0.3 * art::Noise(std::cos(a) * 2 + 3, std::sin(a) * 2 + 3 + f * 0.35, 64, 405);
        const double x = 32 + std::cos(a) * r * k, y = 32 + std::sin(a) * r * k;
        (i ? cairo_line_to : cairo_move_to)(cr, x, y);
      }
      cairo_close_path(cr);
      cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 0, 32, 32, r * 1.05);
      // Full strength lasts through frame 4, then the fire thins out: 0.85 at frame 5 and 0.17 at
      // frame 9.
      const double alpha = std::min(1.0, 1.7 * (1 - t));
      const RGB core = Mix(Hex(0xfffff0), Hex(0xffb040), std::min(1.0, t * 1.3));
      const RGB mid = Mix(Hex(0xffe070), Hex(0xff9040), t);
      const RGB edge = Mix(Hex(0xff7020), Hex(0x803828), t);
      cairo_pattern_add_color_stop_rgba(g, 0, core.r, core.g, core.b, alpha);
      cairo_pattern_add_color_stop_rgba(g, 0.45, mid.r, mid.g, mid.b, alpha * 0.95);
      cairo_pattern_add_color_stop_rgba(g, 0.85, edge.r, edge.g, edge.b, alpha * 0.8);
      cairo_pattern_add_color_stop_rgba(g, 1, edge.r, edge.g, edge.b, alpha * 0.3);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      // Ring of the blast.
      if (t < 0.6) {
        // The ring grows evenly, from radius 6 at frame 0 to 27 at frame 5, while its opacity and
        // width shrink.
        cairo_arc(cr, 32, 32, 6 + t * 42, 0, 2 * M_PI);
        SetColour(cr, Hex(0xfff4c0), 0.7 * (1 - t / 0.6));
        cairo_set_line_width(cr, 3 * (1 - t / 0.6) + 0.5);
        cairo_stroke(cr);
      }
      // Sparks.
      for (const Spark& s : sparks) {
        // Head of the spark; its tail trails 5 units behind towards the centre. A spark of speed 1
        // gets from 4 to 28.3 by frame 9.
        const double d = 4 + t * 27 * s.speed;
        const double x = 32 + std::cos(s.angle) * d, y = 32 + std::sin(s.angle) * d;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - std::cos(s.angle) * 5, y - std::sin(s.angle) * 5);
        SetColour(cr, Hex(0xffffd0), 0.9 * (1 - t));
        cairo_set_line_width(cr, s.size);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
      }
    });
  }
}

void BuildScores(art::Sheet& sheet) {
  // A null `bottom` marks a one-line picture. The texts are string literals, so copying the struct
  // into the drawing lambda leaves valid pointers.
  struct Score {
    const char* top;
    const char* bottom;
    uint32_t colour;
  };
  const Score scores[6] = {{"50", nullptr, 0xf0f0f0},      {"100", nullptr, 0x80f0ff},
                           {"300", nullptr, 0x90ff70},     {"500", nullptr, 0xffe040},
                           {"EARTH", "BONUS", 0xffa040},   {"SUPER", "BONUS", 0xff70e0}};
  for (int i = 0; i < 6; ++i) {
    const Score s = scores[i];
    sheet.Draw(i, [s](cairo_t* cr) {
      const RGB c = Hex(s.colour);
      if (!s.bottom) {
        // Three-digit numbers are drawn smaller than "50" because they need more width.
        const double h = std::string(s.top).size() > 2 ? 20 : 24;
        art::DrawText(cr, s.top, 32, 32, h, 4.2, c, kInk);
      } else {
        art::DrawText(cr, s.top, 32, 21, 11, 2.6, c, kInk);
        art::DrawText(cr, s.bottom, 32, 42, 11, 2.6, c, kInk);
      }
    });
  }
}

void BuildBubbles(art::Sheet& sheet) {
  for (int b = 0; b < 3; ++b) {
    sheet.Draw(b, [b](cairo_t* cr) {
      // The bubble, its tail towards the hero below on the left.
      art::RoundRectPath(cr, 5, 3, 56, 42, 14);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 14, 40);
      cairo_line_to(cr, 4, 61);
      cairo_line_to(cr, 27, 42);
      cairo_close_path(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 4);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      // Stroking before filling lets the pale fill cover the inner half of the 4-unit line,
      // leaving about 2 units of ink outside the edge.
      cairo_stroke_preserve(cr);
      SetColour(cr, Hex(0xfafaf2));
      cairo_fill(cr);
      // The three icons are laid out relative to this point, so changing it moves them without
      // touching the bubble.
      const double cx = 33, cy = 24;
      if (b == 0) {  // time running out: an hourglass
        cairo_move_to(cr, cx - 9, cy - 13);
        cairo_line_to(cr, cx + 9, cy - 13);
        cairo_line_to(cr, cx + 1.5, cy);
        cairo_line_to(cr, cx + 9, cy + 13);
        cairo_line_to(cr, cx - 9, cy + 13);
        cairo_line_to(cr, cx - 1.5, cy);
        cairo_close_path(cr);
        SetColour(cr, Hex(0xd8f0ff));
        cairo_fill_preserve(cr);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The sand is two triangles in one path, a pile at the bottom and the rest above the
        // waist, so a single fill paints both.
        cairo_move_to(cr, cx - 5, cy + 12);
        cairo_line_to(cr, cx + 5, cy + 12);
        cairo_line_to(cr, cx, cy + 4);
        cairo_close_path(cr);
        cairo_move_to(cr, cx - 4, cy - 8);
        cairo_line_to(cr, cx + 4, cy - 8);
        cairo_line_to(cr, cx, cy - 3);
        cairo_close_path(cr);
        SetColour(cr, Hex(0xe8a020));
        cairo_fill(cr);
        art::DrawText(cr, "!", cx + 17, cy, 22, 4, Hex(0xe02020), kInk);
      } else if (b == 1) {  // exit switch armed: a green lamp and an arrow to it
        cairo_arc(cr, cx + 6, cy, 10, 0, 2 * M_PI);
        SetColour(cr, Hex(0x40e050));
        cairo_fill_preserve(cr);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_arc(cr, cx + 3, cy - 3, 3, 0, 2 * M_PI);
        SetColour(cr, kWhite, 0.8);
        cairo_fill(cr);
        // Shaft and head are separate subpaths under one stroke. The tip at cx - 7 stops short of
        // the lamp, whose left edge is at cx - 4.
        cairo_move_to(cr, cx - 19, cy);
        cairo_line_to(cr, cx - 8, cy);
        cairo_move_to(cr, cx - 13, cy - 6);
        cairo_line_to(cr, cx - 7, cy);
        cairo_line_to(cr, cx - 13, cy + 6);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
      } else {  // exit open: a lit doorway
        cairo_move_to(cr, cx - 11, cy + 14);
        cairo_line_to(cr, cx - 11, cy - 4);
        // From pi to 2 * pi the arc passes over the top, as y grows downwards. It starts where the
        // left side ended and finishes above the right side, so the door frame is one unbroken
        // outline.
        cairo_arc(cr, cx, cy - 4, 11, M_PI, 2 * M_PI);
        cairo_line_to(cr, cx + 11, cy + 14);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy + 4, 1, cx, cy + 4, 16);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.75, 1);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
      }
    });
  }
}

}  // namespace tileart
