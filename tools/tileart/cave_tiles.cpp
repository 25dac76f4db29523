// The tile sheet "Gfx/map64.png" and the animated tiles "Gfx/mapAnim.png".
//
// Frames of the tile sheet (64 × 64 each, 16 to a row):
//   0        nothing: empty cells, markers and codes without a look
//   1        gem                       2    boulder
//   3        earth                     4-7  safes, colours 0-3
//   8-11     keys, colours 0-3         12   time door, shut
//   13       time door, open           14   time-door switch
//   15       transporter               16   pressure pad
//   17       hidden blockade           18   blockade
//   19-23    gates: gems, safes, transporters, monsters, pulsators
//   24       exit, shut                25   exit, open
//   26       exit switch               27   clock
//   28       heart                     29   map
//   30       cage                      31   egg
//   32       hatching egg              33-36 arrow floors up, right, down, left
//   37       skull                     38   gloop
//   39-43    letters B, O, N, U, S     44   pulsator
//   45       hero
//   46-61    wall family 0, style 0    62-77   wall family 3
//   78-93    wall family 0, style 1    94-109  wall family 0, style 2
//   110-119  wall family 1, style 0    120-129 wall family 1, style 1
//   130-145  wall family 2, style 0    146-161 wall family 2, style 1
//   162      unused
//   163-165  pad verdicts "!", "?", "OH!"
//   166      pointer (white; hot spot at the top-left corner)
//   167-170  direction arrows up, right, down, left (white)
//   171      no-direction mark (white)
//   172      editor: cell beyond the map
//   173      boulder shading
//   174-178  stars: gem, safe, pulsator, letter, heart
//   179      monster mark of the map view
//   180-189  unused
//
// Frames of the animated sheet (8 to a row), as "Gfx/tileData.ini" names them:
//   0-7 gloop surface, 8-15 bomb-cell marker, 16-23 transporter,
//   24-31 open exit, 32-39 armed exit switch, 40-47 heart.
#include <array>
#include <cmath>

#include "sheets.h"

