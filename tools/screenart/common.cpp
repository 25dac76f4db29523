/*
 * Provides the drawing tools shared by the art code: a sprite sheet cut into cells, path and
 * colour helpers, and centred text. The shape helpers only add to the current path and the colour
 * helpers only set the source, so a caller combines them and then fills or strokes. Fonts are
 * opened on first use and kept in a map for the whole file until ReleaseFonts empties it. Sheet
 * drawing goes through Begin and End in pairs, and Write comes after the last End.
 */
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "rgba_png.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <sys/stat.h>
#include <vector>

#include "screenart.h"

namespace screenart {

Sheet::Sheet(int cellW, int cellH, int frames, int columns)
    : cellW_(cellW), cellH_(cellH), columns_(columns) {
  // Rounds up, so a part-filled last row gets its space: 24 frames in 8 columns need 3 rows, 25
  // need 4.
  int rows = (frames + columns - 1) / columns;
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cellW * columns, cellH * rows);
  cr_ = cairo_create(surface_);
}

Sheet::~Sheet() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Moves the origin to the frame's cell and clips to it, so callers draw in cell coordinates and
// cannot spill into a neighbour. With 8 columns of 64 by 64 cells, frame 13 starts at (320, 64).
cairo_t* Sheet::Begin(int frame) {
  cairo_save(cr_);
  cairo_translate(cr_, (frame % columns_) * cellW_, (frame / columns_) * cellH_);
  cairo_rectangle(cr_, 0, 0, cellW_, cellH_);
  cairo_clip(cr_);
  cairo_new_path(cr_);
  return cr_;
}

// Undoes the save in Begin, and with it the clip, the origin and whatever else the drawing code
// set.
void Sheet::End() { cairo_restore(cr_); }

bool WritePng(cairo_surface_t* surface, const std::string& path) {
  if (WriteRgbaPng(surface, path)) return true;
  std::fprintf(stderr, "screenart: cannot write %s\n", path.c_str());
  return false;
}

bool Sheet::Write(const std::string& path) { return WritePng(surface_, path); }

void Rgb(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                        (rgb & 255) / 255.0, alpha);
}

static void AddStop(cairo_pattern_t* p, double at, uint32_t rgb, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, at, ((rgb >> 16) & 255) / 255.0,
                                    ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the corner to half the shorter side. A 40 by 10 box asked for radius 7 gets 5 and so
  // has fully round ends.
  r = std::min(r, std::min(w, h) / 2);
  // Keeps a line from being drawn from the current point to the first corner when the path already
  // holds something.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring does not discard the path, only the scale. A later stroke therefore has the same
  // width all round instead of being stretched with the ellipse.
  cairo_restore(cr);
}

void VGradient(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom,
               double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(p, 0, top, alpha);
  AddStop(p, 1, bottom, alpha);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so ours can go.
  cairo_pattern_destroy(p);
}

// Beyond r the outer colour continues. For a glow, give outerAlpha 0 so that nothing shows there.
void RGradient(cairo_t* cr, double cx, double cy, double r, uint32_t inner,
               uint32_t outer, double innerAlpha, double outerAlpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  AddStop(p, 0, inner, innerAlpha);
  AddStop(p, 1, outer, outerAlpha);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void Speckle(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int count,
             double size, uint32_t dark, uint32_t light, double alpha) {
  for (int i = 0; i < count; ++i) {
    // The random values are taken in a fixed order from the caller's generator. Adding, dropping
    // or reordering a draw changes all later speckles.
    double px = rng.Range(x, x + w), py = rng.Range(y, y + h);
    double r = size * rng.Range(0.4, 1.0);
    bool isDark = rng.Next() & 1;
    Rgb(cr, isDark ? dark : light, alpha * rng.Range(0.4, 1.0));
    cairo_new_path(cr);
    cairo_arc(cr, px, py, r, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// Fonts: one FreeType face per file, wrapped for cairo.
namespace {
FT_Library ftLibrary = nullptr;
std::map<std::string, cairo_font_face_t*> faces;

bool Exists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0;
}

// Opens a font once and then answers from the map, which owns the face; callers must not destroy
// it. A failure returns null and is not remembered, so the next call tries again.
cairo_font_face_t* FaceFor(const char* file) {
  auto it = faces.find(file);
  if (it != faces.end()) return it->second;
  if (!ftLibrary && FT_Init_FreeType(&ftLibrary) != 0) return nullptr;
  FT_Face face;
  if (FT_New_Face(ftLibrary, file, 0, &face) != 0) {
    std::fprintf(stderr, "screenart: cannot open font %s\n", file);
    return nullptr;
  }
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
  faces[file] = cf;
  return cf;
}
}  // namespace

// The first of the files that is there, or null.
static const char* FirstPresent(std::initializer_list<const char*> candidates) {
  for (const char* c : candidates)
    if (Exists(c)) return c;
  return nullptr;
}

const char* MainFontFile() {
  return FirstPresent({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
}

const char* CondensedFontFile() {
  return FirstPresent({"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"});
}

// Listed by preference; the last entry is the same file that MainFontFile looks for.
const char* RockFontFile() {
  return FirstPresent({
      "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf",
      "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-ExtraBold.otf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
  });
}

void ReleaseFonts() {
  for (auto& f : faces) cairo_font_face_destroy(f.second);
  // Emptied so that a later FaceFor opens the file again instead of returning a released face.
  faces.clear();
}

static void SetFont(cairo_t* cr, const TextStyle& style) {
  cairo_set_font_face(cr, FaceFor(style.font));
  cairo_set_font_size(cr, style.size);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  // Hinting is off so that letter shapes and spacing scale smoothly with the size and are not
  // pulled to whole pixels.
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

// Measures the inked width without outline or shadow, and leaves the font set on the context.
double TextWidth(cairo_t* cr, const std::string& text, const TextStyle& style) {
  SetFont(cr, style);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.width;
}

void DrawText(cairo_t* cr, const std::string& text, double cx, double cy,
              const TextStyle& style) {
  cairo_save(cr);
  SetFont(cr, style);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Centres the ink, not the pen position. With width 40 and x_bearing 2, a centre of 100 gives x
  // 78, and the ink runs from 80 to 120.
  double x = cx - e.width / 2 - e.x_bearing;
  double y = cy - e.height / 2 - e.y_bearing;
  if (style.shadow > 0) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + style.shadow, y + style.shadow);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_set_line_width(cr, style.outlineWidth * 2 + 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  if (style.outlineWidth > 0) {
    Rgb(cr, style.outline);
    // Doubled because half of the line falls inside the letters, where the fill below covers it.
    // The outline must therefore come first.
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  VGradient(cr, y + e.y_bearing, y + e.y_bearing + e.height, style.top, style.bottom);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace screenart
