// Panels, gadgets, task icons, HUD bar pieces and the screen frame. Pieces
// that the game stretches are drawn from a distance field so that every
// edge piece is the same all along its stretched direction and meets its
// corners without a seam. Tinted pieces are light grey.
#include <algorithm>
#include <cmath>
#include <functional>

#include "screenart.h"

namespace screenart {
namespace {

// A rounded rectangle in the coordinates of a whole panel.
struct Box {
  double x0, y0, x1, y1, r;
};

// Distance from a point to the box's edge, positive inside; n receives the
// outward normal of the nearest edge.
double Inside(const Box& b, double px, double py, double& nx, double& ny) {
  double cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
  double hx = (b.x1 - b.x0) / 2 - b.r, hy = (b.y1 - b.y0) / 2 - b.r;
  double qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
  double sx = px < cx ? -1 : 1, sy = py < cy ? -1 : 1;
  double outside;
  if (qx > 0 && qy > 0) {
    double len = std::hypot(qx, qy);
    outside = len - b.r;
    nx = sx * qx / len;
    ny = sy * qy / len;
  } else {
    outside = std::max(qx, qy) - b.r;
    if (qx > qy) {
      nx = sx;
      ny = 0;
    } else {
      nx = 0;
      ny = sy;
    }
  }
  return -outside;
}

struct Shade {
  double grey, alpha;
};
// Shade of a pixel from its depth d inside the box and the light l (-1..1)
// on its edge (light comes from the top left).
using Profile = std::function<Shade(double d, double l)>;

// Renders one piece: the part of the panel box seen through the cell whose
// top-left lies at panel point (ox, oy), supersampled 4 × 4.
void RenderPiece(Sheet& sheet, int frame, double ox, double oy, const Box& box,
                 const Profile& profile, uint32_t tint = 0xFFFFFF) {
  cairo_surface_t* s = sheet.Surface();
  cairo_surface_flush(s);
  int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int columns = cairo_image_surface_get_width(s) / sheet.CellW();
  int cx0 = (frame % columns) * sheet.CellW(), cy0 = (frame / columns) * sheet.CellH();
  double tr = ((tint >> 16) & 255) / 255.0, tg = ((tint >> 8) & 255) / 255.0,
         tb = (tint & 255) / 255.0;
  for (int y = 0; y < sheet.CellH(); ++y)
    for (int x = 0; x < sheet.CellW(); ++x) {
      double a = 0, g = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          double px = ox + x + (sx + 0.5) / 4, py = oy + y + (sy + 0.5) / 4;
          double nx, ny;
          double d = Inside(box, px, py, nx, ny);
          if (d <= 0) continue;
          double l = -0.6 * nx - 0.8 * ny;
          Shade sh = profile(d, l);
          sh.grey = std::clamp(sh.grey, 0.0, 1.0);
          a += sh.alpha;
          g += sh.grey * sh.alpha;
        }
      a /= 16;
      g /= 16;
      uint32_t* p = reinterpret_cast<uint32_t*>(data + (cy0 + y) * stride) + cx0 + x;
      auto c = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
      *p = (c(a) << 24) | (c(g * tr) << 16) | (c(g * tg) << 8) | c(g * tb);
    }
  cairo_surface_mark_dirty(s);
}

// Nine pieces of a panel of 16-pixel pieces, frames first .. first + 8.
void NinePieces(Sheet& sheet, int first, double r, const Profile& profile) {
  int size = sheet.CellW();
  Box box{0, 0, 3.0 * size, 3.0 * size, r};
  for (int piece = 0; piece < 9; ++piece)
    RenderPiece(sheet, first + piece, (piece % 3) * size, (piece / 3) * size, box, profile);
}

double Bevel(double l, double base, double range) { return base + range * l; }

bool MakeBorders(const std::string& gfxDir) {
  Sheet sheet(16, 16, 36, 9);
  // 0: the frame round the whole screen, open inside.
  NinePieces(sheet, 0, 12, [](double d, double l) -> Shade {
    if (d < 1) return {0.12, 1};
    if (d < 4) return {Bevel(l, 0.78, 0.22), 1};
    if (d < 8) return {0.58 - 0.03 * (d - 4), 1};
    if (d < 9) return {Bevel(-l, 0.5, 0.3), 1};
    if (d < 10) return {0.1, 1};
    if (d < 13) return {0, 0.35 * (13 - d) / 3};
    return {0, 0};
  });
  // 1: windows, a dark filled inside.
  NinePieces(sheet, 9, 10, [](double d, double l) -> Shade {
    if (d < 1) return {0.18, 1};
    if (d < 3.5) return {Bevel(l, 0.82, 0.18), 1};
    if (d < 5) return {0.62, 1};
    if (d < 6) return {Bevel(-l, 0.3, 0.15), 1};
    return {0.42 + 0.02 * std::min(d - 6, 10.0) * 0.3, 0.93};
  });
  // 2: buttons and boxes, a raised face.
  NinePieces(sheet, 18, 7, [](double d, double l) -> Shade {
    if (d < 1) return {0.16, 1};
    if (d < 3) return {Bevel(l, 0.8, 0.2), 1};
    if (d < 4) return {Bevel(l, 0.6, 0.2), 1};
    return {0.66, 1};
  });
  // 3: the heads-up panels.
  NinePieces(sheet, 27, 12, [](double d, double l) -> Shade {
    if (d < 1.2) return {0.14, 1};
    if (d < 4) return {Bevel(l, 0.8, 0.2), 1};
    if (d < 5.5) return {Bevel(-l, 0.32, 0.12), 1};
    return {0.5, 0.88};
  });
  return sheet.Write(gfxDir + "borders.png");
}

// Gadget sheet: bar ends and middles, box, tick, arrows and thumb.
Shade GadgetFace(double d, double l) {
  if (d < 1) return {0.18, 1};
  if (d < 3) return {Bevel(l, 0.8, 0.2), 1};
  if (d < 4) return {Bevel(l, 0.62, 0.15), 1};
  return {0.68, 1};
}

void Arrow(cairo_t* cr, double angle) {
  cairo_save(cr);
  cairo_translate(cr, 12, 12);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, -6.5);
  cairo_line_to(cr, 6.5, 4);
  cairo_line_to(cr, -6.5, 4);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Rgb(cr, 0x202020, 0.8);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke_preserve(cr);
  Rgb(cr, 0xFFFFFF);
  cairo_fill(cr);
  cairo_restore(cr);
}

