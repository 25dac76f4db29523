// Whole-screen pictures: the title and its backdrop, the maker's logos, the
// loading bar's fill, "presents", the death and end pictures and the sky of
// the end sequence.
#include <algorithm>
#include <cmath>
#include <vector>

#include "screenart.h"

namespace screenart {
namespace {

// Tileable value noise of the given period (pixels), 0..1.
class Noise {
 public:
  // The lattice is filled in one pass from the seeded generator, so the same cells and seed give
  // the same noise on each run. cells must be above zero because Wrap divides by it.
  Noise(int cells, uint32_t seed) : n_(cells), v_(size_t(cells) * cells) {
    Rng rng(seed);
    for (double& x : v_) x = rng.Unit();
  }
  // Blends the four lattice values around the point, so the result stays within their 0..1 range.
  // floor, unlike a plain cast, keeps the fraction positive left of zero: x = -0.03 gives x0 = -1
  // and fx = 0.97.
  double At(double x, double y) const {  // x, y in cells, wrapping
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    double fx = x - x0, fy = y - y0;
    // Smoothstep easing flattens the slope at each lattice line, which would otherwise show as a
    // crease in the shaded rock. For example 0.25 becomes 0.0625 * 2.5 = 0.156, while 0 and 1 stay
    // put.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto v = [&](int i, int j) { return v_[size_t(Wrap(j)) * n_ + Wrap(i)]; };
    double a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * fx;
    double b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
  }