namespace tileart {

using art::Hex;
using art::Mix;
using art::RGB;
using art::SetColour;

namespace {

const RGB kBlack{0, 0, 0}, kWhite{1, 1, 1};
const RGB kInk = Hex(0x0c0a10);

// Makes a two-colour gradient that the caller owns; the calls here pass it straight to FillWith,
// which releases it. Past the two ends the end colours carry on. Equal x values give a purely
// vertical shade.
cairo_pattern_t* Linear(double x0, double y0, double x1, double y1, const RGB& a, const RGB& b) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  return p;
}
// Blends from the first circle to the second; a small first circle set up and to the left of the
// second one's centre makes a shape look lit from there.
cairo_pattern_t* Radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                        const RGB& a, const RGB& b) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  return p;
}
// Takes over the caller's pattern: the context keeps its own reference, so the caller's is dropped
// here. By default the path survives for a following Outline; pass false when none follows, or the
// path would be filled again along with the next shape.
void FillWith(cairo_t* cr, cairo_pattern_t* p, bool preserve = true) {
  cairo_set_source(cr, p);
  if (preserve)
    cairo_fill_preserve(cr);
  else
    cairo_fill(cr);
  cairo_pattern_destroy(p);
}
// Strokes and consumes the current path. Colour, width and the round join stay set in the context
// afterwards; the line cap is not touched, so callers that want round ends set it first.
void Outline(cairo_t* cr, double width, const RGB& c = kInk, double alpha = 1) {
  SetColour(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}
// The outer stop keeps the colour and lowers alpha to zero, so the disk has no visible rim. The
// arc is added to the current path, so call this with no path pending.
void Glow(cairo_t* cr, double cx, double cy, double r, const RGB& c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A steel floor plate, the base of switches, pads and arrow floors.
void FloorPlate(cairo_t* cr, const RGB& top, const RGB& bottom, double inset = 5) {
  art::RoundRectPath(cr, inset, inset, 64 - 2 * inset, 64 - 2 * inset, 7);
  FillWith(cr, Linear(0, inset, 0, 64 - inset, top, bottom));
  Outline(cr, 2);
  art::RoundRectPath(cr, inset + 2.5, inset + 2.5, 64 - 2 * inset - 5, 64 - 2 * inset - 5, 5);
  SetColour(cr, kWhite, 0.12);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// ---------------------------------------------------------------- objects

void Boulder(cairo_surface_t* s, int ox, int oy) {
  // Works through ShadeShape, which sets all 64 × 64 pixels of the cell, so it needs the cell's
  // corner and not a cairo context. The bevel is weak at 0.1; the strong light and shadow for the
  // same circle of radius 29.5 are in BoulderShading's frame.
  art::Material m;
  m.tex = [](double x, double y) {
    RGB c = Mix(Hex(0x5a544e), Hex(0x9a928a), art::Fbm(x, y, 64, 4, 4, 201));
    const double sp = art::Fbm(x, y, 64, 32, 1, 202);
    if (sp > 0.78) c = Mix(c, Hex(0x2a2622), 0.6);
    if (sp < 0.16) c = Mix(c, Hex(0xc8c0b4), 0.5);
    art::Cellular p = art::Cells(x, y, 64, 3, 203);
    // Where the two nearest feature points are almost equally far, a cell border runs; the id test
    // keeps these cracks for about a quarter of the cells.
    if (p.f2 - p.f1 < 1.0 && ((p.id & 3) == 0)) c = Mix(c, Hex(0x2a2622), 0.7);
    return c;
  };
  m.rim = 3;
  m.light = 0.1;
  m.outline = 1.6;
  m.outlineColour = Hex(0x141210);
  art::ShadeShape(s, ox, oy, 64, 64, 0, 0,
                  [](double x, double y) { return 29.5 - std::hypot(x - 32, y - 32); }, m);
}

// A see-through overlay that fits Boulder's circle. The light is strongest at (25, 23) and gone at
// stop 0.55; from there black deepens to 0.7 at the rim.
void BoulderShading(cairo_t* cr) {
  cairo_arc(cr, 32, 32, 29.5, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(25, 23, 0, 32, 32, 30);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.95, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 1, 0.95, 0.08);
  cairo_pattern_add_color_stop_rgba(p, 0.55, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.85, 0, 0, 0, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.7);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// Scales a unit egg by 21 and 26 about (32, 34), so it spans x 11 to 53 and y 8 to 60, widest
// below the middle at y = 40.5. The restore keeps the path but drops the scale, so a later stroke
// has an even width.
void EggPath(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 32, 34);
  cairo_scale(cr, 21, 26);
  cairo_move_to(cr, 0, -1);
  cairo_curve_to(cr, 0.62, -1, 1, -0.25, 1, 0.25);
  cairo_curve_to(cr, 1, 0.75, 0.55, 1, 0, 1);
  cairo_curve_to(cr, -0.55, 1, -1, 0.75, -1, 0.25);
  cairo_curve_to(cr, -1, -0.25, -0.62, -1, 0, -1);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Egg(cairo_t* cr, bool hatching) {
  EggPath(cr);
  FillWith(cr, Radial(25, 22, 2, 32, 34, 30, Hex(0xfffef8), Hex(0xd8c890)));
  cairo_save(cr);
  // Clipping consumes the path, which is why EggPath runs again before the outline.
  cairo_clip(cr);
  // The fixed seed puts the same spots on the whole and the hatching egg, since both draw four
  // numbers per spot in the same order.
  art::Rng rng(301);
  for (int i = 0; i < 12; ++i) {
    const double x = rng.Range(14, 50), y = rng.Range(12, 58), r = rng.Range(1.5, 3.4);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetColour(cr, Mix(Hex(0x4a9a2a), Hex(0x8a3aa0), rng.Unit()), 0.8);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  EggPath(cr);
  Outline(cr, 2.2);
  if (hatching) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 11, 30);
    const double zig[][2] = {{17, 25}, {22, 32}, {28, 24}, {33, 31}, {38, 23}, {44, 30}, {53, 26}};
    for (auto& p : zig) cairo_line_to(cr, p[0], p[1]);
    Outline(cr, 2.4, Hex(0x201810));
    // Two side cracks that start on corners of the zigzag above.
    cairo_move_to(cr, 28, 24);
    cairo_line_to(cr, 30, 16);
    cairo_move_to(cr, 44, 30);
    cairo_line_to(cr, 47, 38);
    Outline(cr, 1.6, Hex(0x201810));
    // Eyes in the dark gap.
    for (double ex : {26.0, 37.0}) {
      Glow(cr, ex, 29, 4, Hex(0xff3020), 0.9);
      cairo_arc(cr, ex, 29, 1.4, 0, 2 * M_PI);
      SetColour(cr, Hex(0xffe040));
      cairo_fill(cr);
    }
  } else {
    cairo_arc(cr, 24, 22, 5, 0, 2 * M_PI);
    SetColour(cr, kWhite, 0.5);
    cairo_fill(cr);
  }
}

// Takes its door colour from KeyColour, as Key does, so a safe and a key with the same number
// match.
void Safe(cairo_t* cr, int colour) {
  const RGB c = KeyColour(colour);
  art::RoundRectPath(cr, 6, 7, 52, 52, 5);
  FillWith(cr, Linear(0, 7, 0, 59, Hex(0x9aa2ae), Hex(0x4a505a)));
  Outline(cr, 2.2);
  art::RoundRectPath(cr, 11, 12, 42, 42, 3);
  FillWith(cr, Linear(11, 12, 53, 54, Mix(c, kWhite, 0.2), Mix(c, kBlack, 0.55)));
  Outline(cr, 1.6);
  // Hinges.
  for (double y : {17.0, 45.0}) {
    cairo_rectangle(cr, 7.5, y, 4, 6);
    SetColour(cr, Hex(0x30343a));
    cairo_fill(cr);
  }
  // Dial.
  cairo_arc(cr, 32, 33, 11, 0, 2 * M_PI);
  FillWith(cr, Radial(29, 30, 1, 32, 33, 11, Hex(0xf0f2f6), Hex(0x70767e)));
  Outline(cr, 1.6);
  // Twelve marks, 30 degrees apart, gathered in one path and stroked once; they run from radius 8
  // to 10 inside the dial of 11.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    cairo_move_to(cr, 32 + 8 * std::cos(a), 33 + 8 * std::sin(a));
    cairo_line_to(cr, 32 + 10 * std::cos(a), 33 + 10 * std::sin(a));
  }
  Outline(cr, 1, Hex(0x202428));
  cairo_arc(cr, 32, 33, 4, 0, 2 * M_PI);
  SetColour(cr, Mix(c, kBlack, 0.3));
  cairo_fill_preserve(cr);
  Outline(cr, 1.2);
  // Handle.
  cairo_rectangle(cr, 46, 28, 4, 11);
  SetColour(cr, Hex(0xd8dce2));
  cairo_fill_preserve(cr);
  Outline(cr, 1.2);
}

void Key(cairo_t* cr, int colour) {
  const RGB c = KeyColour(colour);
  cairo_save(cr);
  // The key is drawn lying flat, then turned about the cell's centre. Cairo applies the last
  // transform to the points first: centre to origin, enlarge, turn 45 degrees anticlockwise, move
  // back. The shaft thus ends at the upper right, and the 2.2 outline grows to about 2.6 pixels.
  cairo_translate(cr, 32, 32);
  cairo_rotate(cr, -M_PI / 4);
  cairo_scale(cr, 1.18, 1.18);
  cairo_translate(cr, -32, -32);
  cairo_new_path(cr);
  // Bow with its hole, shaft and teeth as one outline.
  cairo_arc(cr, 17, 32, 11, 0, 2 * M_PI);
  // Without this a line would join the end of the bow to the start of the hole.
  cairo_new_sub_path(cr);
  // The hole runs against the bow's direction, so under the winding rule the two cancel and it
  // stays open, while the shaft and teeth, wound like the bow, merge where they overlap. Even-odd
  // filling would punch gaps in those overlaps.
  cairo_arc_negative(cr, 17, 32, 4.5, 2 * M_PI, 0);
  cairo_new_sub_path(cr);
  cairo_rectangle(cr, 26, 28.5, 30, 7);
  cairo_new_sub_path(cr);
  cairo_rectangle(cr, 44, 35, 4.5, 8);
  cairo_new_sub_path(cr);
  cairo_rectangle(cr, 51, 35, 4.5, 10);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  FillWith(cr, Linear(0, 20, 0, 44, Mix(c, kWhite, 0.55), Mix(c, kBlack, 0.35)));
  Outline(cr, 2.2);
  cairo_arc(cr, 14, 27, 3, 0, 2 * M_PI);
  SetColour(cr, kWhite, 0.7);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Clock(cairo_t* cr) {
  // Bells.
  for (double side : {-1.0, 1.0}) {
    cairo_arc(cr, 32 + side * 15, 15, 8, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    FillWith(cr, Linear(0, 7, 0, 15, Hex(0xffe070), Hex(0xb07a10)));
    Outline(cr, 1.8);
  }
  cairo_move_to(cr, 18, 56);
  cairo_line_to(cr, 14, 61);
  cairo_move_to(cr, 46, 56);
  cairo_line_to(cr, 50, 61);
  Outline(cr, 3.5);
  cairo_arc(cr, 32, 36, 22, 0, 2 * M_PI);
  FillWith(cr, Linear(0, 14, 0, 58, Hex(0xff6a50), Hex(0x8a1a10)));
  Outline(cr, 2.2);
  cairo_arc(cr, 32, 36, 17, 0, 2 * M_PI);
  FillWith(cr, Radial(28, 31, 1, 32, 36, 17, Hex(0xffffff), Hex(0xd8d4c8)));
  Outline(cr, 1.4);
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    // Quarter marks start further in, at radius 12 and not 14, and so look longer.
    const double r0 = (i % 3 == 0) ? 12 : 14;
    cairo_move_to(cr, 32 + r0 * std::cos(a), 36 + r0 * std::sin(a));
    cairo_line_to(cr, 32 + 15.5 * std::cos(a), 36 + 15.5 * std::sin(a));
  }
  Outline(cr, 1.3, Hex(0x303030));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 32, 36);
  cairo_line_to(cr, 32, 24);
  cairo_move_to(cr, 32, 36);
  cairo_line_to(cr, 40, 40);
  Outline(cr, 2.6, Hex(0x141414));
  cairo_arc(cr, 32, 36, 2, 0, 2 * M_PI);
  SetColour(cr, Hex(0xc02010));
  cairo_fill(cr);
}

// scale sizes the body and the highlight but not the outline, so the line keeps its weight while
// BuildAnimTiles makes the heart beat.
void Heart(cairo_t* cr, double scale) {
  art::HeartPath(cr, 32, 33, 24 * scale);
  FillWith(cr, Radial(24, 22, 1, 32, 33, 28 * scale, Hex(0xff8a9a), Hex(0xb0061e)));
  Outline(cr, 2.2);
  cairo_save(cr);
  cairo_translate(cr, 22, 22);
  cairo_scale(cr, 6 * scale, 3.5 * scale);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColour(cr, kWhite, 0.6);
  cairo_fill(cr);
}

void MapScroll(cairo_t* cr) {
  cairo_move_to(cr, 10, 14);
  cairo_curve_to(cr, 24, 9, 40, 19, 54, 13);
  cairo_line_to(cr, 54, 50);
  cairo_curve_to(cr, 40, 56, 24, 46, 10, 51);
  cairo_close_path(cr);
  FillWith(cr, Linear(10, 12, 54, 52, Hex(0xf4e2b0), Hex(0xb89050)));
  Outline(cr, 2);
  // Rolled ends.
  for (double x : {10.0, 54.0}) {
    // Each roll reaches 2 pixels past the parchment above and below; the left edge starts at y =
    // 14 and the right one at 13, hence 12 and 11.
    cairo_rectangle(cr, x - 3, x < 30 ? 12 : 11, 6, 41);
    FillWith(cr, Linear(x - 3, 0, x + 3, 0, Hex(0xd8b878), Hex(0x7a5420)));
    Outline(cr, 1.6);
  }
  // Path and the X.
  const double dash[] = {3, 3};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, 17, 42);
  cairo_curve_to(cr, 24, 24, 32, 42, 40, 26);
  Outline(cr, 1.8, Hex(0x6a3a1a));
  // Back to solid lines, or the cross would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 39, 20);
  cairo_line_to(cr, 48, 29);
  cairo_move_to(cr, 48, 20);
  cairo_line_to(cr, 39, 29);
  Outline(cr, 3.2, Hex(0xd01818));
}

void Cage(cairo_t* cr) {
  for (int i = 0; i < 6; ++i) {
    const double x = 12 + i * 8;
    cairo_rectangle(cr, x - 1.6, 12, 3.2, 42);
    FillWith(cr, Linear(x - 1.6, 0, x + 1.6, 0, Hex(0xfff0a0), Hex(0x8a6a18)));
    Outline(cr, 1.2);
  }
  // The rails come after the bars to hide their ends: the bars run from y = 12 to 54, the rails
  // cover 8 to 14 and 52 to 58.
  for (double y : {8.0, 52.0}) {
    art::RoundRectPath(cr, 7, y, 50, 6, 2);
    FillWith(cr, Linear(0, y, 0, y + 6, Hex(0xffe070), Hex(0x8a5a10)));
    Outline(cr, 1.8);
  }
  cairo_arc(cr, 32, 6, 4, M_PI, 2 * M_PI);
  Outline(cr, 2.4, Hex(0xc09030));
}

void Skull(cairo_t* cr) {
  cairo_move_to(cr, 14, 30);
  cairo_curve_to(cr, 14, 8, 50, 8, 50, 30);
  cairo_curve_to(cr, 50, 38, 46, 40, 44, 42);
  cairo_line_to(cr, 44, 52);
  cairo_line_to(cr, 20, 52);
  cairo_line_to(cr, 20, 42);
  cairo_curve_to(cr, 18, 40, 14, 38, 14, 30);
  cairo_close_path(cr);
  FillWith(cr, Radial(26, 20, 2, 32, 30, 26, Hex(0xfffcf0), Hex(0xb0a890)));
  Outline(cr, 2.2);
  for (double ex : {24.5, 39.5}) {
    cairo_arc(cr, ex, 31, 5.5, 0, 2 * M_PI);
    SetColour(cr, Hex(0x1a0a0a));
    cairo_fill(cr);
    Glow(cr, ex, 31, 4.5, Hex(0xff2010), 0.9);
  }
  cairo_move_to(cr, 32, 36);
  cairo_line_to(cr, 29, 42);
  cairo_line_to(cr, 35, 42);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x1a0a0a));
  cairo_fill(cr);
  for (double tx : {25.0, 29.0, 33.0, 37.0}) {
    // The added 1 puts the four tooth lines at 26, 30, 34 and 38, even about the centre line x =
    // 32.
    cairo_move_to(cr, tx + 1, 45);
    cairo_line_to(cr, tx + 1, 52);
  }
  Outline(cr, 1.3, Hex(0x3a3020));
}

