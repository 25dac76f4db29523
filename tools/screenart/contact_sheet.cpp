// Contact sheet: every picture of the screen art laid out on a dark
// backdrop with its name, for looking the art over.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "screenart.h"

namespace screenart {

// Builds one tall page in two passes: the first loads the listed pictures and flows them into
// rows, the second paints them once the total height is known. Below the rows goes a mock game
// screen, for which the sheets are loaded again, this time as grids of frames. In that part every
// piece passes through Art::Draw, which cuts and tints one frame at a time, and the text and panel
// helpers are built on it. Surfaces are raw cairo handles, so each stage destroys what it loaded.
static const char* kPictures[] = {
    "fontMain.png", "fontRock.png", "fontLargeRock.png", "dobb.png", "nasties.png",
    "borders.png", "guiButtons.png", "gameIcons.png", "bar.png", "gameBorder.png",
    "title.png", "titleBack.png", "ktrLogoIntro.png", "progressBar.png", "presents.png",
    "gameOver.png", "timeOut.png", "ouch.png", "theEnd.png", "gameLogo.png",
    "ktrLogo.png", "sky.png",
};


namespace {

// A frame of a sheet, multiplied by a tint the way the game colours it.
cairo_surface_t* Frame(cairo_surface_t* sheet, int cw, int ch, int frame, uint32_t tint) {
  // Frames are numbered row by row. With 16-pixel cells on a sheet nine across, frame 31 is column
  // 4, row 3, so its corner is at (64, 48). The sheet must be at least one cell wide, or columns
  // would be zero.
  int columns = cairo_image_surface_get_width(sheet) / cw;
  int fx = (frame % columns) * cw, fy = (frame / columns) * ch;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw, ch);
  cairo_surface_flush(sheet);
  int ss = cairo_image_surface_get_stride(sheet), os = cairo_image_surface_get_stride(out);
  const unsigned char* sd = cairo_image_surface_get_data(sheet);
  unsigned char* od = cairo_image_surface_get_data(out);
  unsigned tr = (tint >> 16) & 255, tg = (tint >> 8) & 255, tb = tint & 255;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      uint32_t p = reinterpret_cast<const uint32_t*>(sd + (fy + y) * ss)[fx + x];
      // The colours are premultiplied by alpha. A tint channel is at most 255, so the product only
      // shrinks and stays within the untouched alpha; 0xFFFFFF returns the pixel unchanged.
      uint32_t r = ((p >> 16) & 255) * tr / 255, g = ((p >> 8) & 255) * tg / 255,
               b = (p & 255) * tb / 255;
      reinterpret_cast<uint32_t*>(od + y * os)[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
  // Cairo has to be told that the pixels were written behind its back. The caller owns the
  // returned surface and must destroy it.
  cairo_surface_mark_dirty(out);
  return out;
}

// A loaded sheet with its cell size. Copies share the surface without taking a reference and there
// is no destructor, so the code that called Load destroys it exactly once.
struct Art {
  cairo_surface_t* s = nullptr;
  int cw = 0, ch = 0;
  // Draws a frame with its top-left at (x, y), scaled, tinted, at an alpha,
  // rotated (degrees) about (hx, hy) of the frame.
  void Draw(cairo_t* cr, int frame, double x, double y, uint32_t tint = 0xFFFFFF,
            double alpha = 1, double sx = 1, double sy = 1) const {
    // A sheet that failed to load has a null surface and draws nothing.
    if (!s) return;
    cairo_surface_t* f = Frame(s, cw, ch, frame, tint);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, f, 0, 0);
    // Without padding, a stretched piece would blend with the transparency beyond its border and
    // fade at its ends, leaving seams between panel pieces. Padding has no limit of its own, so
    // the clip below confines the paint to the cell.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, cw, ch);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(f);
  }
  // Moves the origin to the wanted centre, turns, then draws the cell half its size up and left,
  // so that it spins about its own middle.
  void DrawRotated(cairo_t* cr, int frame, double cx, double cy, double degrees) const {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * M_PI / 180);
    Draw(cr, frame, -cw / 2.0, -ch / 2.0);
    cairo_restore(cr);
  }
  // Scans columns from the right and stops at the first with a pixel that is not fully
  // transparent: ink ending in column 10 gives 11. An empty cell gives 0, which is why spaces need
  // a width of their own.
  int Width(int frame) const {  // the game's glyph advance
    cairo_surface_t* f = Frame(s, cw, ch, frame, 0xFFFFFF);
    const unsigned char* d = cairo_image_surface_get_data(f);
    int stride = cairo_image_surface_get_stride(f), w = 0;
    for (int x = cw - 1; x >= 0 && !w; --x)
      for (int y = 0; y < ch; ++y)
        if (reinterpret_cast<const uint32_t*>(d + y * stride)[x] >> 24) {
          w = x + 1;
          break;
        }
    cairo_surface_destroy(f);
    return w;
  }
};