 private:
  // % keeps the sign of its left side, hence the second step: with n_ = 8, -1 gives -1, then 7,
  // and 8 gives 0.
  int Wrap(int i) const { return ((i % n_) + n_) % n_; }
  int n_;
  std::vector<double> v_;
};

void PutPixel(cairo_surface_t* s, int x, int y, double r, double g, double b, double a = 1) {
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  auto c = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  // The stride is in bytes, so the row offset is added before the cast and x, in pixels, after it.
  uint32_t* p = reinterpret_cast<uint32_t*>(data + y * stride) + x;
  *p = (c(a) << 24) | (c(r * a) << 16) | (c(g * a) << 8) | c(b * a);
}

// The cave-rock backdrop behind the title and the loading screen; it tiles.
bool MakeTitleBack(const std::string& gfxDir) {
  const int size = 256;
  Sheet sheet(size, size, 1, 1);
  cairo_surface_t* s = sheet.Surface();
  // Cairo needs pending drawing flushed before the pixels are touched directly, and mark_dirty
  // after the loop so that it sees the change.
  cairo_surface_flush(s);
  // Each layer is sampled at u and v times its own cell count, so it runs through exactly one
  // period across the picture and opposite edges meet. Change a count here and the multiplier in
  // height together. The weights 0.5, 0.25, 0.15 and 0.1 add up to 1, which keeps the height in
  // 0..1.
  Noise n1(8, 11), n2(16, 12), n3(32, 13), n4(64, 14);
  auto height = [&](double x, double y) {
    double u = x / size, v = y / size;
    return 0.5 * n1.At(u * 8, v * 8) + 0.25 * n2.At(u * 16, v * 16) +
           0.15 * n3.At(u * 32, v * 32) + 0.1 * n4.At(u * 64, v * 64);
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double h = height(x, y);
      // The slopes come from the neighbours on both sides. At the borders this samples -1 and 256,
      // which the noise wraps, so the shading tiles as well.
      double dx = height(x + 1, y) - height(x - 1, y);
      double dy = height(x, y + 1) - height(x, y - 1);
      // Level ground gets 0.5. Ground rising to the right and down gets darker, and ground falling
      // that way lighter: slopes of 0.05 both ways give 0.5 - 6 * 0.07 = 0.08.
      double light = std::clamp(0.5 - 6 * (dx * 0.6 + dy * 0.8), 0.0, 1.0);
      // Cracks where the coarse noise crosses its middle.
      double crack = std::fabs(n2.At(x * 16.0 / size, y * 16.0 / size) - 0.5);
      double v = 0.1 + 0.16 * h + 0.14 * light;
      // The factor is 0.55 on the crack's centre line and nearly 0.95 at its rim, so the line is
      // darkest in the middle.
      if (crack < 0.02) v *= 0.55 + crack * 20;
      // v is at most 0.1 + 0.16 + 0.14 = 0.4, so even the raised blue stays below 1 and the tint
      // is not clipped.
      PutPixel(s, x, y, v * 0.82, v * 0.9, v * 1.08);
    }
  cairo_surface_mark_dirty(s);
  return sheet.Write(gfxDir + "titleBack.png");
}

// Carved, light grey lettering for the pictures the game tints.
void RockText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
              uint32_t seed) {
  TextStyle st;
  st.font = RockFontFile();
  st.size = size;
  st.outlineWidth = size / 18;
  st.outline = 0x1E1E1E;
  st.top = 0xFFFFFF;
  st.bottom = 0xB0B0B0;
  st.shadow = size / 14;
  DrawText(cr, text, cx, cy, st);
  // Pits and chips inside the letters.
  cairo_save(cr);
  // The width is not used here. The extents and path calls below work with the font current in cr,
  // so this call has to stay ahead of them.
  TextWidth(cr, text, st);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Text is placed by its origin, not its ink, so the bearings are taken off to centre the ink.
  // With cx = 360, width 200 and bearing 4, x is 256 and the ink runs from 260 to 460.
  double x = cx - e.width / 2 - e.x_bearing, y = cy - e.height / 2 - e.y_bearing;
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  // Confines the specks and cracks to the letter shapes. A clip can only be narrowed, so the
  // restore at the end is what lifts it.
  cairo_clip(cr);
  Rng rng(seed);
  Speckle(cr, rng, x + e.x_bearing, y + e.y_bearing, e.width, e.height,
          int(e.width * e.height / 60), size / 40, 0x646464, 0xFFFFFF, 0.4);
  // A crack or two.
  for (int k = 0; k < 3; ++k) {
    double px = x + e.x_bearing + rng.Range(0.1, 0.9) * e.width;
    double py = y + e.y_bearing;
    cairo_move_to(cr, px, py);
    for (int i = 0; i < 5; ++i) {
      // Each of the five steps drops a fifth of the text height, so a crack ends at the bottom
      // edge while wandering up to size / 10 sideways per step.
      px += rng.Range(-size / 10, size / 10);
      py += e.height / 5;
      cairo_line_to(cr, px, py);
    }
    cairo_set_source_rgba(cr, 0.27, 0.27, 0.27, 0.5);
    cairo_set_line_width(cr, size / 60);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

bool MakeTintedWord(const std::string& gfxDir, const char* file, const char* text, int w,
                    int h, double size, uint32_t seed) {
  Sheet sheet(w, h, 1, 1);
  RockText(sheet.Cr(), text, w / 2.0, h / 2.0, size, seed);
  return sheet.Write(gfxDir + file);
}

// The shape is laid out 26 units wide and scaled so that r is half its width. Line widths scale
// too: at r = 20 the 1.4 outline comes out about 2.2 wide. The path must be empty on entry, or
// leftovers are filled along with the gem.
void Gem(cairo_t* cr, double cx, double cy, double r, uint32_t light, uint32_t dark) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, r / 13, r / 13);
  cairo_move_to(cr, -13, -4);
  cairo_line_to(cr, -7, -11);
  cairo_line_to(cr, 7, -11);
  cairo_line_to(cr, 13, -4);
  cairo_line_to(cr, 0, 13);
  cairo_close_path(cr);
  RGradient(cr, -4, -6, 20, light, dark);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x101010, 0.8);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_move_to(cr, -13, -4);
  cairo_line_to(cr, 13, -4);
  cairo_move_to(cr, -5, -4);
  cairo_line_to(cr, 0, 13);
  cairo_line_to(cr, 5, -4);
  cairo_move_to(cr, -7, -11);
  cairo_line_to(cr, -5, -4);
  cairo_move_to(cr, 7, -11);
  cairo_line_to(cr, 5, -4);
  Rgb(cr, 0xFFFFFF, 0.55);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Both control points of each curve sit close to the centre, which pulls the sides in to a
// four-pointed star. There is no save here: the source colour stays changed, and any path left by
// the caller would be filled too.
void Sparkle(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx, cy - r);
  cairo_curve_to(cr, cx + r * 0.1, cy - r * 0.1, cx + r * 0.1, cy - r * 0.1, cx + r, cy);
  cairo_curve_to(cr, cx + r * 0.1, cy + r * 0.1, cx + r * 0.1, cy + r * 0.1, cx, cy + r);
  cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.1, cx - r * 0.1, cy + r * 0.1, cx - r, cy);
  cairo_curve_to(cr, cx - r * 0.1, cy - r * 0.1, cx - r * 0.1, cy - r * 0.1, cx, cy - r);
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.95);
  cairo_fill(cr);
}

