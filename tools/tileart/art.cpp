/*
 * Supplies the sheets, colours, random numbers, tiling noise, shading and lettering that drawing
 * code builds on. Two routes lead to a sheet's pixels: Sheet::Draw hands a callback a cairo
 * context moved and clipped to one cell, while ShadeShape writes the surface's memory itself and
 * so obeys neither clip nor transform. Noise and Cells wrap their lattice before hashing, and Fbm
 * sums Noise, so their patterns repeat across a tile. The path functions merely append to the
 * current path; the caller strokes or fills it.
 */
#include "art.h"

#include "rgba_png.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace art {

namespace {
double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
// The % operator keeps the sign of v, so n is added before a second %: -1 with n = 4 goes -1, 3,
// 3. n must be above zero.
int Wrap(int v, int n) { return ((v % n) + n) % n; }
}  // namespace

RGB Mix(const RGB& a, const RGB& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
RGB Scale(const RGB& c, double k) { return {c.r * k, c.g * k, c.b * k}; }
RGB Hex(uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}
void SetColour(cairo_t* cr, const RGB& c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// ---------------------------------------------------------------- sheets

Sheet::Sheet(int cellW, int cellH, int columns, int rows)
    : cellW_(cellW), cellH_(cellH), columns_(columns), rows_(rows) {
  // ARGB32 holds premultiplied colour and starts fully transparent, so cells that are never drawn
  // stay empty.
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cellW * columns, cellH * rows);
}
Sheet::~Sheet() { cairo_surface_destroy(surface_); }

void Sheet::Draw(int frame, const std::function<void(cairo_t*)>& draw) {
  cairo_t* cr = cairo_create(surface_);
  cairo_translate(cr, CellX(frame), CellY(frame));
  cairo_rectangle(cr, 0, 0, cellW_, cellH_);
  // Clipping also consumes the rectangle, so the callback starts with an empty path; destroying
  // the context afterwards drops the clip and the translation.
  cairo_clip(cr);
  draw(cr);
  cairo_destroy(cr);
}

bool Sheet::Write(const std::string& path) const { return WriteRgbaPng(surface_, path); }

// ---------------------------------------------------------------- numbers

uint64_t Rng::Next() {
  // SplitMix64: the state steps by an odd constant, so it runs through all 2^64 values before
  // repeating, and the shifts and multiplications scramble a copy.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
double Rng::Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}
double HashUnit(int x, int y, uint32_t seed) { return (Hash(x, y, seed) >> 8) / 16777216.0; }

double Noise(double x, double y, int period, uint32_t seed) {
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  double fx = x - xi, fy = y - yi;
  // Corners wrap at the period: with period 4, x = 3.5 blends columns 3 and 0, which joins the
  // right edge to the left.
  auto v = [&](int dx, int dy) {
    return HashUnit(Wrap(xi + dx, period), Wrap(yi + dy, period), seed);
  };
  // Smoothstep weights have zero slope at 0 and 1, so no crease shows along lattice lines; 0.25
  // becomes 0.156.
  double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  double a = v(0, 0) + (v(1, 0) - v(0, 0)) * sx;
  double b = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
  return a + (b - a) * sy;
}

double Fbm(double x, double y, double size, int cells, int octaves, uint32_t seed) {
  double sum = 0, amp = 1, norm = 0;
  int freq = cells;
  for (int o = 0; o < octaves; ++o) {
    // The frequency doubles as the period, so x = size lands on lattice column freq, which wraps
    // to 0. The seed shift gives the octaves different patterns.
    sum += amp * Noise(x / size * freq, y / size * freq, freq, seed + 977u * o);
    norm += amp;
    amp *= 0.5;
    freq *= 2;
  }
  // Dividing by the summed weights, 1.875 for four octaves, keeps the range of a single one.
  // octaves must be at least 1, or this is 0 / 0.
  return sum / norm;
}

Cellular Cells(double x, double y, double size, int cells, uint32_t seed) {
  double px = x / size * cells, py = y / size * cells;
  int ix = int(std::floor(px)), iy = int(std::floor(py));
  Cellular out{1e9, 1e9, 0};
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int cx = ix + dx, cy = iy + dy;
      int wx = Wrap(cx, cells), wy = Wrap(cy, cells);
      // The hash uses the wrapped cell but the position uses the unwrapped one, so distances stay
      // right across the tile's seam.
      double fx = cx + HashUnit(wx, wy, seed), fy = cy + HashUnit(wx, wy, seed + 1);
      double d = std::hypot(fx - px, fy - py);
      if (d < out.f1) {
        out.f2 = out.f1;
        out.f1 = d;
        out.id = Hash(wx, wy, seed + 2);
      } else if (d < out.f2) {
        out.f2 = d;
      }
    }
  }
  double k = size / cells;
  out.f1 *= k;
  out.f2 *= k;
  return out;
}