void LetterToken(cairo_t* cr, char letter) {
  cairo_arc(cr, 32, 32, 26, 0, 2 * M_PI);
  FillWith(cr, Radial(32, 32, 2, 32, 32, 27, Hex(0xff9a28), Hex(0xc8440a)));
  Outline(cr, 2.2);
  cairo_arc(cr, 32, 32, 21, 0, 2 * M_PI);
  FillWith(cr, Radial(26, 24, 2, 32, 32, 22, Hex(0x6a3ad0), Hex(0x1a0c4a)));
  Outline(cr, 1.4, Hex(0x2a1000));
  // A letter without a glyph would leave the token blank; the five passed by BuildTiles all have
  // one.
  art::DrawText(cr, std::string(1, letter), 32, 32, 24, 4.6, Hex(0xffe040), Hex(0x281000));
}

void Hero(cairo_t* cr) {
  // Face.
  cairo_arc(cr, 32, 36, 19, 0, 2 * M_PI);
  FillWith(cr, Radial(27, 31, 2, 32, 36, 20, Hex(0xffe0c0), Hex(0xd08a60)));
  Outline(cr, 2.2);
  // Miner's helmet with its lamp.
  cairo_arc(cr, 32, 31, 21, M_PI, 2 * M_PI);
  // The brim runs on to 55 and back to 9, 2 pixels beyond the dome on both sides. The helmet must
  // follow the face, whose top it covers.
  cairo_line_to(cr, 55, 31);
  cairo_line_to(cr, 9, 31);
  cairo_close_path(cr);
  FillWith(cr, Linear(0, 10, 0, 31, Hex(0xfff060), Hex(0xd09a00)));
  Outline(cr, 2.2);
  Glow(cr, 32, 19, 14, Hex(0xfff8c0), 0.7);
  cairo_arc(cr, 32, 19, 5, 0, 2 * M_PI);
  SetColour(cr, Hex(0xffffff));
  cairo_fill_preserve(cr);
  Outline(cr, 1.4);
  // Eyes and grin.
  for (double ex : {25.0, 39.0}) {
    cairo_arc(cr, ex, 39, 3, 0, 2 * M_PI);
    SetColour(cr, kWhite);
    cairo_fill_preserve(cr);
    Outline(cr, 1);
    cairo_arc(cr, ex + 0.8, 39.5, 1.5, 0, 2 * M_PI);
    SetColour(cr, kInk);
    cairo_fill(cr);
  }
  // With y pointing down, angles between 0 and pi sweep through the bottom of the circle, which
  // makes a smile.
  cairo_arc(cr, 32, 44, 7, 0.15 * M_PI, 0.85 * M_PI);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Outline(cr, 2);
}