// The game's logo in a w × h box (drawn untinted).
void DrawLogo(cairo_t* cr, double w, double h) {
  // The layout is 720 units wide, and h / k is the box height in those units. Boxes of 720 × 260
  // and 540 × 195 both give 260, so they get the same composition.
  double k = w / 720;
  cairo_save(cr);
  cairo_scale(cr, k, k);
  // A rough slab of rock behind the name.
  Rng rng(77);
  cairo_new_path(cr);
  const int points = 28;
  for (int i = 0; i < points; ++i) {
    double a = i * 2 * M_PI / points;
    double rx = 350 + rng.Range(-8, 6), ry = 112 + rng.Range(-8, 6);
    cairo_line_to(cr, 360 + rx * std::cos(a) * (0.92 + 0.08 * std::fabs(std::cos(a))),
                  h / k / 2 - 6 + ry * std::sin(a));
  }
  cairo_close_path(cr);
  VGradient(cr, 20, 250, 0x4A5466, 0x1C2028);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x0C0E12);
  cairo_set_line_width(cr, 4);
  // The outline is kept as the path so that it can become the clip for the speckles.
  cairo_stroke_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  Speckle(cr, rng, 0, 0, 720, h / k, 900, 2.2, 0x10141A, 0x7A8598, 0.5);
  cairo_restore(cr);
  cairo_new_path(cr);

  TextStyle name;
  name.font = RockFontFile();
  name.size = 138;
  name.top = 0xFFE890;
  name.bottom = 0xD07018;
  name.outline = 0x2A1404;
  name.outlineWidth = 6;
  name.shadow = 7;
  double nameW = TextWidth(cr, "BRIMVALE", name);
  // Shrinks a name wider than 540 units but never enlarges one: a measured 600 gives 138 * 0.9 =
  // 124.2. It is then measured again because the badge is placed from the final width.
  name.size *= std::min(1.0, 540 / nameW);
  nameW = TextWidth(cr, "BRIMVALE", name);
  DrawText(cr, "BRIMVALE", 335, h / k / 2 - 14, name);
  // "XL" on a red gem badge.
  double bx = 335 + nameW / 2 + 22, by = h / k / 2 + 50;
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    double a = i * M_PI / 3;
    cairo_line_to(cr, bx + 56 * std::cos(a), by + 50 * std::sin(a));
  }
  cairo_close_path(cr);
  RGradient(cr, bx - 14, by - 16, 70, 0xFF9080, 0xA01010);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x3A0404);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  TextStyle xl = name;
  xl.size = 58;
  xl.top = 0xFFFFFF;
  xl.bottom = 0xFFD0C0;
  xl.outline = 0x400000;
  xl.outlineWidth = 3.5;
  xl.shadow = 3;
  DrawText(cr, "XL", bx, by, xl);
  Gem(cr, 96, h / k / 2 + 66, 20, 0xC0F0FF, 0x1060E0);
  Gem(cr, 134, h / k / 2 + 80, 14, 0xFFD0FF, 0xA020C0);
  Sparkle(cr, 560, h / k / 2 - 70, 14);
  Sparkle(cr, 116, h / k / 2 + 48, 9);
  Sparkle(cr, 200, h / k / 2 - 80, 8);
  cairo_restore(cr);
}

bool MakeLogo(const std::string& gfxDir, const char* file, int w, int h) {
  Sheet sheet(w, h, 1, 1);
  DrawLogo(sheet.Cr(), w, h);
  return sheet.Write(gfxDir + file);
}