// ---------------------------------------------------------------- shading

double RoundBox(double x, double y, double x0, double y0, double x1, double y1, double r) {
  double cx = (x0 + x1) * 0.5, cy = (y0 + y1) * 0.5;
  // Measures to a core shrunk by r, then gives r back. For a box from 0 to 10 with r = 2, the
  // centre has q = -3 on both axes, so outside is -3 - 2 = -5 and the result 5.
  double hx = (x1 - x0) * 0.5 - r, hy = (y1 - y0) * 0.5 - r;
  double qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
  double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) +
                   std::min(std::max(qx, qy), 0.0) - r;
  return -outside;
}

void ShadeShape(cairo_surface_t* surface, int ox, int oy, int w, int h, double sx,
                double sy, const std::function<double(double, double)>& sd,
                const Material& m) {
  // Cairo must finish pending drawing before its memory is touched, and be told of the change
  // afterwards by mark_dirty.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const double lx = -0.6, ly = -0.8;  // towards the light
  for (int j = 0; j < h; ++j) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(oy + j) * stride);
    for (int i = 0; i < w; ++i) {
      const double x = sx + i + 0.5, y = sy + j + 0.5;
      const double d = sd(x, y);
      // A one-pixel ramp smooths the edge: d = -0.5 gives 0, d = 0 gives 0.5 and d = 0.5 gives 1.
      const double cov = Clamp(d + 0.5, 0, 1);
      uint32_t& px = row[ox + i];
      if (cov <= 0) {
        px = 0;
        continue;
      }
      RGB c = m.tex(x, y);
      if (d < m.rim + 1) {
        // Central differences point to where sd grows, which is inwards; negated and normalised
        // they give the outward normal. A flat spot has no direction and is skipped.
        double gx = sd(x + 0.5, y) - sd(x - 0.5, y);
        double gy = sd(x, y + 0.5) - sd(x, y - 0.5);
        double len = std::hypot(gx, gy);
        if (len > 1e-6) {
          double nx = -gx / len, ny = -gy / len;
          double l = nx * lx + ny * ly;
          // Fades the bevel from 1 at the edge to 0 at depth rim, eased so that halfway still has
          // 0.75. rim must be above zero.
          double t = Clamp(1 - d / m.rim, 0, 1);
          t = t * (2 - t);
          if (l > 0)
            c = Mix(c, RGB{1, 0.97, 0.9}, m.light * l * t);
          else
            c = Mix(c, RGB{0, 0, 0}, m.light * -l * t);
        }
      }
      double k = Clamp(m.outline - d + 0.5, 0, 1);
      // Without the first test a zero-width outline would still tint pixels with d below 0.5.
      if (m.outline > 0 && k > 0) c = Mix(c, m.outlineColour, k);
      double a = cov * m.alpha;
      // Premultiplies by the opacity; clamping v to 1 keeps a channel from exceeding the alpha
      // byte, as ARGB32 requires.
      auto ch = [&](double v) { return uint32_t(std::lround(Clamp(v, 0, 1) * a * 255)); };
      px = (uint32_t(std::lround(a * 255)) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
    }
  }
  cairo_surface_mark_dirty(surface);
}