bool MakeGuiButtons(const std::string& gfxDir) {
  Sheet sheet(24, 24, 13, 13);
  Box vertical{0, 0, 24, 72, 10}, horizontal{0, 0, 72, 24, 10}, square{0, 0, 24, 24, 6};
  RenderPiece(sheet, 0, 0, 0, vertical, GadgetFace);     // top end
  RenderPiece(sheet, 1, 48, 0, horizontal, GadgetFace);  // right end
  RenderPiece(sheet, 2, 0, 48, vertical, GadgetFace);    // bottom end
  RenderPiece(sheet, 3, 0, 0, horizontal, GadgetFace);   // left end
  RenderPiece(sheet, 4, 0, 24, vertical, GadgetFace);    // vertical middle
  RenderPiece(sheet, 5, 24, 0, horizontal, GadgetFace);  // horizontal middle
  RenderPiece(sheet, 6, 0, 0, square, GadgetFace);       // box
  cairo_t* cr = sheet.Begin(7);  // tick
  cairo_move_to(cr, 5, 12.5);
  cairo_line_to(cr, 10, 18);
  cairo_line_to(cr, 19.5, 5.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Rgb(cr, 0x202020, 0.8);
  cairo_set_line_width(cr, 5.5);
  cairo_stroke_preserve(cr);
  Rgb(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  sheet.End();
  for (int i = 0; i < 4; ++i) {  // up, right, down, left
    Arrow(sheet.Begin(8 + i), i * M_PI / 2);
    sheet.End();
  }
  cr = sheet.Begin(12);  // thumb: a round knob
  cairo_arc(cr, 12, 12, 8.5, 0, 2 * M_PI);
  Rgb(cr, 0x202020, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke_preserve(cr);
  RGradient(cr, 9.5, 9, 10, 0xFFFFFF, 0xA8A8A8);
  cairo_fill(cr);
  cairo_arc(cr, 12, 12, 3, 0, 2 * M_PI);
  Rgb(cr, 0x808080);
  cairo_fill(cr);
  sheet.End();
  return sheet.Write(gfxDir + "guiButtons.png");
}

// Task icons: drawn untinted above the count, so they keep their colours
// and sit in the upper half of the 64-pixel cell.
void IconGem(cairo_t* cr) {
  double cx = 32, cy = 18;
  cairo_move_to(cr, cx - 13, cy - 4);
  cairo_line_to(cr, cx - 7, cy - 11);
  cairo_line_to(cr, cx + 7, cy - 11);
  cairo_line_to(cr, cx + 13, cy - 4);
  cairo_line_to(cr, cx, cy + 13);
  cairo_close_path(cr);
  RGradient(cr, cx - 4, cy - 6, 20, 0xC8FFE8, 0x10A060);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x064028);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 13, cy - 4);
  cairo_line_to(cr, cx + 13, cy - 4);
  cairo_move_to(cr, cx - 5, cy - 4);
  cairo_line_to(cr, cx, cy + 13);
  cairo_line_to(cr, cx + 5, cy - 4);
  cairo_move_to(cr, cx - 7, cy - 11);
  cairo_line_to(cr, cx - 5, cy - 4);
  cairo_move_to(cr, cx + 7, cy - 11);
  cairo_line_to(cr, cx + 5, cy - 4);
  Rgb(cr, 0xFFFFFF, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void IconSafe(cairo_t* cr) {
  RoundRect(cr, 18, 5, 28, 26, 3);
  VGradient(cr, 5, 31, 0xB8C0CC, 0x5A6270);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x20242C);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  RoundRect(cr, 21, 8, 22, 20, 2);
  Rgb(cr, 0x3A404C);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_arc(cr, 32, 18, 6, 0, 2 * M_PI);
  RGradient(cr, 30, 16, 7, 0xFFE890, 0xC08820);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x503010);
  cairo_stroke(cr);
  for (int k = 0; k < 8; ++k) {
    double a = k * M_PI / 4;
    cairo_move_to(cr, 32 + 3.5 * std::cos(a), 18 + 3.5 * std::sin(a));
    cairo_line_to(cr, 32 + 5.5 * std::cos(a), 18 + 5.5 * std::sin(a));
  }
  cairo_stroke(cr);
}

void IconTransporter(cairo_t* cr) {
  cairo_arc(cr, 32, 18, 14, 0, 2 * M_PI);
  RGradient(cr, 32, 18, 14, 0xFFFFFF, 0x7020C0);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 3; ++k) {
    cairo_new_path(cr);
    for (int i = 0; i <= 30; ++i) {
      double t = i / 30.0, a = k * 2 * M_PI / 3 + t * 4.5, r = 2 + 12 * t;
      double x = 32 + r * std::cos(a), y = 18 + r * std::sin(a);
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    Rgb(cr, 0x300060, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_arc(cr, 32, 18, 14, 0, 2 * M_PI);
  Rgb(cr, 0x200040);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void IconMonster(cairo_t* cr) {
  Ellipse(cr, 32, 19, 15, 13);
  RGradient(cr, 28, 14, 18, 0xB060D8, 0x4A1466);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x240832);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 32 + side * 8, 8);
    cairo_line_to(cr, 32 + side * 14, 2);
    cairo_line_to(cr, 32 + side * 12, 10);
    Rgb(cr, 0xF0E0C0);
    cairo_fill(cr);
    cairo_arc(cr, 32 + side * 6, 16, 4, 0, 2 * M_PI);
    Rgb(cr, 0xF8E860);
    cairo_fill(cr);
    cairo_arc(cr, 32 + side * 6, 15, 1.8, 0, 2 * M_PI);
    Rgb(cr, 0xA00000);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 24, 24);
  cairo_curve_to(cr, 28, 29, 36, 29, 40, 24);
  Rgb(cr, 0x2A0010);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void IconPulsator(cairo_t* cr) {
  cairo_new_path(cr);
  for (int i = 0; i < 20; ++i) {
    double a = i * M_PI / 10, r = (i & 1) ? 7 : 15;
    if (i == 0)
      cairo_move_to(cr, 32 + r * std::cos(a), 18 + r * std::sin(a));
    else
      cairo_line_to(cr, 32 + r * std::cos(a), 18 + r * std::sin(a));
  }
  cairo_close_path(cr);
  RGradient(cr, 32, 18, 15, 0xFFFFFF, 0x2080FF);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x102880);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
}

void IconExitSwitch(cairo_t* cr) {
  // The switch as the cave shows it: a green lamp on a plate, marked with
  // the arch of the exit it opens.
  RoundRect(cr, 17, 3, 30, 30, 5);
  VGradient(cr, 3, 33, 0x6A707A, 0x30343C);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x14161C);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_arc(cr, 32, 18, 11, 0, 2 * M_PI);
  RGradient(cr, 29, 15, 12, 0xB0FFA8, 0x30C040);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x0C2010);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_move_to(cr, 27.5, 25);
  cairo_line_to(cr, 27.5, 17);
  cairo_arc(cr, 32, 17, 4.5, M_PI, 2 * M_PI);
  cairo_line_to(cr, 36.5, 25);
  cairo_close_path(cr);
  Rgb(cr, 0x103010);
  cairo_fill(cr);
}

