// Glyph sheets: one glyph per square cell, character 32 + n in frame n. Each
// glyph's ink starts a little in from the cell's left edge and nothing else
// in the cell is visible, because the game measures a glyph's advance as the
// rightmost visible column plus one.
//
// The faces are condensed and closely set so that the texts the screens
// place in fixed rooms fit them at 1024 x 768: a fifteen-letter name in the
// profile list, a seven-digit score beside its label, the longest headings
// of the large font inside the screen's frame. tests/data/text_fit_test.cpp
// holds the rooms.
#include <cmath>
#include <cstdio>

#include "screenart.h"

namespace screenart {
namespace {

struct FontSpec {
  const char* file;
  const char* name;
  int cell;
  int last;          // last character code
  double capHeight;  // pixels
  double baseline;   // row of the baseline
  double margin;     // empty columns at the left
  double outline;    // dark outline width (0: none)
  double shadow;     // drop shadow offset (0: none)
  bool rock;         // carved stone look
  double squeeze;    // horizontal scale of the face (1: as drawn)
};

// Font size that gives the wanted height of a capital H.
double SizeForCaps(cairo_t* cr, const FontSpec& f) {
  TextStyle probe;
  probe.font = f.file;
  probe.size = 100;
  cairo_save(cr);
  cairo_set_font_size(cr, 100);
  TextWidth(cr, "H", probe);  // sets the face
  cairo_text_extents_t e;
  cairo_text_extents(cr, "H", &e);
  cairo_restore(cr);
  return 100 * f.capHeight / e.height;
}

void DrawGlyph(cairo_t* cr, const FontSpec& f, double size, char c, uint32_t seed) {
  char text[2] = {c, 0};
  TextStyle style;
  style.font = f.file;
  style.size = size;
  TextWidth(cr, text, style);  // selects the face and size
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  double pad = f.outline;
  double inkW = e.width + 2 * pad + f.shadow;
  double room = f.cell - f.margin - 1;
  double sx = f.squeeze;
  if (inkW * sx > room) sx = room / inkW;

  cairo_save(cr);
  // Column 0 stays empty even where the smoothing of a curve would reach
  // it, so that no glyph touches the one set before it.
  cairo_rectangle(cr, 1, 0, f.cell - 1, f.cell);
  cairo_clip(cr);
  // Leftmost ink (outline included) on column `margin`.
  cairo_translate(cr, f.margin + pad * sx, 0);
  cairo_scale(cr, sx, 1);
  cairo_new_path(cr);
  cairo_move_to(cr, -e.x_bearing, f.baseline);
  cairo_text_path(cr, text);
  cairo_path_t* path = cairo_copy_path(cr);
  double top = f.baseline + e.y_bearing, bottom = top + e.height;

  if (f.shadow > 0) {
    cairo_save(cr);
    cairo_translate(cr, f.shadow / sx, f.shadow);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  if (f.outline > 0) {
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0.17, 0.17, 0.17, 1);
    cairo_set_line_width(cr, 2 * f.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  if (f.rock)
    VGradient(cr, top, bottom, 0xFFFFFF, 0xB8B8B8);
  else
    cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);

  if (f.rock) {
    // Carved look: a shade along the lower right edges and a few pits, all
    // kept inside the letter.
    cairo_save(cr);
    cairo_clip(cr);
    double d = f.cell / 32.0;
    cairo_translate(cr, -1.2 * d, -1.2 * d);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0.48, 0.48, 0.48, 0.55);
    cairo_set_line_width(cr, 1.6 * d);
    cairo_stroke(cr);
    cairo_translate(cr, 2.0 * d, 2.0 * d);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 1.0 * d);
    cairo_stroke(cr);
    Rng rng(seed);
    Speckle(cr, rng, e.x_bearing - e.x_bearing, top, e.width + 2, e.height, int(6 * d * d),
            0.9 * d, 0x6C6C6C, 0xFFFFFF, 0.45);
    cairo_restore(cr);
  }
  cairo_new_path(cr);
  cairo_path_destroy(path);
  cairo_restore(cr);
}

bool MakeFont(const std::string& gfxDir, const FontSpec& f) {
  if (!f.file) {
    std::fprintf(stderr, "screenart: no font file for %s\n", f.name);
    return false;
  }
  int frames = f.last - 32 + 1;
  Sheet sheet(f.cell, f.cell, frames, 16);
  double size = SizeForCaps(sheet.Cr(), f);
  for (int n = 1; n < frames; ++n) {
    cairo_t* cr = sheet.Begin(n);
    DrawGlyph(cr, f, size, char(32 + n), 1000u * f.cell + n);
    sheet.End();
  }
  return sheet.Write(gfxDir + f.name);
}

}  // namespace

bool MakeFonts(const std::string& gfxDir) {
  const FontSpec specs[] = {
      {CondensedFontFile(), "fontMain.png", 24, 126, 12.5, 18, 1, 0, 1, false, 0.86},
      {RockFontFile(), "fontRock.png", 32, 90, 20, 25, 1, 1.5, 0, true, 0.83},
      {RockFontFile(), "fontLargeRock.png", 64, 90, 42, 52, 1, 3, 0, true, 0.83},
  };
  bool ok = true;
  for (const FontSpec& f : specs) ok = MakeFont(gfxDir, f) && ok;
  return ok;
}

}  // namespace screenart
