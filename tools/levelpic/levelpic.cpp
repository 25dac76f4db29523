// bvlevelpic: draws a level of a level source as a picture.
//
//   bvlevelpic SOURCE LEVEL OUT.png [--cell N]
//
// SOURCE is a level source in the level compiler's format, LEVEL counts from
// 1. Every cell is drawn with its frame of the game's tile sheet
// ("Gfx/map64.png" of the built game data) at N pixels (default 32); a
// transporter's link is drawn as a blue line to its destination, a pad's as
// a red line to the cell it blows up. Exit status 2 on bad input.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cave/object_tables.h"
#include "levels/level_source.h"
#include "printable.h"
#include "rgba_png.h"

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--cell")) {
    std::fprintf(stderr, "usage: bvlevelpic SOURCE LEVEL OUT.png [--cell N]\n");
    return 2;
  }
  const int cell = argc == 6 ? std::atoi(argv[5]) : 32;
  LevelSource src = ReadLevelSource(argv[1], false);
  if (!src.set) {
    std::fprintf(stderr, "bvlevelpic: %s\n",
                 src.errors.empty() ? "bad source" : Printable(src.errors[0]).c_str());
    return 2;
  }
  const int index = std::atoi(argv[2]) - 1;
  if (index < 0 || size_t(index) >= src.set->levels.size() || cell < 4 || cell > 128) {
    std::fprintf(stderr, "bvlevelpic: no level %s, or a cell size out of 4 to 128\n",
                 Printable(argv[2]).c_str());
    return 2;
  }
  const std::string sheetPath = std::string(BV_LEVELPIC_DATA_DIR) + "Gfx/map64.png";
  cairo_surface_t* sheet = cairo_image_surface_create_from_png(sheetPath.c_str());
  if (cairo_surface_status(sheet) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "bvlevelpic: cannot read %s\n", sheetPath.c_str());
    return 2;
  }
  const int perRow = cairo_image_surface_get_width(sheet) / 64;
  const TLevel& lv = *src.set->levels[size_t(index)];
  cairo_surface_t* out =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, lv.width * cell, lv.height * cell);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 0.08, 0.07, 0.06);
  cairo_paint(cr);
  const double scale = cell / 64.0;
  for (int y = 0; y < lv.height; ++y) {
    for (int x = 0; x < lv.width; ++x) {
      const int code = lv.map[x][y];
      if (code <= 0 || code >= kObjectCodes) continue;
      const int frame = objImages[size_t(code)];
      if (frame == 0) continue;
      cairo_save(cr);
      cairo_rectangle(cr, x * cell, y * cell, cell, cell);
      cairo_clip(cr);
      cairo_translate(cr, x * cell, y * cell);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, sheet, -64.0 * (frame % perRow), -64.0 * (frame / perRow));
      cairo_paint(cr);
      cairo_restore(cr);
    }
  }
  auto link = [&](const int (&row)[4], double r, double g, double b) {
    cairo_set_source_rgba(cr, r, g, b, 0.8);
    cairo_set_line_width(cr, cell / 10.0 + 1);
    cairo_move_to(cr, (row[0] + 0.5) * cell, (row[1] + 0.5) * cell);
    cairo_line_to(cr, (row[2] + 0.5) * cell, (row[3] + 0.5) * cell);
    cairo_stroke(cr);
    cairo_arc(cr, (row[2] + 0.5) * cell, (row[3] + 0.5) * cell, cell / 6.0, 0, 6.3);
    cairo_fill(cr);
  };
  for (int i = 0; i < lv.numTrans; ++i) link(lv.trans[i], 0.2, 0.6, 1.0);
  for (int i = 0; i < lv.numPads; ++i) link(lv.pads[i], 1.0, 0.2, 0.2);
  cairo_destroy(cr);
  const bool written = WriteRgbaPng(out, argv[3]);
  cairo_surface_destroy(out);
  cairo_surface_destroy(sheet);
  if (!written) {
    std::fprintf(stderr, "bvlevelpic: cannot write %s\n", Printable(argv[3]).c_str());
    return 2;
  }
  return 0;
}