bool MakeGameIcons(const std::string& gfxDir) {
  Sheet sheet(64, 64, 7, 7);
  void (*icons[6])(cairo_t*) = {IconGem, IconSafe, IconTransporter,
                                IconMonster, IconPulsator, IconExitSwitch};
  for (int i = 0; i < 6; ++i) {
    cairo_t* cr = sheet.Begin(i);
    // A soft dark halo keeps each icon readable on its tinted plate.
    cairo_arc(cr, 32, 18, 18, 0, 2 * M_PI);
    RGradient(cr, 32, 18, 18, 0x000000, 0x000000, 0.35, 0.0);
    cairo_fill(cr);
    icons[i](cr);
    sheet.End();
  }
  // The counter's backing plate, tinted by the game.
  RenderPiece(sheet, 6, 0, 0, Box{2, 1, 62, 63, 12}, [](double d, double l) -> Shade {
    if (d < 1.2) return {0.15, 1};
    if (d < 4) return {Bevel(l, 0.85, 0.15), 1};
    if (d < 5.5) return {Bevel(-l, 0.35, 0.15), 1};
    return {0.62, 0.92};
  });
  return sheet.Write(gfxDir + "gameIcons.png");
}

// HUD bar pieces: a glass tube 20 pixels wide with metal caps.
bool MakeBar(const std::string& gfxDir) {
  Sheet sheet(48, 8, 3, 3);
  auto tube = [](double x) {  // x across the tube, 0..1
    double v = 0.55 + 0.4 * std::sin(x * M_PI);
    if (x > 0.22 && x < 0.36) v = std::min(1.0, v + 0.18);  // highlight
    return v;
  };
  cairo_surface_t* s = sheet.Surface();
  cairo_surface_flush(s);
  int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 48; ++x) {
      double a = 0, g = 0;
      for (int ss = 0; ss < 16; ++ss) {
        double t = (x + (ss % 4 + 0.5) / 4 - 14) / 20;
        if (t < 0 || t > 1) continue;
        a += 0.95;
        g += tube(t) * 0.95;
      }
      uint32_t* p = reinterpret_cast<uint32_t*>(data + y * stride) + 48 + x;
      uint32_t A = uint32_t(std::lround(a / 16 * 255)), G = uint32_t(std::lround(g / 16 * 255));
      *p = (A << 24) | (G << 16) | (G << 8) | G;
    }
  cairo_surface_mark_dirty(s);
  // Caps: rounded metal ends overlapping the tube's ends.
  for (int f = 0; f <= 2; f += 2) {
    cairo_t* cr = sheet.Begin(f);
    cairo_new_path(cr);
    if (f == 0) {
      cairo_move_to(cr, 12, 8);
      cairo_curve_to(cr, 12, 1, 16, 0.5, 24, 0.5);
      cairo_curve_to(cr, 32, 0.5, 36, 1, 36, 8);
    } else {
      cairo_move_to(cr, 12, 0);
      cairo_curve_to(cr, 12, 7, 16, 7.5, 24, 7.5);
      cairo_curve_to(cr, 32, 7.5, 36, 7, 36, 0);
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(12, 0, 36, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.28, 0.3, 0.34);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.85, 0.87, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.3, 0.32, 0.36);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.12, 0.13, 0.15);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    sheet.End();
  }
  return sheet.Write(gfxDir + "bar.png");
}

