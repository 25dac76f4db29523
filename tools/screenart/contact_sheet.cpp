// Contact sheet: every picture of the screen art laid out on a dark
// backdrop with its name, for looking the art over.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "screenart.h"

namespace screenart {

static const char* kPictures[] = {
    "fontMain.png", "fontRock.png", "fontLargeRock.png", "dobb.png", "nasties.png",
    "borders.png", "guiButtons.png", "gameIcons.png", "bar.png", "gameBorder.png",
    "title.png", "titleBack.png", "ktrLogoIntro.png", "progressBar.png", "presents.png",
    "gameOver.png", "timeOut.png", "ouch.png", "theEnd.png", "gameLogo.png",
    "ktrLogo.png", "sky.png",
};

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
    double scale = std::min(w <= 600 ? 2.0 : 1.0, (width - 32) / w);
    if (x + w * scale > width - 16) {
      x = 16;
      y += rowH + 40;
      rowH = 0;
    }
    placed.push_back({s, name, x, y + 20, scale});
    x += w * scale + 24;
    rowH = std::max(rowH, h * scale + 20);
  }
  int height = int(y + rowH + 40);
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
  cairo_destroy(cr);
  bool ok = WritePng(out, outPath);
  cairo_surface_destroy(out);
  return ok;
}

}  // namespace screenart