// A cell size of 0 means the whole picture is a single frame. The name is appended directly, so
// gfxDir must end with a separator.
Art Load(const std::string& gfxDir, const char* name, int cw, int ch) {
  Art a;
  a.s = cairo_image_surface_create_from_png((gfxDir + name).c_str());
  // Cairo reports a failed read through an error surface, not a null pointer, so the status is
  // tested and the failure turned into the null that Draw checks.
  if (cairo_surface_status(a.s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(a.s);
    a.s = nullptr;
    return a;
  }
  a.cw = cw ? cw : cairo_image_surface_get_width(a.s);
  a.ch = ch ? ch : cairo_image_surface_get_height(a.s);
  return a;
}

// Character code minus 32 is the frame number. The text must keep to the glyphs its sheet holds:
// the rock fonts end at code 90, so they have no lower-case letters.
void Text(cairo_t* cr, const Art& font, int blank, const char* text, double x, double y,
          uint32_t tint) {
  for (const char* c = text; *c; ++c) {
    int n = *c - 32;
    font.Draw(cr, n, x, y, tint);
    x += n == 0 ? blank : font.Width(n);
  }
}

// Each style is nine consecutive frames, row by row. Corners keep their 16 pixels while edges and
// middle stretch: a width of 256 scales the top edge by (256 - 32) / 16 = 14. Pieces abut without
// overlapping, so a translucent panel has an even tone. At 32 pixels or less there is no room
// between the corners, and the stretched pieces are left out.
void Border(cairo_t* cr, const Art& b, double x, double y, double w, double h, int style,
            bool fill, uint32_t tint, double alpha) {
  int f = style * 9;
  b.Draw(cr, f, x, y, tint, alpha);
  b.Draw(cr, f + 2, x + w - 16, y, tint, alpha);
  b.Draw(cr, f + 6, x, y + h - 16, tint, alpha);
  b.Draw(cr, f + 8, x + w - 16, y + h - 16, tint, alpha);
  if (w > 32) {
    b.Draw(cr, f + 1, x + 16, y, tint, alpha, (w - 32) / 16, 1);
    b.Draw(cr, f + 7, x + 16, y + h - 16, tint, alpha, (w - 32) / 16, 1);
  }
  if (h > 32) {
    b.Draw(cr, f + 3, x, y + 16, tint, alpha, 1, (h - 32) / 16);
    b.Draw(cr, f + 5, x + w - 16, y + 16, tint, alpha, 1, (h - 32) / 16);
  }
  if (fill && w > 32 && h > 32)
    b.Draw(cr, f + 4, x + 16, y + 16, tint, alpha, (w - 32) / 16, (h - 32) / 16);
}

// A mock screen of 1024 × 768 put together from the pieces as the game
// draws them.
void DrawPreview(cairo_t* cr, const std::string& gfxDir, double ox, double oy) {
  Art back = Load(gfxDir, "titleBack.png", 0, 0), main = Load(gfxDir, "fontMain.png", 24, 24),
      rock = Load(gfxDir, "fontRock.png", 32, 32), large = Load(gfxDir, "fontLargeRock.png", 64, 64),
      borders = Load(gfxDir, "borders.png", 16, 16), gui = Load(gfxDir, "guiButtons.png", 24, 24),
      icons = Load(gfxDir, "gameIcons.png", 64, 64), bar = Load(gfxDir, "bar.png", 48, 8),
      frame = Load(gfxDir, "gameBorder.png", 128, 128), dobb = Load(gfxDir, "dobb.png", 64, 64),
      nasties = Load(gfxDir, "nasties.png", 64, 64), logo = Load(gfxDir, "gameLogo.png", 0, 0),
      small = Load(gfxDir, "ktrLogo.png", 0, 0);
  const double W = 1024, H = 768;
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_clip(cr);
  // Starts at (-128, -256) so that one 256-pixel tile falls centred on the screen; the clip cuts
  // off whatever hangs over.
  for (double y = H / 2 - 128 - 256 * 2; y < H; y += 256)
    for (double x = W / 2 - 128 - 256 * 2; x < W; x += 256) back.Draw(cr, 0, x, y, 0x808080);
  // The screen frame, the HUD panels with their bars and texts.
  const int fr[8][3] = {{0, 0, 0}, {2, 896, 0}, {6, 0, 640}, {8, 896, 640}};
  // Each row is a frame number and its position. The edges then stretch by 6 across and 4 down to
  // fill the gaps between the 128-pixel corners.
  for (int i = 0; i < 4; ++i) frame.Draw(cr, fr[i][0], fr[i][1], fr[i][2]);
  frame.Draw(cr, 1, 128, 0, 0xFFFFFF, 1, (W - 256) / 128, 1);
  frame.Draw(cr, 7, 128, H - 128, 0xFFFFFF, 1, (W - 256) / 128, 1);
  frame.Draw(cr, 3, 0, 128, 0xFFFFFF, 1, 1, (H - 256) / 128);
  frame.Draw(cr, 5, W - 128, 128, 0xFFFFFF, 1, 1, (H - 256) / 128);
  double W2 = W / 2, H2 = H / 2, o = 16;
  Border(cr, borders, W2 - 128, o, 256, 64, 3, true, 0x8080FF, 0.8);
  Border(cr, borders, W2 - 224, o, 80, 64, 3, true, 0x8080FF, 0.8);
  Border(cr, borders, W2 + 144, o, 80, 64, 3, true, 0x8080FF, 0.8);
  Border(cr, borders, o, H2 - 152, 64, 304, 3, true, 0x40C040, 0.8);
  Border(cr, borders, W - 64 - o, H2 - 152, 64, 304, 3, true, 0x40C040, 0.8);
  auto centred = [&](const Art& f, int blank, const char* t, double x, double y, uint32_t tint) {
    double w = 0;
    // Must add up the same advances as Text, or the result drifts off centre. The half width is
    // cut to a whole number so that glyphs are not shifted by half a pixel and blurred.
    for (const char* c = t; *c; ++c) w += *c == ' ' ? blank : f.Width(*c - 32);
    Text(cr, f, blank, t, x - int(w / 2), y, tint);
  };
  centred(main, 8, "Score", W2, o + 6, 0xC0FFFF);
  centred(main, 8, "Level", W2 - 184, o + 6, 0xC0FFFF);
  centred(main, 8, "Lives", W2 + 184, o + 6, 0xC0FFFF);
  centred(rock, 10, "1,234,560", W2, o + 26, 0xFFFFFF);
  centred(rock, 10, "12", W2 - 184, o + 24, 0xFFFFFF);
  centred(rock, 10, "3", W2 + 184, o + 24, 0xFFFFFF);
  centred(main, 8, "Time", o + 32, H2 - 146, 0xFFFF80);
  centred(main, 8, "Level", W - 32 - o, H2 - 146, 0xFFFF80);
  centred(main, 8, "2:05", o + 32, H2 + 124, 0xFFFFFF);
  centred(main, 8, "17", W - 32 - o, H2 + 124, 0xFFFFFF);
  for (int k = 0; k < 2; ++k) {
    double x = k ? W - 32 - o : o + 32, filled = k ? 160 : 90;
    bar.Draw(cr, 2, x - 24, H2 + 120);
    bar.Draw(cr, 0, x - 24, H2 - 128);
    // The tube between the caps is 240 pixels, or 30 pieces of 8. A fill of 90 scales the coloured
    // part by 11.25, up from the bottom, and the plain part by the remaining 18.75.
    bar.Draw(cr, 1, x - 24, H2 + 120 - filled, k ? 0x0000FF : 0xFF0000, 1, 1, filled / 8);
    bar.Draw(cr, 1, x - 24, H2 - 120, 0xFFFFFF, 1, 1, 30 - filled / 8);
  }
  // Counters.
  for (int i = 0; i < 4; ++i) {
    double x = W2 - 96 + 64 * i, y = H - 80;
    // The tinted plate goes first, so that the icon and count lie over it.
    icons.Draw(cr, 6, x - 32, y, 0xFF4040, 0.8);
    icons.Draw(cr, i, x - 32, y);
    centred(main, 8, i == 0 ? "24" : "3", x, y + 36, 0xFFFFFF);
  }
  // Creatures on a strip of cave floor.
  cairo_rectangle(cr, 150, 360, 720, 90);
  cairo_set_source_rgba(cr, 0.08, 0.06, 0.05, 0.85);
  cairo_fill(cr);
  dobb.Draw(cr, 0, 170, 372);
  dobb.Draw(cr, 14, 250, 372);
  dobb.Draw(cr, 46, 330, 372);
  const double angles[3] = {0, 120, 270};
  for (int m = 0; m < 3; ++m) {
    double cx = 480 + m * 90, cy = 404;
    // The two turned pieces are drawn before the body, which then covers them where they overlap.
    for (int side = -1; side <= 1; side += 2) nasties.DrawRotated(cr, 10, cx + side * 11, cy - 9, angles[m]);
    nasties.Draw(cr, 1 + m * 2, cx - 32, cy - 32);
  }
  nasties.Draw(cr, 13, 760, 372, 0xFFFFFF, 0.8);
  // Front end bits: a menu button, a dialogue window with gadgets, logos.
  logo.Draw(cr, 0, (W - logo.cw) / 2, 96, 0xFFFFFF, 1, 0.6, 0.6);
  Border(cr, borders, 200, 480, 624, 130, 1, true, 0xFF8080, 0.8);
  Border(cr, borders, 232, 500, 260, 40, 2, true, 0x32C864, 1);
  centred(main, 8, "Start Game", 362, 508, 0xFFFFFF);
  Border(cr, borders, 232, 550, 260, 40, 2, true, 0x646496, 1);
  centred(main, 8, "Display High Scores", 362, 558, 0xFFFFFF);
  double gx = 520, gy = 510;
  gui.Draw(cr, 3, gx, gy, 0x646496);
  // Six widths of 24 fill the 144 pixels between the left end and the right end at gx + 168.
  gui.Draw(cr, 5, gx + 24, gy, 0x646496, 1, 6, 1);
  gui.Draw(cr, 1, gx + 168, gy, 0x646496);
  gui.Draw(cr, 11, gx, gy);
  gui.Draw(cr, 9, gx + 168, gy);
  cairo_rectangle(cr, gx + 36, gy + 11, 120, 2);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  gui.Draw(cr, 12, gx + 24 + 60, gy);
  gui.Draw(cr, 6, gx + 210, gy, 0x32C864);
  gui.Draw(cr, 7, gx + 210, gy);
  gui.Draw(cr, 6, gx + 250, gy, 0x646496);
  gui.Draw(cr, 10, gx + 250, gy);
  Text(cr, main, 8, "The quick brown fox jumps over the lazy dog! 0123", gx - 10, gy + 50, 0xFFFFFF);
  centred(large, 20, "GET READY FOR", W2, 650 - 32, 0xFFFF00);
  small.Draw(cr, 0, W - 16 - small.cw, H - 16 - small.ch);
  cairo_restore(cr);
  // Any sheet added to the loads above must join this list, or its surface leaks.
  for (Art* a : {&back, &main, &rock, &large, &borders, &gui, &icons, &bar, &frame, &dobb,
                 &nasties, &logo, &small})
    if (a->s) cairo_surface_destroy(a->s);
}

}  // namespace