// The frame round the screen: a stone rim with a soft shadow inward and a
// steel bolt in each corner. Edges are the same all along; the centre is
// empty.
bool MakeGameBorder(const std::string& gfxDir) {
  Sheet sheet(128, 128, 9, 3);
  Box hole{12, 12, 372, 372, 30};
  const double shadow = 44;
  for (int piece = 0; piece < 9; ++piece) {
    if (piece == 4) continue;
    cairo_surface_t* s = sheet.Surface();
    cairo_surface_flush(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int ox = (piece % 3) * 128, oy = (piece / 3) * 128;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        double A = 0, R = 0, G = 0, B = 0;
        for (int ss = 0; ss < 16; ++ss) {
          double px = ox + x + (ss % 4 + 0.5) / 4, py = oy + y + (ss / 4 + 0.5) / 4;
          double nx, ny;
          double d = Inside(hole, px, py, nx, ny);  // > 0 inside the opening
          double l = 0.6 * nx + 0.8 * ny;           // the rim faces inward
          double r, g, b, a;
          if (d <= 0) {
            double t = -d;  // depth into the rim
            double v;
            if (t < 1.5) v = 0.1;
            else if (t < 4.5) v = 0.45 + 0.3 * l;
            else v = 0.3 + 0.04 * std::sin(t * 0.9);
            r = v * 0.86, g = v * 0.92, b = v * 1.05, a = 1;
          } else {
            r = g = b = 0;
            a = d < shadow ? 0.55 * std::pow(1 - d / shadow, 1.6) : 0;
          }
          A += a;
          R += r * a;
          G += g * a;
          B += b * a;
        }
        auto c = [](double v) { return uint32_t(std::lround(std::clamp(v / 16, 0.0, 1.0) * 255)); };
        uint32_t* p = reinterpret_cast<uint32_t*>(data + (oy + y) * stride) + ox + x;
        *p = (c(A) << 24) | (c(R) << 16) | (c(G) << 8) | c(B);
      }
    cairo_surface_mark_dirty(s);
  }
  // Bolts on the corners.
  const int corners[4] = {0, 2, 6, 8};
  for (int k = 0; k < 4; ++k) {
    cairo_t* cr = sheet.Begin(corners[k]);
    double bx = (k & 1) ? 128 - 17 : 17, by = (k & 2) ? 128 - 17 : 17;
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
      double a = i * M_PI / 3 + M_PI / 6;
      cairo_line_to(cr, bx + 9 * std::cos(a), by + 9 * std::sin(a));
    }
    cairo_close_path(cr);
    RGradient(cr, bx - 3, by - 3, 12, 0xE0E6EE, 0x4A5260);
    cairo_fill_preserve(cr);
    Rgb(cr, 0x14161A);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_arc(cr, bx, by, 3.2, 0, 2 * M_PI);
    Rgb(cr, 0x2A2E36);
    cairo_fill(cr);
    sheet.End();
  }
  return sheet.Write(gfxDir + "gameBorder.png");
}

}  // namespace

bool MakeInterface(const std::string& gfxDir) {
  bool ok = MakeBorders(gfxDir);
  ok = MakeGuiButtons(gfxDir) && ok;
  ok = MakeGameIcons(gfxDir) && ok;
  ok = MakeBar(gfxDir) && ok;
  return MakeGameBorder(gfxDir) && ok;
}

}  // namespace screenart
