// Drawing helpers shared by the cave-picture generator: surfaces and sheets,
// periodic noise, a per-pixel shape shader, colours and a stroked lettering.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct RGB {
  double r = 0, g = 0, b = 0;
};
RGB Mix(const RGB& a, const RGB& b, double t);
RGB Scale(const RGB& c, double k);
RGB Hex(uint32_t rgb);
void SetColour(cairo_t* cr, const RGB& c, double alpha = 1.0);

// A sheet of equal cells, numbered in reading order.
class Sheet {
 public:
  Sheet(int cellW, int cellH, int columns, int rows);
  ~Sheet();
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  int CellW() const { return cellW_; }
  int CellH() const { return cellH_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int CellX(int frame) const { return (frame % columns_) * cellW_; }
  int CellY(int frame) const { return (frame / columns_) * cellH_; }
  cairo_surface_t* Surface() const { return surface_; }

  // Runs `draw` with a context whose origin is the cell's top-left corner and
  // whose drawing is clipped to the cell.
  void Draw(int frame, const std::function<void(cairo_t*)>& draw);
  bool Write(const std::string& path) const;

 private:
  int cellW_, cellH_, columns_, rows_;
  cairo_surface_t* surface_;
};

// Deterministic pseudo-random numbers (no time, no machine in them).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next();
  double Unit();                           // [0, 1)
  double Range(double lo, double hi);      // [lo, hi)

 private:
  uint64_t state_;
};

uint32_t Hash(int x, int y, uint32_t seed);
double HashUnit(int x, int y, uint32_t seed);
// Value noise in [0, 1], periodic with `period` lattice cells at frequency 1.
double Noise(double x, double y, int period, uint32_t seed);
// Fractal sum of noise octaves; x and y in pixels of a tile `size` wide that
// the result repeats over; `cells` lattice cells across the tile at octave 0.
double Fbm(double x, double y, double size, int cells, int octaves, uint32_t seed);
// Periodic cellular noise: distances to the nearest and second-nearest
// feature point and a number naming the nearest one.
struct Cellular {
  double f1, f2;
  uint32_t id;
};
Cellular Cells(double x, double y, double size, int cells, uint32_t seed);

// Per-pixel shape shading. `sd` is the signed distance to the shape's edge,
// positive inside, in pixels of the shape's own coordinates; `tex` gives the
// colour of the material there. The rim along the edge is lit from the top
// left.
struct Material {
  std::function<RGB(double x, double y)> tex;
  double rim = 4.0;        // width of the lit bevel
  double light = 0.45;     // bevel strength
  double outline = 1.3;    // width of the dark outline
  RGB outlineColour{0.08, 0.05, 0.04};
  double alpha = 1.0;      // opacity inside the shape
};
// Shades the w × h pixels at (ox, oy) of `surface`; pixel (i, j) shows shape
// point (sx + i + 0.5, sy + j + 0.5). Overwrites what was there.
void ShadeShape(cairo_surface_t* surface, int ox, int oy, int w, int h, double sx,
                double sy, const std::function<double(double, double)>& sd,
                const Material& m);
// Signed distance (positive inside) of a rounded box.
double RoundBox(double x, double y, double x0, double y0, double x1, double y1, double r);

// Stroked lettering for digits, capitals, "!", "?", "+" and blank: glyphs on
// a 4 × 6 grid, `height` pixels tall, starting at (x, y) top-left.
double TextWidth(const std::string& text, double height);
void TextPath(cairo_t* cr, const std::string& text, double x, double y, double height);
// Draws text centred on (cx, cy): a dark outline, the fill colour and a light
// upper stroke.
void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, double height,
              double weight, const RGB& fill, const RGB& outline);

// Paths for common shapes.
void StarPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner,
              double rotation);
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void HeartPath(cairo_t* cr, double cx, double cy, double size);

}  // namespace art