// The maker's emblem: a cut gem with a pickaxe, "KTR" and "SOFTWARE".
void DrawMaker(cairo_t* cr, double w) {
  // Only the width sets the scale, so callers must keep the 512:288 proportion. A flatter sheet
  // would lose the lower lettering at y = 250.
  double k = w / 512;
  cairo_save(cr);
  cairo_scale(cr, k, k);
  double cx = 256, cy = 118;
  // Pickaxe behind the gem.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Rotating after the translate turns the pickaxe about the gem's centre, about 34 degrees
  // anticlockwise.
  cairo_rotate(cr, -0.6);
  RoundRect(cr, -8, -110, 16, 220, 6);
  VGradient(cr, -110, 110, 0xC08850, 0x6A4020);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x2A1808);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, -120, -70);
  cairo_curve_to(cr, -60, -112, 60, -112, 120, -70);
  cairo_curve_to(cr, 60, -96, -60, -96, -120, -70);
  cairo_close_path(cr);
  VGradient(cr, -110, -70, 0xE8ECF2, 0x6A7282);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x1A1C22);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The gem.
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    // The eighth-turn offset of half a step puts flat sides, not corners, at the top, bottom, left
    // and right.
    double a = i * M_PI / 4 + M_PI / 8;
    cairo_line_to(cr, cx + 92 * std::cos(a), cy + 80 * std::sin(a));
  }
  cairo_close_path(cr);
  RGradient(cr, cx - 30, cy - 30, 120, 0x9CF0D8, 0x0A6A5A);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x03241E);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4 + M_PI / 8;
    cairo_line_to(cr, cx + 66 * std::cos(a), cy + 56 * std::sin(a));
  }
  cairo_close_path(cr);
  Rgb(cr, 0xFFFFFF, 0.35);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  TextStyle t;
  t.font = RockFontFile();
  t.size = 76;
  t.top = 0xFFFFFF;
  t.bottom = 0xD8F4EC;
  t.outline = 0x04302A;
  t.outlineWidth = 4;
  t.shadow = 4;
  DrawText(cr, "KTR", cx, cy + 4, t);
  TextStyle sw;
  sw.font = MainFontFile();
  sw.size = 40;
  sw.top = 0xF0F4F8;
  sw.bottom = 0x9AA6B8;
  sw.outline = 0x101418;
  sw.outlineWidth = 2;
  DrawText(cr, "S O F T W A R E", cx, 250, sw);
  cairo_restore(cr);
}

bool MakeMaker(const std::string& gfxDir, const char* file, int w, int h) {
  Sheet sheet(w, h, 1, 1);
  DrawMaker(sheet.Cr(), w);
  return sheet.Write(gfxDir + file);
}

bool MakePresents(const std::string& gfxDir) {
  Sheet sheet(512, 112, 1, 1);
  TextStyle t;
  t.font = RockFontFile();
  t.size = 72;
  t.top = 0xFFF4C8;
  t.bottom = 0xE0A040;
  t.outline = 0x2A1804;
  t.outlineWidth = 3;
  t.shadow = 4;
  DrawText(sheet.Cr(), "presents", 256, 56, t);
  return sheet.Write(gfxDir + "presents.png");
}

// The loading bar's fill: molten gold from left to right.
bool MakeProgressBar(const std::string& gfxDir) {
  Sheet sheet(252, 12, 1, 1);
  cairo_t* cr = sheet.Cr();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 252, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.2, 0.05);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.6, 0.1);
  cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.92, 0.4);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so ours can be dropped before painting.
  cairo_pattern_destroy(p);
  cairo_paint(cr);
  cairo_rectangle(cr, 0, 2, 252, 3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 9, 252, 3);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_fill(cr);
  return sheet.Write(gfxDir + "progressBar.png");
}

bool MakeTheEnd(const std::string& gfxDir) {
  Sheet sheet(640, 160, 1, 1);
  cairo_t* cr = sheet.Cr();
  TextStyle t;
  t.font = RockFontFile();
  t.size = 112;
  t.top = 0xFFF0A0;
  t.bottom = 0xE07818;
  t.outline = 0x2A1404;
  t.outlineWidth = 5;
  t.shadow = 6;
  DrawText(cr, "THE END", 320, 82, t);
  const uint32_t gems[][2] = {{0xFFB0B0, 0xC01010}, {0xC0F0FF, 0x1060E0}, {0xC8FFC8, 0x10A030}};
  for (int i = 0; i < 3; ++i) {
    Gem(cr, 34 + i * 4, 40 + i * 40, 18, gems[i][0], gems[i][1]);
    // Mirrors the left column about x = 320, with the colours in reverse order from top to bottom.
    Gem(cr, 606 - i * 4, 40 + i * 40, 18, gems[2 - i][0], gems[2 - i][1]);
  }
  Sparkle(cr, 150, 30, 12);
  Sparkle(cr, 500, 128, 10);
  return sheet.Write(gfxDir + "theEnd.png");
}