void DoorShut(cairo_t* cr) {
  art::RoundRectPath(cr, 2, 2, 60, 60, 3);
  FillWith(cr, Linear(0, 2, 0, 62, Hex(0x8a5a2a), Hex(0x4a2a10)));
  Outline(cr, 2);
  for (int i = 0; i < 5; ++i) {
    // Bars stand 11.5 pixels apart from x = 9 to 55; DoorOpen uses the same spacing, so its bar
    // ends line up with these.
    const double x = 9 + i * 11.5;
    cairo_rectangle(cr, x - 2.5, 4, 5, 56);
    FillWith(cr, Linear(x - 2.5, 0, x + 2.5, 0, Hex(0xc8ccd4), Hex(0x4a505a)));
    Outline(cr, 1.2);
  }
  for (double y : {12.0, 50.0}) {
    cairo_rectangle(cr, 3, y - 2.5, 58, 5);
    FillWith(cr, Linear(0, y - 2.5, 0, y + 2.5, Hex(0xc8ccd4), Hex(0x4a505a)));
    Outline(cr, 1.2);
  }
  // Clock emblem: a time door.
  cairo_arc(cr, 32, 31, 10, 0, 2 * M_PI);
  FillWith(cr, Radial(29, 28, 1, 32, 31, 10, Hex(0xfff4c0), Hex(0xd09020)));
  Outline(cr, 1.8);
  cairo_move_to(cr, 32, 31);
  cairo_line_to(cr, 32, 24);
  cairo_move_to(cr, 32, 31);
  cairo_line_to(cr, 37, 33);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Outline(cr, 2, Hex(0x201000));
}

void DoorOpen(cairo_t* cr) {
  // Posts, lintel and the raised door.
  for (double x : {2.0, 53.0}) {
    cairo_rectangle(cr, x, 2, 9, 60);
    FillWith(cr, Linear(x, 0, x + 9, 0, Hex(0xc8ccd4), Hex(0x4a505a)));
    Outline(cr, 1.6);
  }
  cairo_rectangle(cr, 2, 2, 60, 10);
  FillWith(cr, Linear(0, 2, 0, 12, Hex(0x8a5a2a), Hex(0x4a2a10)));
  Outline(cr, 1.6);
  for (int i = 0; i < 5; ++i) {
    const double x = 9 + i * 11.5;
    cairo_rectangle(cr, x - 2, 12, 4, 4);
    SetColour(cr, Hex(0x6a707a));
    cairo_fill_preserve(cr);
    Outline(cr, 1);
  }
  cairo_rectangle(cr, 11, 16, 42, 46);
  // Black at a quarter opacity darkens the passage, while the cell stays see-through there.
  SetColour(cr, kBlack, 0.25);
  cairo_fill(cr);
}

void DoorSwitch(cairo_t* cr) {
  FloorPlate(cr, Hex(0x5a606a), Hex(0x30343c));
  cairo_arc(cr, 32, 32, 15, 0, 2 * M_PI);
  FillWith(cr, Radial(28, 27, 1, 32, 32, 15, Hex(0xffd080), Hex(0xc06010)));
  Outline(cr, 2);
  cairo_arc(cr, 32, 32, 8, 0, 2 * M_PI);
  Outline(cr, 1.6, Hex(0x402000));
  cairo_move_to(cr, 32, 32);
  cairo_line_to(cr, 32, 26);
  cairo_move_to(cr, 32, 32);
  cairo_line_to(cr, 36, 34);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Outline(cr, 1.8, Hex(0x402000));
}