// A picture that cannot be read is reported and skipped; the result tells only whether the page
// was written.
bool MakeContactSheet(const std::string& gfxDir, const std::string& outPath) {
  const int width = 2200;
  struct Placed {
    cairo_surface_t* s;
    std::string name;
    double x, y, scale;
  };
  std::vector<Placed> placed;
  double x = 16, y = 16, rowH = 0;
  for (const char* name : kPictures) {
    cairo_surface_t* s = cairo_image_surface_create_from_png((gfxDir + name).c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "screenart: cannot read %s\n", name);
      cairo_surface_destroy(s);
      continue;
    }
    double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Pictures up to 600 wide are doubled, and the second term shrinks any that would pass the
    // margins: 3000 wide gives 2168 / 3000, about 0.72.
    double scale = std::min(w <= 600 ? 2.0 : 1.0, (width - 32) / w);
    if (x + w * scale > width - 16) {
      x = 16;
      y += rowH + 40;
      rowH = 0;
    }
    // The 20 pixels above the picture are its label strip, also counted in rowH. The list now owns
    // the surface until the drawing loop destroys it.
    placed.push_back({s, name, x, y + 20, scale});
    x += w * scale + 24;
    rowH = std::max(rowH, h * scale + 20);
  }
  double previewY = y + rowH + 40;
  int height = int(previewY + 768 + 40);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 0.12, 0.11, 0.13);
  cairo_paint(cr);
  TextStyle label;
  label.font = MainFontFile();
  label.size = 14;
  for (const Placed& p : placed) {
    double w = cairo_image_surface_get_width(p.s), h = cairo_image_surface_get_height(p.s);
    // A checker under each picture shows its transparency.
    cairo_save(cr);
    cairo_rectangle(cr, p.x, p.y, w * p.scale, h * p.scale);
    cairo_clip(cr);
    for (int cy = 0; cy < h * p.scale; cy += 16)
      for (int cx = 0; cx < w * p.scale; cx += 16) {
        // Neighbouring squares differ in parity: (16, 0) sums to 1 and is dark, (16, 16) sums to 2
        // and is light. The squares are laid before scaling, so they are the same size under every
        // picture.
        double v = ((cx / 16 + cy / 16) & 1) ? 0.22 : 0.28;
        cairo_set_source_rgb(cr, v, v * 0.95, v * 0.9);
        cairo_rectangle(cr, p.x + cx, p.y + cy, 16, 16);
        cairo_fill(cr);
      }
    cairo_translate(cr, p.x, p.y);
    cairo_scale(cr, p.scale, p.scale);
    cairo_set_source_surface(cr, p.s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    char text[200];
    std::snprintf(text, sizeof text, "%s  %dx%d", p.name.c_str(), int(w), int(h));
    double tw = TextWidth(cr, text, label);
    DrawText(cr, text, p.x + tw / 2, p.y - 10, label);
    cairo_surface_destroy(p.s);
  }
  DrawPreview(cr, gfxDir, 16, previewY);
  cairo_destroy(cr);
  bool ok = WritePng(out, outPath);
  cairo_surface_destroy(out);
  return ok;
}

}  // namespace screenart
