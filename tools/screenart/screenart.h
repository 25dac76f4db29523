// Screen art generator: the hero and creature sheets, the glyph sheets, the
// panel and gadget pieces, the HUD pieces and the whole-screen pictures, all
// drawn with cairo. Output depends on nothing but this code and the fonts.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

namespace screenart {

// A picture cut into equal cells, drawn cell by cell.
class Sheet {
 public:
  Sheet(int cellW, int cellH, int frames, int columns);
  ~Sheet();
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  // Starts drawing frame n: origin at the cell's top-left, clipped to it.
  cairo_t* Begin(int frame);
  void End();
  cairo_t* Cr() { return cr_; }
  cairo_surface_t* Surface() { return surface_; }
  int CellW() const { return cellW_; }
  int CellH() const { return cellH_; }
  bool Write(const std::string& path);

 private:
  int cellW_, cellH_, columns_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Writes a surface as an RGBA PNG.
bool WritePng(cairo_surface_t* surface, const std::string& path);

// Small deterministic generator for textures (never seeded from the clock).
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
  double Range(double a, double b) { return a + (b - a) * Unit(); }

 private:
  uint32_t state_;
};

// Drawing helpers.
void Rgb(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Vertical linear gradient from top colour to bottom colour as the source.
void VGradient(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom,
               double alpha = 1.0);
// Radial gradient centred on (cx, cy) as the source.
void RGradient(cairo_t* cr, double cx, double cy, double r, uint32_t inner,
               uint32_t outer, double innerAlpha = 1.0, double outerAlpha = 1.0);
// Speckles dark and light dots over the current clip (rock texture).
void Speckle(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int count,
             double size, uint32_t dark, uint32_t light, double alpha);
// Draws text in a font file centred at (cx, cy) with fill and outline.
struct TextStyle {
  const char* font = nullptr;  // font file
  double size = 32;
  uint32_t top = 0xFFFFFF, bottom = 0xC0C0C0;  // fill gradient
  uint32_t outline = 0x202020;
  double outlineWidth = 0;
  double shadow = 0;  // drop-shadow offset (0: none)
};
void DrawText(cairo_t* cr, const std::string& text, double cx, double cy,
              const TextStyle& style);
double TextWidth(cairo_t* cr, const std::string& text, const TextStyle& style);

// Font files found on this machine (Debian's packages).
const char* MainFontFile();
// The main glyph sheet's face: the same family, condensed.
const char* CondensedFontFile();
const char* RockFontFile();
void ReleaseFonts();

// Generators; each writes its files into gfxDir (ending in "/").
bool MakeFonts(const std::string& gfxDir);
bool MakeCharacters(const std::string& gfxDir);
bool MakeInterface(const std::string& gfxDir);
bool MakePictures(const std::string& gfxDir);
// The contact sheet of every picture this tool makes (tools-only view).
bool MakeContactSheet(const std::string& gfxDir, const std::string& outPath);

}  // namespace screenart