// The transporter; `phase` 0 to 1 turns its swirl.
void Transporter(cairo_t* cr, double phase) {
  cairo_arc(cr, 32, 32, 28, 0, 2 * M_PI);
  FillWith(cr, Linear(0, 4, 0, 60, Hex(0x8a90a0), Hex(0x30343e)));
  Outline(cr, 2.2);
  cairo_arc(cr, 32, 32, 22, 0, 2 * M_PI);
  FillWith(cr, Radial(32, 32, 1, 32, 32, 22, Hex(0xe8fcff), Hex(0x2a2aa0)));
  Outline(cr, 1.6);
  cairo_save(cr);
  // Holds the arms inside the disk; without the clip their round ends at radius 21 would spill
  // onto the ring.
  cairo_arc(cr, 32, 32, 21, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int arm = 0; arm < 3; ++arm) {
    // A full cycle turns the swirl by a third of a turn. With three arms that looks the same as
    // the start, so the animation loops: frame 7 stands at 105 degrees and the next step, 120, is
    // frame 0 again.
    const double a0 = phase * 2 * M_PI / 3 + arm * 2 * M_PI / 3;
    for (int k = 0; k <= 16; ++k) {
      const double t = k / 16.0;
      // Each arm is a spiral of 17 points, from radius 3 out to 21 over 2.6 radians.
      const double a = a0 + t * 2.6, r = 3 + t * 18;
      const double x = 32 + r * std::cos(a), y = 32 + r * std::sin(a);
      if (k == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    SetColour(cr, Hex(0x60f0ff), 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  Glow(cr, 32, 32, 9, kWhite, 0.9);
}

void Pad(cairo_t* cr) {
  FloorPlate(cr, Hex(0x5a5a50), Hex(0x2e2e28));
  // Hazard ring and the plunger.
  cairo_save(cr);
  cairo_arc(cr, 32, 32, 17, 0, 2 * M_PI);
  cairo_clip(cr);
  for (int i = -4; i < 5; ++i) {
    // Stripes 4 wide and 8 apart that lean 40 pixels over a height of 40, so they run at 45
    // degrees. They overshoot the ring and the clip trims them.
    cairo_move_to(cr, 32 + i * 8 - 20, 12);
    cairo_line_to(cr, 32 + i * 8 + 4 - 20, 12);
    cairo_line_to(cr, 32 + i * 8 + 44 - 20, 52);
    cairo_line_to(cr, 32 + i * 8 + 40 - 20, 52);
    cairo_close_path(cr);
  }
  SetColour(cr, Hex(0x181818));
  // cairo_paint floods the clip without using up the path, so the stripes built above are still
  // there for the yellow fill.
  cairo_paint(cr);
  SetColour(cr, Hex(0xf0c020));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_arc(cr, 32, 32, 17, 0, 2 * M_PI);
  Outline(cr, 1.8);
  cairo_arc(cr, 32, 32, 9.5, 0, 2 * M_PI);
  FillWith(cr, Radial(29, 28, 1, 32, 32, 10, Hex(0xff9a8a), Hex(0xb01010)));
  Outline(cr, 1.8);
}

void HiddenBlockade(cairo_t* cr) {
  // A loose floor slab: opaque across the cell, low in contrast.
  art::RoundRectPath(cr, 1, 1, 62, 62, 4);
  FillWith(cr, Linear(0, 1, 0, 63, Hex(0x3a3e4a), Hex(0x262a34)));
  Outline(cr, 1.6, Hex(0x14161c));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    const double y = 22 + i * 10;
    cairo_move_to(cr, 20, y + 6);
    cairo_line_to(cr, 32, y);
    cairo_line_to(cr, 44, y + 6);
  }
  Outline(cr, 2.4, Hex(0x50586a));
  for (double x : {7.0, 57.0})
    for (double y : {7.0, 57.0}) {
      cairo_arc(cr, x, y, 2, 0, 2 * M_PI);
      SetColour(cr, Hex(0x5a6070));
      cairo_fill(cr);
    }
}

void Blockade(cairo_t* cr) {
  art::RoundRectPath(cr, 1, 1, 62, 62, 4);
  FillWith(cr, Linear(0, 1, 0, 63, Hex(0xb8bec8), Hex(0x50565e)));
  Outline(cr, 2);
  cairo_save(cr);
  cairo_rectangle(cr, 7, 7, 50, 50);
  // Clips and keeps the rectangle, so the next fill can use it for the dark ground.
  cairo_clip_preserve(cr);
  SetColour(cr, Hex(0x141414));
  cairo_fill(cr);
  // Stripes 6 wide every 12 pixels. At the bottom they sit 50 pixels further right than at the
  // top, so the count starts well below zero to fill the lower left corner as well.
  for (int i = -6; i < 7; ++i) {
    cairo_move_to(cr, i * 12, 7);
    cairo_line_to(cr, i * 12 + 6, 7);
    cairo_line_to(cr, i * 12 + 56, 57);
    cairo_line_to(cr, i * 12 + 50, 57);
    cairo_close_path(cr);
  }
  SetColour(cr, Hex(0xf2c014));
  cairo_fill(cr);
  cairo_restore(cr);
  // Outlined after the restore, so the clip does not cut off the outer half of the line.
  cairo_rectangle(cr, 7, 7, 50, 50);
  Outline(cr, 1.6);
  for (double x : {4.0, 60.0})
    for (double y : {4.0, 60.0}) {
      cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
      SetColour(cr, Hex(0x30343a));
      cairo_fill(cr);
    }
}

// The monster: a purple horned head with yellow eyes and fangs.
void MonsterFace(cairo_t* cr, double cx, double cy, double r) {
  // Sizes follow r, since Gate draws the face at 10 and MonsterMark at 22, and side mirrors one
  // half onto the other. The horns go first, so the head hides their roots; their tips reach 1.35
  // r above the centre, while the chin ends at 0.9 r.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, cx + side * r * 0.45, cy - r * 0.7);
    cairo_curve_to(cr, cx + side * r * 0.8, cy - r * 0.95, cx + side * r * 0.95, cy - r * 1.1,
                   cx + side * r * 1.0, cy - r * 1.35);
    cairo_curve_to(cr, cx + side * r * 0.7, cy - r * 1.15, cx + side * r * 0.45, cy - r * 1.0,
                   cx + side * r * 0.2, cy - r * 0.85);
    cairo_close_path(cr);
    FillWith(cr, Linear(0, cy - r * 1.3, 0, cy - r * 0.7, Hex(0xfff0d0), Hex(0xb09070)));
    Outline(cr, 1.4);
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, r, r * 0.9);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Dropping the scale before the fill and stroke keeps the gradient in cell units and the outline
  // even; the path is not affected.
  cairo_restore(cr);
  FillWith(cr, Radial(cx - r * 0.3, cy - r * 0.4, 1, cx, cy, r * 1.1, Hex(0xb070e0),
                      Hex(0x3a1060)));
  Outline(cr, 1.8);
  for (double side : {-1.0, 1.0}) {
    cairo_arc(cr, cx + side * r * 0.4, cy - r * 0.2, r * 0.3, 0, 2 * M_PI);
    FillWith(cr, Radial(cx + side * r * 0.4, cy - r * 0.25, 0, cx + side * r * 0.4, cy - r * 0.2,
                        r * 0.3, Hex(0xffffa0), Hex(0xf0b000)));
    Outline(cr, 1.2);
    cairo_arc(cr, cx + side * r * 0.4, cy - r * 0.15, r * 0.12, 0, 2 * M_PI);
    SetColour(cr, kInk);
    cairo_fill(cr);
  }
  // Mouth and fangs.
  cairo_move_to(cr, cx - r * 0.5, cy + r * 0.35);
  cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.6, cx + r * 0.2, cy + r * 0.6, cx + r * 0.5,
                 cy + r * 0.35);
  // The lower limit keeps the mouth visible on the small face: r = 10 gives 1.2 and not 1.0, r =
  // 22 gives 2.2.
  Outline(cr, std::max(1.2, r * 0.1), Hex(0x1a0828));
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, cx + side * r * 0.32, cy + r * 0.44);
    cairo_line_to(cr, cx + side * r * 0.22, cy + r * 0.72);
    cairo_line_to(cr, cx + side * r * 0.12, cy + r * 0.49);
    cairo_close_path(cr);
    SetColour(cr, kWhite);
    cairo_fill(cr);
  }
}

// The pulsator: an icy, spiky burst of light.
void PulsatorIcon(cairo_t* cr, double cx, double cy, double r) {
  // At r = 27 the glow reaches 33.75 pixels from the centre, a little past the cell, where
  // Sheet::Draw's clip trims it.
  Glow(cr, cx, cy, r * 1.25, Hex(0x60b0ff), 0.7);
  art::StarPath(cr, cx, cy, 10, r, r * 0.58, 0);
  FillWith(cr, Radial(cx - r * 0.2, cy - r * 0.2, 0, cx, cy, r, Hex(0xffffff), Hex(0x4a90f0)));
  Outline(cr, std::max(1.2, r * 0.07), Hex(0x0a2050));
  art::StarPath(cr, cx, cy, 5, r * 0.5, r * 0.25, M_PI / 5);
  SetColour(cr, kWhite, 0.8);
  cairo_fill(cr);
}

void Pulsator(cairo_t* cr) { PulsatorIcon(cr, 32, 32, 27); }

// s is half the side length, so Gate's call with 8 gives a safe 16 pixels wide.
void SafeIcon(cairo_t* cr, double cx, double cy, double s) {
  art::RoundRectPath(cr, cx - s, cy - s, 2 * s, 2 * s, s * 0.2);
  FillWith(cr, Linear(0, cy - s, 0, cy + s, Hex(0xb0b8c4), Hex(0x50565e)));
  Outline(cr, 1.4);
  cairo_arc(cr, cx, cy, s * 0.5, 0, 2 * M_PI);
  FillWith(cr, Radial(cx, cy, 1, cx, cy, s * 0.5, Hex(0xffffff), Hex(0x80868e)));
  Outline(cr, 1.2);
}

// A task gate: bars in a stone frame with the emblem of its task.
void Gate(cairo_t* cr, int kind) {
  // Layers go from back to front: frame, dark opening, bars, plaque, emblem. The plaque covers the
  // bars behind the emblem, so the order matters.
  art::RoundRectPath(cr, 1, 1, 62, 62, 4);
  FillWith(cr, Linear(0, 1, 0, 63, Hex(0x6a707c), Hex(0x3a3e48)));
  Outline(cr, 2);
  cairo_rectangle(cr, 6, 6, 52, 52);
  SetColour(cr, Hex(0x101218));
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    const double x = 10.5 + i * 10.75;
    cairo_rectangle(cr, x - 2, 6, 4, 52);
    // No outline follows, so the path must be used up here; kept, this bar would be filled again
    // with the next one's gradient.
    FillWith(cr, Linear(x - 2, 0, x + 2, 0, Hex(0xa8aeb8), Hex(0x3a3e46)), false);
  }
  cairo_rectangle(cr, 6, 44, 52, 4);
  FillWith(cr, Linear(0, 44, 0, 48, Hex(0xa8aeb8), Hex(0x3a3e46)), false);
  // Plaque.
  cairo_arc(cr, 32, 28, 15, 0, 2 * M_PI);
  FillWith(cr, Radial(29, 25, 1, 32, 28, 15, Hex(0x3a4050), Hex(0x14161e)));
  Outline(cr, 2, Hex(0xc8a040));
  // kind follows the frame order from 19 on; 4 and any value outside 0 to 3 fall to the pulsator.
  switch (kind) {
    case 0: DrawGem(cr, 0, 32, 28, 10); break;
    case 1: SafeIcon(cr, 32, 28, 8); break;
    case 2:
      cairo_arc(cr, 32, 28, 9, 0, 2 * M_PI);
      FillWith(cr, Radial(32, 28, 1, 32, 28, 9, Hex(0xe8fcff), Hex(0x2a2aa0)));
      Outline(cr, 1.4);
      break;
    // Set 2 pixels below the plaque's centre, because the horns need more room above than the chin
    // needs below.
    case 3: MonsterFace(cr, 32, 30, 10); break;
    default: PulsatorIcon(cr, 32, 28, 12); break;
  }
}