// ---------------------------------------------------------------- lettering

namespace {
struct Glyph {
  double width;
  const char* strokes;
};

// Commands: M x,y  L x,y  A cx,cy,r,a0,a1 (clockwise)  N cx,cy,r,a0,a1
// (anticlockwise)  Z (close). Angles in degrees, y down.
const std::map<char, Glyph>& Glyphs() {
  static const std::map<char, Glyph> glyphs = {
      {'0', {4, "A2,2,2,180,360 L4,4 A2,4,2,0,180 Z"}},
      {'1', {4, "M0.8,1.2 L2.2,0 L2.2,6 M0.8,6 L3.6,6"}},
      {'2', {4, "M0,2 A2,2,2,180,360 L0,6 L4,6"}},
      {'3', {4, "M0,0 L4,0 L2,2 A2,4,2,-90,160"}},
      {'4', {4, "M3,6 L3,0 L0,4.2 L4,4.2"}},
      {'5', {4, "M4,0 L0.4,0 L0.1,2.7 A2,4,2,-128,160"}},
      {'6', {4, "M3.4,0 L0.3,3.3 M0,4 A2,4,2,180,540"}},
      {'7', {4, "M0,0 L4,0 L1.4,6"}},
      {'8', {4, "M3.4,1.4 A2,1.4,1.4,0,360 M3.8,4.2 A2,4.2,1.8,0,360"}},
      {'9', {4, "M4,2 A2,2,2,0,360 M3.7,2.7 L0.6,6"}},
      {'A', {4, "M0,6 L2,0 L4,6 M0.7,4 L3.3,4"}},
      {'B', {4, "M0,6 L0,0 L2.4,0 A2.4,1.5,1.5,-90,90 L0,3 L2.4,3 A2.4,4.5,1.5,-90,90 L0,6"}},
      {'E', {4, "M4,0 L0,0 L0,6 L4,6 M0,3 L3,3"}},
      {'H', {4, "M0,0 L0,6 M4,0 L4,6 M0,3 L4,3"}},
      {'N', {4, "M0,6 L0,0 L4,6 L4,0"}},
      {'O', {4, "A2,2,2,180,360 L4,4 A2,4,2,0,180 Z"}},
      {'P', {4, "M0,6 L0,0 L2.4,0 A2.4,1.6,1.6,-90,90 L0,3.2"}},
      {'R', {4, "M0,6 L0,0 L2.4,0 A2.4,1.6,1.6,-90,90 L0,3.2 M1.9,3.2 L4,6"}},
      {'S', {4, "M3.7,0.9 N2,1.5,1.5,-30,90 A2,4.5,1.5,-90,150"}},
      {'T', {4, "M0,0 L4,0 M2,0 L2,6"}},
      {'U', {4, "M0,0 L0,4 N2,4,2,180,0 L4,0"}},
      {'!', {1.2, "M0.6,0 L0.6,3.9 M0.6,5.8 L0.6,5.9"}},
      {'?', {4, "M0.2,1.8 A2,1.8,1.8,180,380 L2,4 M2,5.8 L2,5.9"}},
      {'+', {4, "M2,1 L2,5 M0,3 L4,3"}},
      {' ', {2.5, ""}},
  };
  return glyphs;
}
const double kGap = 1.6;
}  // namespace

// Unknown characters count as 4 units, as in TextPath, and the last glyph has no gap after it.
// "OH!" at height 18 has u = 3 and (9.2 + 2 × 1.6) × 3 = 37.2. Pen width is not included.
double TextWidth(const std::string& text, double height) {
  const double u = height / 6.0;
  double w = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    auto it = Glyphs().find(text[i]);
    w += (it == Glyphs().end() ? 4 : it->second.width) * u;
    if (i + 1 < text.size()) w += kGap * u;
  }
  return w;
}

