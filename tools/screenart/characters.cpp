// The hero Dobb (a little miner in a yellow helmet) and the creature sheet:
// the cave monster with its eye, and the pulsator. Frame numbers here are
// the ones data/gfx/animData.ini names.
#include <cmath>

#include "screenart.h"

namespace screenart {
namespace {

// Hero frames.
constexpr int kStand = 0;      // 0 normal, 1 blink, 2 look left, 3 look right
// The eight-frame blocks lie back to back, 4 to 11, 12 to 19 and so on up to the dying frames 52
// to 59. Each start must stay at least 8 above the one before it, or the later frame is painted
// over the earlier one in the same cell.
constexpr int kWalkLeft = 4;   // 8 frames each from here on
constexpr int kWalkRight = 12;
constexpr int kWalkUp = 20;
constexpr int kWalkDown = 28;
constexpr int kPushLeft = 36;
constexpr int kPushRight = 44;
constexpr int kDying = 52;
constexpr int kCollision = 60;
// Frames 61 to 63 are never drawn and stay transparent. The count of 64 fills eight whole rows of
// eight cells.
constexpr int kDobbFrames = 64;

// Creature frames.
constexpr int kMonsterShape = 0;
constexpr int kMonsterBody = 1;  // 8 frames
constexpr int kEye = 9;          // 9 and 10: the eye
constexpr int kPulsator = 11;    // 8 frames
// Frames 0 to 18 are drawn; the rest of the third row stays transparent.
constexpr int kNastyFrames = 24;
// Offsets from the cell centre (32, 32): the monster's eye holes sit at x 21 and 43, y 23. Code
// that places the separate eye pictures has to use the same offsets.
constexpr double kEyeX = 11, kEyeY = 9;

// Palette.
constexpr uint32_t kHelmet = 0xF4C02A, kHelmetDark = 0xB8801A;
constexpr uint32_t kSkin = 0xF6C9A0, kSkinDark = 0xD99A72;
constexpr uint32_t kOveralls = 0x3468C8, kOverallsDark = 0x1F3F86;
constexpr uint32_t kShirt = 0xD2432F, kShirtDark = 0x8E2A1E;
constexpr uint32_t kBoot = 0x5A3A22, kBootDark = 0x2E1C10;
constexpr uint32_t kInk = 0x1A1410;

// Fills and then outlines the current path, and uses it up, so the next shape starts from an empty
// path. The line is centred on the edge, so half its width covers the fill.
void FillStroke(cairo_t* cr, uint32_t fill, uint32_t line, double width = 1.4) {
  Rgb(cr, fill);
  cairo_fill_preserve(cr);
  Rgb(cr, line);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Lies on the ground line at y 59 and ignores the bobbing of the body. It has to be drawn first so
// that the boots stand on top of it.
void FootShadow(cairo_t* cr, double w) {
  Ellipse(cr, 32, 59, w, 3.2);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
  cairo_fill(cr);
}

// With dir 1 the ellipse moves 2 to the right and its half width grows from 6.5 to 8, so it
// reaches 10 ahead of x but only 6 behind it. That makes a toe and a heel.
void Boot(cairo_t* cr, double x, double y, double dir) {
  // dir: 0 facing the viewer, +1 / -1 toe pointing right / left.
  Ellipse(cr, x + dir * 2, y, 6.5 + std::fabs(dir) * 1.5, 4);
  FillStroke(cr, kBoot, kBootDark);
}

// Strokes one line twice, 9 wide in the dark colour and then 6.5 wide in the light one, which
// leaves a dark rim of 1.25 on either side. The first stroke must preserve the path for the
// second.
void Leg(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Rgb(cr, kOverallsDark);
  cairo_set_line_width(cr, 9);
  cairo_stroke_preserve(cr);
  Rgb(cr, kOveralls);
  cairo_set_line_width(cr, 6.5);
  cairo_stroke(cr);
}

// Same two-stroke rim as Leg, with the hand as a circle on the end point. The last stroke has
// emptied the path, so no line joins the sleeve to the hand's arc.
void Arm(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Rgb(cr, kShirtDark);
  cairo_set_line_width(cr, 7.5);
  cairo_stroke_preserve(cr);
  Rgb(cr, kShirt);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_arc(cr, x1, y1, 3.6, 0, 2 * M_PI);
  FillStroke(cr, kSkin, kSkinDark, 1.1);
}

void Torso(cairo_t* cr, double cx, double top, double w, double h) {
  // Red shirt under blue overalls with a bib and two buttons.
  RoundRect(cr, cx - w / 2, top, w, h, 7);
  FillStroke(cr, kShirt, kShirtDark);
  // The overalls begin about a third of the way down and leave the shirt showing above. They are
  // inset by 1 on each side, so the shirt's outline stays visible around them.
  RoundRect(cr, cx - w / 2 + 1, top + h * 0.32, w - 2, h * 0.68, 6);
  // The gradient runs over the whole torso rather than the overalls alone, so their top edge
  // already starts partly shaded.
  VGradient(cr, top, top + h, kOveralls, kOverallsDark);
  cairo_fill_preserve(cr);
  Rgb(cr, kOverallsDark);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  RoundRect(cr, cx - w * 0.27, top + h * 0.16, w * 0.54, h * 0.4, 2.5);
  Rgb(cr, kOveralls);
  cairo_fill(cr);
  for (int s = -1; s <= 1; s += 2) {
    cairo_arc(cr, cx + s * w * 0.2, top + h * 0.25, 1.6, 0, 2 * M_PI);
    Rgb(cr, 0xF0D060);
    cairo_fill(cr);
  }
}

// The highlight is centred up and to the left of the head's centre, which makes the disc look
// round. Where the head reaches past the gradient's radius of 16, the dark skin colour simply
// continues.
void HeadBase(cairo_t* cr, double cx, double cy) {
  cairo_arc(cr, cx, cy, 12.5, 0, 2 * M_PI);
  RGradient(cr, cx - 4, cy - 4, 16, kSkin, kSkinDark);
  cairo_fill_preserve(cr);
  Rgb(cr, 0xA8704C);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
}

// Helmet seen from the front (side 0), the side (+1 right, -1 left) or the
// back (side 2). The lamp glows on the front.
void Helmet(cairo_t* cr, double cx, double cy, int side) {
  cairo_save(cr);
  cairo_new_path(cr);
  // With y pointing down, the angles from pi to two pi pass over the top, so this is the upper
  // half circle. Closing the path adds the flat lower edge.
  cairo_arc(cr, cx, cy - 1, 14, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  VGradient(cr, cy - 15, cy, 0xFFE070, kHelmet);
  cairo_fill_preserve(cr);
  Rgb(cr, kHelmetDark);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Ridge and brim.
  cairo_move_to(cr, cx + (side == 1 || side == -1 ? side * -3 : 0), cy - 15);
  cairo_curve_to(cr, cx, cy - 12, cx, cy - 6, cx + (side == 1 || side == -1 ? side * 4 : 0), cy - 1);
  Rgb(cr, kHelmetDark, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The brim reaches 16 to both sides; in a side view it reaches 20 on the side he faces, as a
  // peak.
  double bx0 = cx - 16, bx1 = cx + 16;
  if (side == 1) bx1 = cx + 20;
  if (side == -1) bx0 = cx - 20;
  RoundRect(cr, bx0, cy - 3, bx1 - bx0, 4.5, 2.2);
  FillStroke(cr, kHelmet, kHelmetDark, 1.2);
  // A shine on the dome.
  Ellipse(cr, cx - 5, cy - 10, 4, 2.2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
  if (side != 2) {
    double lx = cx + (side == 0 ? 0 : side * 9), ly = cy - 8;
    cairo_arc(cr, lx, ly, 7, 0, 2 * M_PI);
    // The glow fades to fully transparent at its rim, so it blends into the dome without an edge.
    // The solid bulb goes on top of it.
    RGradient(cr, lx, ly, 7, 0xFFFFD0, 0xFFF080, 0.7, 0.0);
    cairo_fill(cr);
    cairo_arc(cr, lx, ly, 3.4, 0, 2 * M_PI);
    FillStroke(cr, 0xFFFBE0, 0x9A9080, 1.1);
  }
  cairo_restore(cr);
}

// Eyes: look is the pupils' shift (-1 .. 1), open 0 draws closed lids.
void Eye(cairo_t* cr, double x, double y, double look, double open, double lookY = 0) {
  // Besides drawing the lid, this early return keeps a zero height away from Ellipse. Scaling by
  // zero would put the cairo context into an error state, and it would then ignore all further
  // drawing.
  if (open <= 0.1) {
    cairo_move_to(cr, x - 3, y);
    cairo_curve_to(cr, x - 1, y + 2, x + 1, y + 2, x + 3, y);
    Rgb(cr, kInk);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    return;
  }
  Ellipse(cr, x, y, 3.4, 4.2 * open);
  FillStroke(cr, 0xFFFFFF, kInk, 1.0);
  Ellipse(cr, x + look * 1.4, y + 0.6 + lookY, 1.9, 2.4 * open);
  Rgb(cr, kInk);
  cairo_fill(cr);
  cairo_arc(cr, x + look * 1.4 - 0.7, y - 0.6 + lookY, 0.7, 0, 2 * M_PI);
  Rgb(cr, 0xFFFFFF);
  cairo_fill(cr);
}

// Since y grows downward, a positive curve pulls the middle down into a smile and a negative one
// lifts it into a frown.
void Smile(cairo_t* cr, double cx, double cy, double width, double curve) {
  cairo_move_to(cr, cx - width, cy);
  cairo_curve_to(cr, cx - width / 2, cy + curve, cx + width / 2, cy + curve, cx + width, cy);
  Rgb(cr, 0x7A3020);
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The views read different parts of this: DrawFront uses all of it, DrawBack only the phase, and
// DrawSide the phase plus, when not pushing, open. The defaults give a hero standing still,
// looking ahead with open eyes.
struct Pose {
  double phase = 0;    // walk cycle, 0..1
  bool walking = false;
  double look = 0, lookY = 0, open = 1;
  double ghost = 0;    // dying: 0 alive .. 1 a ghost
};

// Front view (standing, walking down, dying).
void DrawFront(cairo_t* cr, const Pose& p) {
  // One sine drives the whole walk. At phase 0.25 it is 1: the body is up 1.5 and the first foot
  // is lifted 3.5 while the other stays down. At 0.75 the feet swap roles, and at 0 and 0.5 both
  // are on the ground. The body therefore bobs twice per cycle.
  double s = std::sin(p.phase * 2 * M_PI);
  double bob = p.walking ? std::fabs(s) * 1.5 : 0;
  double lift0 = p.walking ? std::max(0.0, s) * 3.5 : 0;
  double lift1 = p.walking ? std::max(0.0, -s) * 3.5 : 0;
  FootShadow(cr, 15);
  Leg(cr, 26, 46 - bob, 26, 54 - lift0);
  Leg(cr, 38, 46 - bob, 38, 54 - lift1);
  Boot(cr, 25.5, 56 - lift0, 0);
  Boot(cr, 38.5, 56 - lift1, 0);
  double swing = p.walking ? s * 2.5 : 0;
  Arm(cr, 20, 35 - bob, 15.5, 44 - bob - swing);
  Arm(cr, 44, 35 - bob, 48.5, 44 - bob + swing);
  // Painted after the limbs so that it hides their upper ends. The head and helmet follow for the
  // same reason.
  Torso(cr, 32, 31 - bob, 26, 19);
  double hy = 21 - bob;
  HeadBase(cr, 32, hy);
  Eye(cr, 27.5, hy + 2, p.look, p.open, p.lookY);
  Eye(cr, 36.5, hy + 2, p.look, p.open, p.lookY);
  Ellipse(cr, 32 + p.look * 0.8, hy + 5, 2.2, 1.7);
  Rgb(cr, kSkinDark);
  cairo_fill(cr);
  // The mouth turns down once more than half of the dying sequence has passed, which is from its
  // fifth frame on.
  Smile(cr, 32 + p.look * 0.6, hy + 7.5, 3.5, p.ghost > 0.5 ? -1.5 : 2.2);
  // Rosy cheeks.
  for (int side = -1; side <= 1; side += 2) {
    Ellipse(cr, 32 + side * 8, hy + 5.5, 2.2, 1.4);
    cairo_set_source_rgba(cr, 0.95, 0.45, 0.4, 0.45);
    cairo_fill(cr);
  }
  // Last, because the brim comes down to hy + 0.5 and has to cover the upper part of the eyes,
  // which start at hy - 2.2.
  Helmet(cr, 32, hy - 1, 0);
}

// Back view (walking up).
void DrawBack(cairo_t* cr, const Pose& p) {
  // The same stepping as in DrawFront, but without a test of p.walking: this view has no standing
  // form.
  double s = std::sin(p.phase * 2 * M_PI);
  double bob = std::fabs(s) * 1.5;
  double lift0 = std::max(0.0, s) * 3.5, lift1 = std::max(0.0, -s) * 3.5;
  FootShadow(cr, 15);
  Leg(cr, 26, 46 - bob, 26, 54 - lift0);
  Leg(cr, 38, 46 - bob, 38, 54 - lift1);
  Boot(cr, 25.5, 56 - lift0, 0);
  Boot(cr, 38.5, 56 - lift1, 0);
  double reach = s * 3;
  Arm(cr, 20, 35 - bob, 16, 40 - bob - 4 + reach);
  Arm(cr, 44, 35 - bob, 48, 40 - bob - 4 - reach);
  RoundRect(cr, 19, 31 - bob, 26, 19, 7);
  VGradient(cr, 31 - bob, 50 - bob, kOveralls, kOverallsDark);
  cairo_fill_preserve(cr);
  Rgb(cr, kOverallsDark);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // Braces crossing on the back.
  cairo_move_to(cr, 22, 32 - bob);
  cairo_line_to(cr, 40, 44 - bob);
  cairo_move_to(cr, 42, 32 - bob);
  cairo_line_to(cr, 24, 44 - bob);
  Rgb(cr, kOverallsDark);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // A pocket.
  RoundRect(cr, 27, 43 - bob, 10, 5, 1.5);
  Rgb(cr, kOverallsDark);
  cairo_fill(cr);
  double hy = 21 - bob;
  // Ears, then the back of his head: hair under the helmet.
  for (int side = -1; side <= 1; side += 2) {
    Ellipse(cr, 32 + side * 12, hy + 2, 2.6, 3.4);
    FillStroke(cr, kSkin, kSkinDark, 1.0);
  }
  cairo_arc(cr, 32, hy, 12.5, 0, 2 * M_PI);
  RGradient(cr, 28, hy - 3, 16, 0x8A5030, 0x4E2A14);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x3A1E0C);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  for (int k = -2; k <= 2; ++k) {
    cairo_move_to(cr, 32 + k * 4, hy + 4);
    cairo_line_to(cr, 32 + k * 4.4, hy + 10.5);
  }
  Rgb(cr, 0x3A1E0C, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Helmet(cr, 32, hy - 1, 2);
}

// Side view facing right (walking, pushing); the left views are mirrored.
void DrawSide(cairo_t* cr, const Pose& p, bool pushing) {
  // The sine places the feet and the cosine lifts them. A foot moves forward exactly while its
  // cosine term is positive, so it is raised on the way forward and stays on the ground on the way
  // back.
  double s = std::sin(p.phase * 2 * M_PI);
  double bob = std::fabs(s) * 1.5;
  double lean = pushing ? 6 : 0;  // how far the upper body leans forward
  FootShadow(cr, 14);
  double stride = pushing ? 7 : 6;
  // Back leg first.
  double hipX = 31, hipY = 46 - bob;
  double f0 = s * stride, f1 = -s * stride;
  // When pushing, the feet no longer pass each other: the front one moves between 0 and 6 ahead of
  // the hip, the back one between 8 and 14 behind it.
  if (pushing) {  // front foot planted under him, back leg driving
    f0 = 3 + s * 3;
    f1 = -11 - s * 3;
  }
  double up0 = std::max(0.0, std::cos(p.phase * 2 * M_PI)) * 2.5;
  double up1 = std::max(0.0, -std::cos(p.phase * 2 * M_PI)) * 2.5;
  Leg(cr, hipX, hipY, hipX + f1, 54 - up1);
  Boot(cr, hipX + f1, 56 - up1, 1);
  double shoulderX = 31 + lean, shoulderY = 35 - bob + (pushing ? 2 : 0);
  if (!pushing) Arm(cr, shoulderX, shoulderY, shoulderX - s * 6, shoulderY + 8);
  // Body.
  cairo_save(cr);
  // The origin moves to the waist so that the rotation tilts the body about the hips. At 0.32
  // radians the top of the 19 high torso moves about 6 to the right, which matches lean; change
  // the two together or the arm and head come loose from the body.
  cairo_translate(cr, 32, 50 - bob);
  cairo_rotate(cr, pushing ? 0.32 : 0.0);
  Torso(cr, 0, -19, 20, 19);
  cairo_restore(cr);
  // The near leg comes after the body, the far leg and far arm before it. This order alone gives
  // the depth.
  Leg(cr, hipX, hipY, hipX + f0, 54 - up0);
  Boot(cr, hipX + f0, 56 - up0, 1);
  // Head.
  double hx = 33 + lean * 1.3, hy = 21 - bob + (pushing ? 3 : 0);
  HeadBase(cr, hx, hy);
  Eye(cr, hx + 6, hy + 3, 0.8, pushing ? 0.55 : p.open);
  Ellipse(cr, hx + 12, hy + 5.5, 2.6, 2);
  FillStroke(cr, kSkin, kSkinDark, 1.0);
  if (pushing) {
    cairo_move_to(cr, hx + 4, hy + 9);
    cairo_line_to(cr, hx + 10, hy + 9);
    Rgb(cr, 0x7A3020);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // A bead of sweat.
    Ellipse(cr, hx - 6, hy - 2 + std::fmod(p.phase * 8, 4), 1.4, 2);
    Rgb(cr, 0x9AD8FF, 0.9);
    cairo_fill(cr);
  } else {
    Smile(cr, hx + 7, hy + 9, 2.8, 2);
  }
  Ellipse(cr, hx - 3, hy + 3, 2.6, 3.2);  // ear
  FillStroke(cr, kSkin, kSkinDark, 1.0);
  Helmet(cr, hx, hy - 1, 1);
  // Front arm: reaching out while pushing, swinging while walking.
  if (pushing)
    Arm(cr, shoulderX + 1, shoulderY, 55, shoulderY + 2 + s * 1.2);
  else
    Arm(cr, shoulderX + 1, shoulderY, shoulderX + 1 + s * 6, shoulderY + 8);
}

// Draws the hero into a group, then washes him out into a ghost.
void DrawDying(cairo_t* cr, double t) {
  Pose p;
  p.ghost = t;
  // The lids sink through the first four frames, from 1 to about 0.57, and are shut from the
  // fifth, where t is about 0.57.
  p.open = t > 0.45 ? 0 : 1 - t;
  // The hero is drawn into a layer of his own so that he can fade as one picture. Fading each
  // shape separately would let the parts underneath show through.
  cairo_push_group(cr);
  DrawFront(cr, p);
  cairo_pattern_t* hero = cairo_pop_group(cr);
  cairo_push_group(cr);
  cairo_set_source(cr, hero);
  cairo_paint(cr);
  // ATOP tints only where the layer already has paint, so the wash keeps to the hero's outline. It
  // needs the second group for that; popping the group also brings back the normal operator.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_set_source_rgba(cr, 0.82, 0.92, 1.0, 0.75 * t);
  cairo_paint(cr);
  cairo_pattern_t* washed = cairo_pop_group(cr);
  cairo_set_source(cr, washed);
  cairo_paint_with_alpha(cr, 1 - 0.25 * t);
  // Popping a group hands its pattern over to the caller, so both must be released here.
  cairo_pattern_destroy(washed);
  cairo_pattern_destroy(hero);
  // Little wings and a halo grow in.
  if (t > 0.2) {
    // The growth runs from t 0.2 to 0.8 and is then held at 1. With the test above, w is greater
    // than 0 here, which the scaling needs. For the third frame, t is 2/7 and w about 0.14.
    double w = std::min(1.0, (t - 0.2) / 0.6);
    for (int side = -1; side <= 1; side += 2) {
      cairo_save(cr);
      cairo_translate(cr, 32 + side * 13, 36);
      // The negative horizontal scale mirrors the left wing, so one outline serves both. The
      // stroke is made under this scale too, so the wing's line thickens as it grows.
      cairo_scale(cr, side * w, w);
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, 6, -12, 16, -10, 17, -4);
      cairo_curve_to(cr, 13, -3, 14, 2, 10, 2);
      cairo_curve_to(cr, 10, 6, 4, 6, 0, 4);
      cairo_close_path(cr);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
      cairo_fill_preserve(cr);
      cairo_set_source_rgba(cr, 0.6, 0.7, 0.85, 0.9);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
    Ellipse(cr, 32, 4.5, 9 * w, 2.6 * w);
    cairo_set_source_rgba(cr, 1, 0.92, 0.4, w);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// Draws all hero frames into one sheet and writes it. The name is appended directly, so gfxDir
// must end in a slash.
bool MakeDobb(const std::string& gfxDir) {
  Sheet sheet(64, 64, kDobbFrames, 8);
  // Pairs each Begin with its End, so the clip, mirroring and other settings of one frame cannot
  // reach the next.
  auto frame = [&](int n, auto&& draw) {
    cairo_t* cr = sheet.Begin(n);
    draw(cr);
    sheet.End();
  };
  // One row per standing frame: the first number shifts the pupils and the last opens the eyes.
  // The second row has 0 there, which is the blink.
  const double looks[4][3] = {{0, 0, 1}, {0, 0, 0}, {-1, 0, 1}, {1, 0, 1}};
  for (int i = 0; i < 4; ++i)
    frame(kStand + i, [&](cairo_t* cr) {
      Pose p;
      p.look = looks[i][0];
      p.open = looks[i][2];
      DrawFront(cr, p);
    });
  for (int i = 0; i < 8; ++i) {
    Pose p;
    p.walking = true;
    // Steps of an eighth stop at 0.875. Phase 1 would repeat phase 0 and make the loop stall for a
    // frame.
    p.phase = i / 8.0;
    frame(kWalkRight + i, [&](cairo_t* cr) { DrawSide(cr, p, false); });
    frame(kPushRight + i, [&](cairo_t* cr) { DrawSide(cr, p, true); });
    frame(kWalkLeft + i, [&](cairo_t* cr) {
      // Together these two calls map x to 64 - x, so the picture is mirrored within its own cell.
      // With the scale alone it would land left of the cell and be clipped away.
      cairo_translate(cr, 64, 0);
      cairo_scale(cr, -1, 1);
      DrawSide(cr, p, false);
    });
    frame(kPushLeft + i, [&](cairo_t* cr) {
      cairo_translate(cr, 64, 0);
      cairo_scale(cr, -1, 1);
      DrawSide(cr, p, true);
    });
    frame(kWalkUp + i, [&](cairo_t* cr) { DrawBack(cr, p); });
    frame(kWalkDown + i, [&](cairo_t* cr) {
      Pose q = p;
      // Shifts the pupils down by 1, so he looks where he walks.
      q.lookY = 1;
      DrawFront(cr, q);
    });
    // Divided by 7, not 8: this sequence does not loop, and its last frame has to reach t = 1.
    frame(kDying + i, [&](cairo_t* cr) { DrawDying(cr, i / 7.0); });
  }
  // The shape monsters and pulsators test against: his body, solid.
  frame(kCollision, [&](cairo_t* cr) {
    Ellipse(cr, 32, 36, 16, 22);
    Rgb(cr, 0xC0C0C0);
    cairo_fill(cr);
  });
  return sheet.Write(gfxDir + "dobb.png");
}

// The monster: a purple, horned blob with fangs, feet that shuffle and two
// eye holes through which the separately drawn eyes look.
void DrawMonster(cairo_t* cr, double phase, bool solid) {
  // Sine and cosine are a quarter cycle apart, so the brow and the body's squash do not move in
  // step with the feet, horns and jaw.
  double s = std::sin(phase * 2 * M_PI), c = std::cos(phase * 2 * M_PI);
  cairo_save(cr);
  Ellipse(cr, 32, 59, 22, 3.5);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  // Feet.
  for (int side = -1; side <= 1; side += 2) {
    double lift = std::max(0.0, side * s) * 3;
    Ellipse(cr, 32 + side * 13, 56 - lift, 7, 4);
    FillStroke(cr, 0x5A1F74, 0x2A0A38, 1.3);
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, 32 + side * 13 + k * 3.5, 58.5 - lift);
      cairo_line_to(cr, 32 + side * 13 + k * 3.5 + side, 61 - lift);
      Rgb(cr, 0xF0E8D0);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
    }
  }
  // Horns.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 32 + side * 12, 14);
    cairo_curve_to(cr, 32 + side * 18, 8, 32 + side * 22, 5 + s, 32 + side * 25, 1.5 + s);
    cairo_curve_to(cr, 32 + side * 21, 9, 32 + side * 20, 13, 32 + side * 19, 18);
    cairo_close_path(cr);
    VGradient(cr, 2, 18, 0xFFF4D8, 0xC8A878);
    cairo_fill_preserve(cr);
    Rgb(cr, 0x6A5030);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  }
  // Body outline: a wobbling blob.
  cairo_new_path(cr);
  for (int i = 0; i <= 48; ++i) {
    double a = i / 48.0 * 2 * M_PI;
    // A base radius of 25 with three bulges that travel round once the phase moves, plus a slow
    // squash. Both terms repeat after a full cycle, so the loop closes. The radius stays within
    // 27.2, which keeps the body inside the cell.
    double r = 25 + 1.4 * std::sin(3 * a + phase * 2 * M_PI) + 0.8 * c * std::cos(2 * a);
    double x = 32 + r * std::cos(a) * 1.02, y = 33 + r * std::sin(a) * 0.92;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  RGradient(cr, 26, 22, 34, 0xB060D8, 0x4A1466);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x240832);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  // Spots on the back.
  const double spots[][3] = {{14, 36, 2.6}, {50, 38, 2.2}, {17, 45, 1.8}, {47, 27, 1.6}, {24, 12, 1.7}};
  for (auto& sp : spots) {
    cairo_arc(cr, sp[0], sp[1], sp[2], 0, 2 * M_PI);
    Rgb(cr, 0xE07A30, 0.85);
    cairo_fill(cr);
  }
  // Brow ridge over the eye holes.
  cairo_move_to(cr, 12, 14 + c * 0.8);
  cairo_curve_to(cr, 20, 10, 26, 15, 32, 17);
  cairo_curve_to(cr, 38, 15, 44, 10, 52, 14 + c * 0.8);
  Rgb(cr, 0x2A0A3A);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Mouth with fangs, chewing.
  double open = 5 + 2.5 * (0.5 + 0.5 * s);
  cairo_move_to(cr, 17, 38);
  cairo_curve_to(cr, 24, 38 + open * 0.4, 40, 38 + open * 0.4, 47, 38);
  cairo_curve_to(cr, 42, 38 + open * 1.6, 22, 38 + open * 1.6, 17, 38);
  cairo_close_path(cr);
  FillStroke(cr, 0x3A0610, 0x1A0008, 1.4);
  for (int k = 0; k < 4; ++k) {
    double x = 21 + k * 7.3;
    // The outer two teeth are the long fangs.
    double len = (k == 0 || k == 3) ? 6 : 4;
    cairo_move_to(cr, x - 2.2, 38.6 + (k == 0 || k == 3 ? 0.3 : 1.2));
    cairo_line_to(cr, x, 38.6 + len);
    cairo_line_to(cr, x + 2.2, 38.6 + (k == 0 || k == 3 ? 0.3 : 1.2));
    cairo_close_path(cr);
    Rgb(cr, 0xFFFAEE);
    cairo_fill(cr);
  }
  // Eye holes: dark rims; open in the drawn frames, filled in the shape.
  for (int side = -1; side <= 1; side += 2) {
    double ex = 32 + side * kEyeX, ey = 32 - kEyeY;
    cairo_arc(cr, ex, ey, 8.2, 0, 2 * M_PI);
    Rgb(cr, 0x1A0424);
    cairo_fill(cr);
    cairo_arc(cr, ex, ey, 6.6, 0, 2 * M_PI);
    if (solid) {
      Rgb(cr, 0xF8E860);
      cairo_fill(cr);
    } else {
      // CLEAR erases the body down to transparency, which painting over it could not do. The
      // operator must go back to OVER at once, or the rim of the second eye would be erased
      // instead of painted.
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      cairo_fill(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
  }
  cairo_restore(cr);
}

// The eye, looking up at rotation 0 (the game turns it toward the hero).
void DrawEye(cairo_t* cr) {
  // Centred in the cell, so a turn about the cell's centre leaves the ball in place and only
  // swings the pupil round. Its radius of 7.6 is larger than the 6.6 of the hole and smaller than
  // the 8.2 of the rim, so it fills the hole without showing past the rim.
  cairo_arc(cr, 32, 32, 7.6, 0, 2 * M_PI);
  RGradient(cr, 31, 31, 8, 0xFFF8A0, 0xE0B020);
  cairo_fill(cr);
  Ellipse(cr, 32, 28.2, 3.2, 3.6);
  Rgb(cr, 0xC01010);
  cairo_fill(cr);
  Ellipse(cr, 32, 27.8, 1.3, 2.6);
  Rgb(cr, 0x100000);
  cairo_fill(cr);
  cairo_arc(cr, 30.8, 26.6, 0.8, 0, 2 * M_PI);
  Rgb(cr, 0xFFFFFF);
  cairo_fill(cr);
}

// The pulsator: a crackling ball of energy with turning sparks.
void DrawPulsator(cairo_t* cr, double phase) {
  double pulse = 0.5 + 0.5 * std::sin(phase * 2 * M_PI);
  cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
  RGradient(cr, 32, 32, 30, 0x60E0FF, 0x2040FF, 0.55 + 0.25 * pulse, 0.0);
  cairo_fill(cr);
  // Spikes.
  cairo_new_path(cr);
  int spikes = 10;
  for (int i = 0; i < spikes * 2; ++i) {
    // Twenty corners make ten spikes. A full cycle turns the star by two corners, which is one
    // spike or 36 degrees.
    double a = (i + phase * 2) * M_PI / spikes;
    // Odd corners are the valleys at 14. The tips alternate: at full pulse every other one reaches
    // 28 while those between draw back to 24.1.
    double r = (i & 1) ? 14 : 25 + 3 * pulse * ((i / 2) % 2 ? 1 : -0.3);
    double x = 32 + r * std::cos(a), y = 32 + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  RGradient(cr, 32, 32, 26, 0xFFFFFF, 0x30A0FF);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x1030A0);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Core.
  cairo_arc(cr, 32, 32, 10 + 2 * pulse, 0, 2 * M_PI);
  RGradient(cr, 30, 30, 12, 0xFFFFFF, 0x80F0FF);
  cairo_fill(cr);
  // Sparks circling.
  for (int k = 0; k < 3; ++k) {
    // The three sparks stand 120 degrees apart and make one full turn per cycle, so they end where
    // they began.
    double a = phase * 2 * M_PI + k * 2 * M_PI / 3;
    double x = 32 + 19 * std::cos(a), y = 32 + 19 * std::sin(a);
    cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
    Rgb(cr, 0xFFFFC0);
    cairo_fill(cr);
  }
}

// Each picture must be closed with End before the next Begin, since all of them draw through the
// same cairo context.
bool MakeNasties(const std::string& gfxDir) {
  Sheet sheet(64, 64, kNastyFrames, 8);
  DrawMonster(sheet.Begin(kMonsterShape), 0, true);
  sheet.End();
  for (int i = 0; i < 8; ++i) {
    DrawMonster(sheet.Begin(kMonsterBody + i), i / 8.0, false);
    sheet.End();
    DrawPulsator(sheet.Begin(kPulsator + i), i / 8.0);
    sheet.End();
  }
  // Both eye frames get the same picture.
  for (int f = kEye; f <= kEye + 1; ++f) {
    DrawEye(sheet.Begin(f));
    sheet.End();
  }
  return sheet.Write(gfxDir + "nasties.png");
}

}  // namespace

bool MakeCharacters(const std::string& gfxDir) {
  bool ok = MakeDobb(gfxDir);
  // MakeNasties stands on the left of && so that it runs even if the hero's sheet failed. One
  // failure is enough to return false.
  return MakeNasties(gfxDir) && ok;
}

}  // namespace screenart