// The arch and ExitOpening share their measures: radius 28 outside and 19 inside about (32, 28),
// and pillars from 4 to 13 and 51 to 60. Change one alone and the joints no longer meet the
// opening.
void ExitArch(cairo_t* cr) {
  cairo_move_to(cr, 4, 62);
  cairo_line_to(cr, 4, 28);
  cairo_arc(cr, 32, 28, 28, M_PI, 2 * M_PI);
  cairo_line_to(cr, 60, 62);
  cairo_close_path(cr);
  FillWith(cr, Linear(0, 0, 0, 62, Hex(0x9aa0ac), Hex(0x4a4e58)));
  Outline(cr, 2);
  // Stones of the arch.
  for (int i = 0; i <= 6; ++i) {
    const double a = M_PI + i * M_PI / 6;
    cairo_move_to(cr, 32 + 19 * std::cos(a), 28 + 19 * std::sin(a));
    cairo_line_to(cr, 32 + 28 * std::cos(a), 28 + 28 * std::sin(a));
  }
  for (double y : {40.0, 52.0}) {
    cairo_move_to(cr, 4, y);
    cairo_line_to(cr, 13, y);
    cairo_move_to(cr, 51, y);
    cairo_line_to(cr, 60, y);
  }
  Outline(cr, 1.2, Hex(0x2a2c32));
}
// Sets the path and paints nothing, so ExitShut and ExitOpen can fill it and ExitOpen can also
// clip to it.
void ExitOpening(cairo_t* cr) {
  cairo_move_to(cr, 13, 62);
  cairo_line_to(cr, 13, 28);
  cairo_arc(cr, 32, 28, 19, M_PI, 2 * M_PI);
  cairo_line_to(cr, 51, 62);
  cairo_close_path(cr);
}

void ExitShut(cairo_t* cr) {
  ExitArch(cr);
  ExitOpening(cr);
  FillWith(cr, Linear(13, 0, 51, 0, Hex(0x7a4a22), Hex(0x4a2a10)));
  Outline(cr, 1.6);
  for (double x : {22.5, 32.0, 41.5}) {
    cairo_move_to(cr, x, 12);
    cairo_line_to(cr, x, 62);
  }
  Outline(cr, 1, Hex(0x2a1808));
  for (double y : {24.0, 50.0}) {
    cairo_rectangle(cr, 13, y - 2, 38, 4);
    SetColour(cr, Hex(0x30343a));
    cairo_fill(cr);
  }
  // Padlock.
  cairo_arc(cr, 32, 34, 4.5, M_PI, 2 * M_PI);
  Outline(cr, 2.2, Hex(0xd0d4da));
  art::RoundRectPath(cr, 26, 34, 12, 10, 2);
  FillWith(cr, Linear(0, 34, 0, 44, Hex(0xffe070), Hex(0xa06a00)));
  Outline(cr, 1.4);
}

// The open exit; `phase` 0 to 1 moves its light.
void ExitOpen(cairo_t* cr, double phase) {
  ExitArch(cr);
  ExitOpening(cr);
  // Swings between 0 and 1 and returns to its start after a full phase; BuildTiles takes phase
  // 0.25, the brightest point, for the still tile.
  const double pulse = 0.5 + 0.5 * std::sin(phase * 2 * M_PI);
  FillWith(cr, Radial(32, 40, 2, 32, 40, 30, Mix(Hex(0xfffff0), kWhite, pulse),
                      Mix(Hex(0x40c0ff), Hex(0x70e0ff), pulse)));
  Outline(cr, 1.6);
  cairo_save(cr);
  // The outline has consumed the path, so the opening is built again to clip the sparks.
  ExitOpening(cr);
  cairo_clip(cr);
  for (int i = 0; i < 5; ++i) {
    // Five sparks, a fifth of a cycle apart, rise from y = 60 to 14 and fade out before they wrap
    // back to the bottom. At phase 0.5 the last one has 0.5 + 0.8 = 1.3, wrapped to 0.3: y = 46.2
    // and alpha 0.63.
    const double t = std::fmod(phase + i / 5.0, 1.0);
    const double x = 18 + i * 7, y = 60 - t * 46;
    Glow(cr, x, y, 3.5, kWhite, 0.9 * (1 - t));
  }
  cairo_restore(cr);
}

void ExitSwitch(cairo_t* cr, bool armed, double phase) {
  FloorPlate(cr, Hex(0x5a606a), Hex(0x30343c));
  // Unarmed, phase has no effect: the lamp stays dull and neither glow nor ring is drawn.
  const double pulse = armed ? 0.5 + 0.5 * std::sin(phase * 2 * M_PI) : 0;
  const RGB lamp = armed ? Mix(Hex(0x30c040), Hex(0xa0ff90), pulse) : Hex(0x3a5a40);
  if (armed) {
    Glow(cr, 32, 32, 26, Hex(0x60ff70), 0.35 + 0.45 * pulse);
    // A ring spreads from radius 18 towards 27 while its alpha falls from 0.8, so the jump back to
    // phase 0 comes when it is nearly invisible; at phase 7/8 it has 0.1.
    cairo_arc(cr, 32, 32, 18 + 9 * phase, 0, 2 * M_PI);
    Outline(cr, 2, Hex(0x90ff90), 0.8 * (1 - phase));
  }
  cairo_arc(cr, 32, 32, 14, 0, 2 * M_PI);
  FillWith(cr, Radial(28, 28, 1, 32, 32, 14, Mix(lamp, kWhite, 0.5), lamp));
  Outline(cr, 2);
  // A small arch: the exit it opens.
  cairo_move_to(cr, 26, 40);
  cairo_line_to(cr, 26, 30);
  cairo_arc(cr, 32, 30, 6, M_PI, 2 * M_PI);
  cairo_line_to(cr, 38, 40);
  cairo_close_path(cr);
  SetColour(cr, armed ? Hex(0x103010) : Hex(0x1a2a1c));
  cairo_fill(cr);
}

// head is both the half-width and the height of the tip, giving it 45-degree sides. For 40, 17, 12
// the tip lies at y = -20, the barbs at (±17, -3) and the shaft, 6 to either side, ends at y = 20.
void ArrowPath(cairo_t* cr, double len, double head, double shaft) {
  // Pointing up, centred on the origin.
  cairo_move_to(cr, 0, -len / 2);
  cairo_line_to(cr, head, -len / 2 + head);
  cairo_line_to(cr, shaft / 2, -len / 2 + head);
  cairo_line_to(cr, shaft / 2, len / 2);
  cairo_line_to(cr, -shaft / 2, len / 2);
  cairo_line_to(cr, -shaft / 2, -len / 2 + head);
  cairo_line_to(cr, -head, -len / 2 + head);
  cairo_close_path(cr);
}