void TextPath(cairo_t* cr, const std::string& text, double x, double y, double height) {
  const double u = height / 6.0;
  double pen = x;
  for (char ch : text) {
    auto it = Glyphs().find(ch);
    if (it == Glyphs().end()) {
      pen += (4 + kGap) * u;
      continue;
    }
    std::istringstream in(it->second.strokes);
    std::string tok;
    while (in >> tok) {
      char cmd = tok[0];
      std::vector<double> v;
      std::stringstream nums(tok.substr(1));
      std::string n;
      while (std::getline(nums, n, ',')) v.push_back(std::atof(n.c_str()));
      auto X = [&](double gx) { return pen + gx * u; };
      auto Y = [&](double gy) { return y + gy * u; };
      const double deg = M_PI / 180.0;
      switch (cmd) {
        case 'M': cairo_move_to(cr, X(v[0]), Y(v[1])); break;
        case 'L': cairo_line_to(cr, X(v[0]), Y(v[1])); break;
        case 'A':
          // An arc draws a line from the current point to its start, which joins bowls to stems.
          cairo_arc(cr, X(v[0]), Y(v[1]), v[2] * u, v[3] * deg, v[4] * deg);
          break;
        case 'N':
          cairo_arc_negative(cr, X(v[0]), Y(v[1]), v[2] * u, v[3] * deg, v[4] * deg);
          break;
        case 'Z': cairo_close_path(cr); break;
      }
    }
    // Without this, a next glyph that opens with an arc, such as 'O', would be tied to this one by
    // a line.
    cairo_new_sub_path(cr);
    pen += (it->second.width + kGap) * u;
  }
}

void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, double height,
              double weight, const RGB& fill, const RGB& outline) {
  const double x = cx - TextWidth(text, height) * 0.5, y = cy - height * 0.5;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  TextPath(cr, text, x, y, height);
  // Stroking consumes the path, so a copy is kept for the second and third strokes and freed at
  // the end.
  cairo_path_t* path = cairo_copy_path(cr);
  SetColour(cr, outline);
  cairo_set_line_width(cr, weight + 3.0);
  cairo_stroke(cr);
  cairo_append_path(cr, path);
  SetColour(cr, fill);
  cairo_set_line_width(cr, weight);
  cairo_stroke(cr);
  cairo_translate(cr, -weight * 0.18, -weight * 0.18);
  cairo_append_path(cr, path);
  SetColour(cr, Mix(fill, RGB{1, 1, 1}, 0.6), 0.7);
  cairo_set_line_width(cr, weight * 0.3);
  cairo_stroke(cr);
  cairo_path_destroy(path);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- shapes

void StarPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner,
              double rotation) {
  for (int i = 0; i < points * 2; ++i) {
    // Starts at the top and alternates outer and inner corners; 5 points give 10 corners 36
    // degrees apart.
    double a = rotation + M_PI * i / points - M_PI / 2;
    double r = (i % 2) ? inner : outer;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps the first arc from being joined to an earlier current point. Cairo adds the straight
  // sides between the corner arcs.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  // Runs from the bottom tip up the left side to the notch at cy - 0.5 s, then mirrored down the
  // right.
  cairo_move_to(cr, cx, cy + s * 0.95);
  cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.6, cx - s * 1.05, cy + s * 0.15, cx - s * 1.0,
                 cy - s * 0.35);
  cairo_curve_to(cr, cx - s * 0.95, cy - s * 0.95, cx - s * 0.2, cy - s * 1.05, cx,
                 cy - s * 0.5);
  cairo_curve_to(cr, cx + s * 0.2, cy - s * 1.05, cx + s * 0.95, cy - s * 0.95, cx + s * 1.0,
                 cy - s * 0.35);
  cairo_curve_to(cr, cx + s * 1.05, cy + s * 0.15, cx + s * 0.35, cy + s * 0.6, cx,
                 cy + s * 0.95);
  cairo_close_path(cr);
}

}  // namespace art