// Night giving way to dawn over the hills outside the cave.
bool MakeSky(const std::string& gfxDir) {
  const int w = 1024, h = 900;
  Sheet sheet(w, h, 1, 1);
  cairo_t* cr = sheet.Cr();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.02, 0.03, 0.12);
  cairo_pattern_add_color_stop_rgb(p, 0.45, 0.1, 0.08, 0.3);
  cairo_pattern_add_color_stop_rgb(p, 0.72, 0.55, 0.22, 0.35);
  cairo_pattern_add_color_stop_rgb(p, 0.86, 0.98, 0.55, 0.25);
  cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.8, 0.45);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_paint(cr);
  Rng rng(2024);
  for (int i = 0; i < 420; ++i) {
    double x = rng.Range(0, w), y = rng.Range(0, h * 0.62);
    double r = rng.Range(0.4, 1.5);
    // Stars fade towards the dawn: full strength at the top, half at y = 279 and nothing at y =
    // 558.
    double a = (1 - y / (h * 0.62)) * rng.Range(0.5, 1);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 0.92, a);
    cairo_fill(cr);
  }
  for (int i = 0; i < 10; ++i) Sparkle(cr, rng.Range(40, w - 40), rng.Range(20, h * 0.4), rng.Range(5, 9));
  // A crescent moon.
  cairo_push_group(cr);
  cairo_arc(cr, 820, 150, 46, 0, 2 * M_PI);
  RGradient(cr, 805, 135, 60, 0xFFFCE8, 0xE8D8A0);
  cairo_fill(cr);
  // Clearing a second, offset disc leaves the crescent. The group keeps this off the sky already
  // painted, and popping it brings back the earlier operator for the hills.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_arc(cr, 842, 134, 42, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // Two ranges of hills.
  const struct {
    double base, amp;
    uint32_t top, bottom;
    uint32_t seed;
  } ranges[] = {{h * 0.8, 70, 0x3A2450, 0x1C1430, 5}, {h * 0.9, 50, 0x1A1024, 0x0A0610, 9}};
  for (auto& r : ranges) {
    Noise n(16, r.seed);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += 8) {
      double u = x * 16.0 / w;
      // The weights add up to 1, so the ridge stays between base - amp and base: 650 to 720 for
      // the far range, 760 to 810 for the near one, which is drawn later and overlaps it. Rows 0.5
      // and 2.5 blend different lattice rows, so the fine bumps do not echo the broad ones.
      double y = r.base - r.amp * (0.7 * n.At(u, 0.5) + 0.3 * n.At(u * 3, 2.5));
      cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    VGradient(cr, r.base - r.amp, h, r.top, r.bottom);
    cairo_fill(cr);
  }
  return sheet.Write(gfxDir + "sky.png");
}

}  // namespace

// Each generator is called before && ok is tested, so one failed picture does not stop the others,
// yet the result is true only if all succeeded. File names are appended straight to gfxDir, which
// must already exist.
bool MakePictures(const std::string& gfxDir) {
  bool ok = MakeTitleBack(gfxDir);
  ok = MakeLogo(gfxDir, "title.png", 720, 260) && ok;
  ok = MakeLogo(gfxDir, "gameLogo.png", 540, 195) && ok;
  ok = MakeMaker(gfxDir, "ktrLogoIntro.png", 512, 288) && ok;
  ok = MakeMaker(gfxDir, "ktrLogo.png", 160, 90) && ok;
  ok = MakePresents(gfxDir) && ok;
  ok = MakeProgressBar(gfxDir) && ok;
  ok = MakeTintedWord(gfxDir, "gameOver.png", "GAME OVER", 720, 160, 120, 31) && ok;
  ok = MakeTintedWord(gfxDir, "timeOut.png", "OUT OF TIME", 720, 160, 104, 32) && ok;
  ok = MakeTintedWord(gfxDir, "ouch.png", "OUCH!", 480, 160, 128, 33) && ok;
  ok = MakeTheEnd(gfxDir) && ok;
  return MakeSky(gfxDir) && ok;
}

}  // namespace screenart