void ArrowFloor(cairo_t* cr, int dir) {  // 0 up, 1 right, 2 down, 3 left
  FloorPlate(cr, Hex(0x2a3a5a), Hex(0x18203a));
  cairo_save(cr);
  cairo_translate(cr, 32, 32);
  // Positive turns run clockwise with y down, so a quarter turn per step gives the order above.
  // The gradient is set after the turn and rotates too, keeping the tip light.
  cairo_rotate(cr, dir * M_PI / 2);
  ArrowPath(cr, 40, 17, 12);
  FillWith(cr, Linear(0, -20, 0, 20, Hex(0xb0f0ff), Hex(0x2a90e0)));
  Outline(cr, 2);
  cairo_restore(cr);
}

void VerdictSign(cairo_t* cr, const std::string& text, const RGB& colour) {
  art::RoundRectPath(cr, 6, 10, 52, 40, 12);
  FillWith(cr, Linear(0, 10, 0, 50, Mix(colour, kWhite, 0.35), Mix(colour, kBlack, 0.35)));
  Outline(cr, 2.4);
  // The tail is painted over the bubble's lower edge. Its path is left open at the top, so the
  // fill closes it but the stroke draws no line across the join.
  cairo_move_to(cr, 24, 49);
  cairo_line_to(cr, 32, 59);
  cairo_line_to(cr, 40, 49);
  SetColour(cr, Mix(colour, kBlack, 0.35));
  cairo_fill_preserve(cr);
  Outline(cr, 2.4);
  cairo_rectangle(cr, 25, 46, 14, 3);
  SetColour(cr, Mix(colour, kBlack, 0.35));
  cairo_fill(cr);
  // Longer text gets a smaller size: "OH!" is 37.2 wide at 18, plus 7 for the outer stroke, and
  // fits the 52-pixel bubble. At 24 it would take 49.6 + 7 and stick out.
  art::DrawText(cr, text, 32, 30, text.size() > 1 ? 18 : 24, 4, kWhite, kInk);
}

void Pointer(cairo_t* cr) {
  // The tip sits at (1, 1) to leave room for the stroke while staying next to the hot spot in the
  // corner.
  cairo_move_to(cr, 1, 1);
  cairo_line_to(cr, 1, 36);
  cairo_line_to(cr, 10, 28);
  cairo_line_to(cr, 16, 42);
  cairo_line_to(cr, 23, 39);
  cairo_line_to(cr, 17, 25);
  cairo_line_to(cr, 29, 25);
  cairo_close_path(cr);
  SetColour(cr, kWhite);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, Hex(0x202020));
  // Mitred joins keep the tip sharp; Outline would force round ones.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_stroke(cr);
}

void DirectionArrow(cairo_t* cr, int dir) {
  cairo_save(cr);
  cairo_translate(cr, 32, 32);
  cairo_rotate(cr, dir * M_PI / 2);
  ArrowPath(cr, 44, 18, 11);
  SetColour(cr, kWhite);
  cairo_fill_preserve(cr);
  Outline(cr, 2, Hex(0x303030));
  cairo_restore(cr);
}

void NoDirection(cairo_t* cr) {
  cairo_arc(cr, 32, 32, 15, 0, 2 * M_PI);
  // A wide dark ring under a narrower white one leaves a 1.25-pixel border on both sides. The arc
  // is repeated because Outline consumes it.
  Outline(cr, 7.5, Hex(0x303030));
  cairo_arc(cr, 32, 32, 15, 0, 2 * M_PI);
  Outline(cr, 5, kWhite);
  cairo_arc(cr, 32, 32, 6, 0, 2 * M_PI);
  SetColour(cr, kWhite);
  cairo_fill_preserve(cr);
  Outline(cr, 1.5, Hex(0x303030));
}

void OutsideCell(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, 64, 64);
  SetColour(cr, Hex(0x24242a));
  cairo_fill(cr);
  for (int i = -4; i < 4; ++i) {
    // Lines at 45 degrees, 16 pixels apart; those with negative starts fill the upper left half of
    // the cell.
    cairo_move_to(cr, i * 16, 64);
    cairo_line_to(cr, i * 16 + 64, 0);
  }
  Outline(cr, 4, Hex(0x3a3a44));
  // Half-pixel coordinates put the 1-pixel line exactly on the outermost pixels, so it is not
  // blurred over two.
  cairo_rectangle(cr, 0.5, 0.5, 63, 63);
  Outline(cr, 1, Hex(0x18181c));
}

void Star(cairo_t* cr, int kind) {
  static const RGB colours[5] = {Hex(0xc8f8ff), Hex(0xffd840), Hex(0x70b8ff), Hex(0xffa030),
                                 Hex(0xff6080)};
  // kind indexes the table without a check and must be 0 to 4, in the order of frames 174 to 178.
  const RGB c = colours[kind];
  Glow(cr, 32, 32, 30, c, 0.8);
  if (kind == 4) {
    art::HeartPath(cr, 32, 32, 17);
  } else if (kind == 0) {
    art::StarPath(cr, 32, 32, 4, 26, 6, 0);
  } else {
    art::StarPath(cr, 32, 32, kind == 3 ? 6 : 5, 24, 10, 0);
  }
  FillWith(cr, Radial(32, 32, 1, 32, 32, 24, kWhite, c));
  Outline(cr, 1.8, Mix(c, kBlack, 0.6));
}

void MonsterMark(cairo_t* cr) {
  // The centre is low at 38 to leave room for the horns: at radius 22 the face spans from about y
  // = 8 to 58.
  MonsterFace(cr, 32, 38, 22);
}

// Adds three half-transparent bubbles and no body; BuildTiles runs DrawGloopBlob on the same cell
// first.
void Gloop(cairo_t* cr) {
  for (auto& b : {std::array<double, 3>{24, 24, 5}, {40, 34, 4}, {28, 42, 3}}) {
    cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
    SetColour(cr, Hex(0xc8ffb0), 0.5);
    cairo_fill(cr);
  }
}

}  // namespace

RGB KeyColour(int colour) {
  static const RGB colours[4] = {Hex(0xe83030), Hex(0x3a7af0), Hex(0x30c040), Hex(0xf0c820)};
  // The mask wraps other numbers into the table: 5 gives 1 and -1 gives 3.
  return colours[colour & 3];
}

// Fills the tile sheet in two ways: cairo callbacks run through Sheet::Draw, and functions that
// get the surface and the corner of a cell. The sheet must have cells of 64 × 64 and reach frame
// 179, which at 16 columns takes 12 rows. Frames not drawn here, such as 0 and 162, stay
// transparent.
void BuildTiles(art::Sheet& sheet) {
  cairo_surface_t* s = sheet.Surface();
  auto draw = [&](int f, const std::function<void(cairo_t*)>& fn) { sheet.Draw(f, fn); };
  draw(1, [](cairo_t* cr) { DrawGem(cr, 5, 32, 32, 24); });
  // Writes to memory with no clip, so the corner must belong to a cell inside the sheet.
  Boulder(s, sheet.CellX(2), sheet.CellY(2));
  DrawEarthCell(s, sheet.CellX(3), sheet.CellY(3));
  for (int c = 0; c < 4; ++c) {
    draw(4 + c, [c](cairo_t* cr) { Safe(cr, c); });
    draw(8 + c, [c](cairo_t* cr) { Key(cr, c); });
  }
  draw(12, DoorShut);
  draw(13, DoorOpen);
  draw(14, DoorSwitch);
  draw(15, [](cairo_t* cr) { Transporter(cr, 0); });
  draw(16, Pad);
  draw(17, HiddenBlockade);
  draw(18, Blockade);
  for (int g = 0; g < 5; ++g) draw(19 + g, [g](cairo_t* cr) { Gate(cr, g); });
  draw(24, ExitShut);
  draw(25, [](cairo_t* cr) { ExitOpen(cr, 0.25); });
  draw(26, [](cairo_t* cr) { ExitSwitch(cr, false, 0); });
  draw(27, Clock);
  draw(28, [](cairo_t* cr) { Heart(cr, 1); });
  draw(29, MapScroll);
  draw(30, Cage);
  draw(31, [](cairo_t* cr) { Egg(cr, false); });
  draw(32, [](cairo_t* cr) { Egg(cr, true); });
  for (int d = 0; d < 4; ++d) draw(33 + d, [d](cairo_t* cr) { ArrowFloor(cr, d); });
  draw(37, Skull);
  DrawGloopBlob(s, sheet.CellX(38), sheet.CellY(38));
  draw(38, Gloop);
  const char* letters = "BONUS";
  for (int l = 0; l < 5; ++l) draw(39 + l, [&, l](cairo_t* cr) { LetterToken(cr, letters[l]); });
  draw(44, Pulsator);
  draw(45, Hero);

  // Walls: first frame of each family style and its piece count.
  struct Run {
    int frame, family, style, pieces;
  };
  // The runs follow each other without gaps from frame 46 to 161, so a changed piece count moves
  // the frames after it.
  const Run runs[] = {{46, 0, 0, 16}, {62, 3, 0, 16},  {78, 0, 1, 16},  {94, 0, 2, 16},
                      {110, 1, 0, 10}, {120, 1, 1, 10}, {130, 2, 0, 16}, {146, 2, 1, 16}};
  for (const Run& r : runs)
    for (int i = 0; i < r.pieces; ++i) {
      // The ten-piece runs use pieces 0 to 4 and 9 to 13: offset 4 is piece 4, offset 5 is piece 9
      // and offset 9 is piece 13.
      const int piece = (r.pieces == 10 && i >= 5) ? i + 4 : i;
      const int f = r.frame + i;
      DrawWall(s, sheet.CellX(f), sheet.CellY(f), r.family, r.style, piece);
    }

  draw(163, [](cairo_t* cr) { VerdictSign(cr, "!", Hex(0x30b040)); });
  draw(164, [](cairo_t* cr) { VerdictSign(cr, "?", Hex(0xe09a10)); });
  draw(165, [](cairo_t* cr) { VerdictSign(cr, "OH!", Hex(0xd82020)); });
  draw(166, Pointer);
  for (int d = 0; d < 4; ++d) draw(167 + d, [d](cairo_t* cr) { DirectionArrow(cr, d); });
  draw(171, NoDirection);
  draw(172, OutsideCell);
  draw(173, BoulderShading);
  for (int k = 0; k < 5; ++k) draw(174 + k, [k](cairo_t* cr) { Star(cr, k); });
  draw(179, MonsterMark);
}

// Draws six animations of eight frames, one per row on a sheet 8 columns wide, which needs 48
// cells. phase goes from 0 to 7/8 and never reaches 1, so stepping from the last frame back to the
// first is one ordinary step of the cycle. Sheet::Draw runs the callback before it returns, so
// capturing loop variables by reference holds.
void BuildAnimTiles(art::Sheet& sheet) {
  for (int k = 0; k < 8; ++k) {
    const double phase = k / 8.0;
    // Gloop surface: bubbles swell and burst, laid over the gloop quarters.
    sheet.Draw(k, [&](cairo_t* cr) {
      // x, y and a head start in the cycle, so the bubbles do not burst together.
      const double spots[3][3] = {{24, 26, 0.0}, {40, 36, 0.4}, {30, 42, 0.7}};
      for (auto& b : spots) {
        const double t = std::fmod(phase + b[2], 1.0);
        if (t < 0.75) {
          // For three quarters of its cycle a bubble grows from 1.5 towards 6.75. At k = 4 the
          // third has 0.5 + 0.7, wrapped to 0.2, and radius 2.9.
          const double r = 1.5 + t * 7;
          cairo_arc(cr, b[0], b[1], r, 0, 2 * M_PI);
          SetColour(cr, Hex(0x8ae870), 0.55);
          cairo_fill_preserve(cr);
          Outline(cr, 1.2, Hex(0x2a7a20), 0.8);
          cairo_arc(cr, b[0] - r * 0.35, b[1] - r * 0.35, r * 0.3, 0, 2 * M_PI);
          SetColour(cr, kWhite, 0.7);
          cairo_fill(cr);
        } else {
          // The last quarter is the burst: u runs from 0 towards 1 while a ring widens from 7 to
          // 12 and fades.
          const double u = (t - 0.75) / 0.25;
          cairo_arc(cr, b[0], b[1], 7 + u * 5, 0, 2 * M_PI);
          Outline(cr, 1.4, Hex(0xc8ffb0), 0.7 * (1 - u));
        }
      }
    });
    // Bomb-cell marker: a turning, pulsing target.
    sheet.Draw(8 + k, [&](cairo_t* cr) {
      const double r = 21 + 3 * std::sin(phase * 2 * M_PI);
      cairo_translate(cr, 32, 32);
      // A quarter turn per cycle is enough, because four marks at right angles look the same after
      // it.
      cairo_rotate(cr, phase * M_PI / 2);
      cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
      Outline(cr, 5, kInk, 0.7);
      cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
      Outline(cr, 2.6, Hex(0xff3020), 0.9);
      for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 2);
        // Marks cross the ring from 6 outside to 7 inside; at the widest they reach radius 30,
        // within the 32 of the cell.
        cairo_move_to(cr, 0, -r - 6);
        cairo_line_to(cr, 0, -r + 7);
        Outline(cr, 5, kInk, 0.7);
        cairo_move_to(cr, 0, -r - 6);
        cairo_line_to(cr, 0, -r + 7);
        Outline(cr, 2.6, Hex(0xff6040), 0.95);
        cairo_restore(cr);
      }
      cairo_arc(cr, 0, 0, 3, 0, 2 * M_PI);
      SetColour(cr, Hex(0xff3020), 0.9);
      cairo_fill(cr);
    });
    sheet.Draw(16 + k, [&](cairo_t* cr) { Transporter(cr, phase); });
    sheet.Draw(24 + k, [&](cairo_t* cr) { ExitOpen(cr, phase); });
    sheet.Draw(32 + k, [&](cairo_t* cr) { ExitSwitch(cr, true, phase); });
    sheet.Draw(40 + k, [&](cairo_t* cr) {
      // Cutting off the negative half of the sine gives one beat and then a rest: frames 1 to 3
      // swell, with the peak of 1.02 at frame 2, and frames 4 to 7 stay at 0.92.
      const double beat = std::max(0.0, std::sin(phase * 2 * M_PI));
      Heart(cr, 0.92 + 0.1 * beat);
    });
  }
}

}  // namespace tileart
