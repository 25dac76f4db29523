// tileart: draws the cave's pictures into the game's data folder.
//
//   tileart <data folder>                 writes every picture
//   tileart <data folder> --contact FILE  also writes a contact sheet of them
//                                         with a sample cave, for looking at
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "sheets.h"

namespace tileart {

// Each entry gives path, cell width and height, columns, rows and frame count. The tile sheet has
// 16 × 12 = 192 cells for 190 frames. A namespace-scope const is normally private to its source
// file; the extern declarations in sheets.h are what let other sources link to these.
const Layout kTileLayout{"Gfx/map64.png", 64, 64, 16, 12, 190};
const Layout kAnimLayout{"Gfx/mapAnim.png", 64, 64, 8, 6, 48};
const Layout kEarthLayout{"Gfx/earth.png", 32, 32, 6, 6, 36};
const Layout kGloopLayout{"Gfx/gloop.png", 32, 32, 13, 1, 13};
const Layout kGemsLayout{"Gfx/gems.png", 64, 64, 6, 1, 6};
const Layout kShimmerLayout{"Gfx/shimmer.png", 64, 64, 7, 3, 21};
const Layout kExplosionLayout{"Gfx/explosion.png", 64, 64, 10, 1, 10};
const Layout kScoresLayout{"Gfx/scores.png", 64, 64, 6, 1, 6};
const Layout kBubblesLayout{"GfX/bubbles.png", 64, 64, 3, 1, 3};
const Layout kBackdropLayout{"Gfx/backgrounds.png", 256, 256, 2, 2, 4};
const Layout kDustLayout{"Gfx/dust.png", 512, 512, 1, 1, 1};

namespace {

// Pairs a finished sheet with its layout. Both pointers are borrowed: main frees the sheets. A
// vector of these keeps the order of the job table, while the map of sheets sorts by name.
struct Built {
  const Layout* layout;
  art::Sheet* sheet;
};

// ------------------------------------------------------------ contact sheet

// A small cave drawn from the sheets the way the game lays them out.
const char* kScene[] = {
    "####################",
    "#....o..e.....#....#",
    "#.g.......s...#.GG.#",
    "#...###..k..o.#.GG.#",
    "#..#####......##...#",
    "#.. ##  .g.o.  ..h.#",
    "#........... ..... #",
    "#.BONUS..  ##..t.x.#",
    "#......c..##..p....#",
    "####################",
};

// Turns a mask of open sides (1 above, 2 right, 4 below, 8 left) into a wall piece number. All
// sixteen masks are listed; a value outside 0 to 15 would make at() throw.
int PieceFor(int sides) {
  static const std::map<int, int> pieces = {{0, 0},  {9, 1},  {3, 2},  {6, 3},  {12, 4}, {1, 5},
                                            {2, 6},  {4, 7},  {8, 8},  {15, 9}, {11, 10},
                                            {7, 11}, {14, 12}, {13, 13}, {10, 14}, {5, 15}};
  return pieces.at(sides);
}

// Draws one frame with its top left corner at (x, y). The clip is needed because the source is the
// whole sheet, shifted so that the wanted cell lands on the origin; without it the neighbouring
// cells would show too. Save and restore keep the clip and scale from leaking into the caller's
// context.
void Paint(cairo_t* cr, const art::Sheet& s, int frame, double x, double y, double scale = 1,
           double alpha = 1) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_rectangle(cr, 0, 0, s.CellW(), s.CellH());
  cairo_clip(cr);
  cairo_set_source_surface(cr, s.Surface(), -s.CellX(frame), -s.CellY(frame));
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void DrawScene(cairo_t* cr, std::map<std::string, art::Sheet*>& sheets, double ox, double oy,
               double scale) {
  const art::Sheet& tiles = *sheets["tiles"];
  const int rows = sizeof(kScene) / sizeof(kScene[0]);
  // The first row sets the width for all, so every row of the scene must be as long as it.
  const int cols = int(std::string(kScene[0]).size());
  // Outside the scene counts as wall, so the border walls get no open side facing outwards.
  auto at = [&](int x, int y) -> char {
    if (x < 0 || y < 0 || x >= cols || y >= rows) return '#';
    return kScene[y][x];
  };
  // Earth joins up with walls and 's' cells as well as other earth, so no edge is drawn between
  // them.
  auto solid = [&](int x, int y) { return at(x, y) == '#' || at(x, y) == '.' || at(x, y) == 's'; };
  const double c = 64 * scale;
  // Backdrop.
  cairo_save(cr);
  // Backdrop tiles can overhang the scene: at full size it is 640 high, which is two and a half
  // tiles of 256, and the clip cuts off the rest.
  cairo_rectangle(cr, ox, oy, cols * c, rows * c);
  cairo_clip(cr);
  for (double y = 0; y < rows * c; y += 256 * scale)
    for (double x = 0; x < cols * c; x += 256 * scale)
      Paint(cr, *sheets["backdrops"], 0, ox + x, oy + y, scale);
  cairo_restore(cr);
  int gem = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      const char ch = at(x, y);
      const double px = ox + x * c, py = oy + y * c;
      switch (ch) {
        case '#': {
          // Collects the sides that don't touch another wall. The wall at column 4, row 3 is open
          // above and on the left: 1 + 8 = 9, which is piece 1, so with first at 46 it draws frame
          // 47.
          const int sides = (at(x, y - 1) != '#' ? 1 : 0) | (at(x + 1, y) != '#' ? 2 : 0) |
                            (at(x, y + 1) != '#' ? 4 : 0) | (at(x - 1, y) != '#' ? 8 : 0);
          // Picks one of three wall sets by position, so the sample shows each of them. A set is
          // 16 consecutive frames in piece order.
          const int first = (y >= 4 && y <= 5 && x < 8) ? 130 : ((x >= 10 && y >= 7) ? 62 : 46);
          Paint(cr, tiles, first + PieceFor(sides), px, py, scale);
          break;
        }
        case '.': {
          // Rows are the neighbour cases worked out below; columns are the quarters top left, top
          // right, bottom left, bottom right.
          const int frames[7][4] = {{7, 10, 25, 28}, {33, 32, 3, 2},   {31, 34, 1, 4},
                                    {23, 18, 17, 12}, {11, 6, 29, 24}, {35, 30, 5, 0},
                                    {21, 20, 15, 14}};
          for (int q = 0; q < 4; ++q) {
            const int dx = (q & 1) ? 1 : -1, dy = (q & 2) ? 1 : -1;
            // Each quarter looks only at the three neighbours touching its own corner: vertical,
            // horizontal and diagonal. At column 1, row 1 the top left quarter has wall on all
            // three, so it takes row 6, frame 21.
            const bool v = solid(x, y + dy), h = solid(x + dx, y), d = solid(x + dx, y + dy);
            int row;
            if (!v && !h) row = 0;
            else if (!v) row = d ? 2 : 1;
            else if (!h) row = d ? 4 : 3;
            else row = d ? 6 : 5;
            Paint(cr, *sheets["earth"], frames[row][q], px + ((q & 1) ? 32 : 0) * scale,
                  py + ((q & 2) ? 32 : 0) * scale, scale);
          }
          break;
        }
        case 'G': {
          // Unlike earth, gloop joins only to other gloop, so it keeps its rim against walls.
          auto gl = [&](int gx, int gy) { return at(gx, gy) == 'G'; };
          const int frames[5][4] = {{1, 2, 4, 3}, {5, 5, 7, 7}, {8, 6, 8, 6}, {9, 10, 12, 11},
                                    {0, 0, 0, 0}};
          for (int q = 0; q < 4; ++q) {
            const int dx = (q & 1) ? 1 : -1, dy = (q & 2) ? 1 : -1;
            const bool v = gl(x, y + dy), h = gl(x + dx, y);
            // The diagonal matters only when both straight neighbours are gloop. In the 2 × 2
            // pool, the quarters that meet in the middle get row 4, the plain frame 0.
            int row = !v && !h ? 0 : (!v ? 1 : (!h ? 2 : (gl(x + dx, y + dy) ? 4 : 3)));
            Paint(cr, *sheets["gloop"], frames[row][q], px + ((q & 1) ? 32 : 0) * scale,
                  py + ((q & 2) ? 32 : 0) * scale, scale, 0.8);
          }
          Paint(cr, *sheets["anim"], 3, px, py, scale, 0.8);
          break;
        }
        case 'o':
          Paint(cr, tiles, 2, px, py, scale);
          Paint(cr, tiles, 173, px, py, scale, 0.9);
          break;
        case 'g':
          Paint(cr, *sheets["gems"], gem++ % 6, px, py, scale);
          // The counter has already moved on, so this puts the shimmer over the second gem only.
          if (gem == 2) Paint(cr, *sheets["shimmer"], 9, px, py, scale);
          break;
        case 'e': Paint(cr, tiles, 31, px, py, scale); break;
        case 's': Paint(cr, tiles, 5, px, py, scale); break;
        case 'k': Paint(cr, tiles, 9, px, py, scale); break;
        case 'h': Paint(cr, tiles, 45, px, py, scale); break;
        case 'x': Paint(cr, *sheets["anim"], 26, px, py, scale); break;
        case 't': Paint(cr, *sheets["anim"], 18, px, py, scale); break;
        case 'p': Paint(cr, tiles, 16, px, py, scale); break;
        case 'c': Paint(cr, tiles, 27, px, py, scale); break;
        case 'B': Paint(cr, tiles, 39, px, py, scale); break;
        case 'O': Paint(cr, tiles, 40, px, py, scale); break;
        case 'N': Paint(cr, tiles, 41, px, py, scale); break;
        case 'U': Paint(cr, tiles, 42, px, py, scale); break;
        case 'S': Paint(cr, tiles, 43, px, py, scale); break;
        default: break;
      }
    }
  }
}

// Takes over the surface and releases it whether or not the write succeeds, so callers must not
// use it afterwards.
bool WriteSurface(cairo_surface_t* s, const std::string& path) {
  const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

// Writes the sample cave (at full and at the map view's quarter size) to
// `path` and every sheet, on a checkerboard with its cell grid, to the same
// name with "-sheets" added.
bool WriteContact(const std::string& path, std::map<std::string, art::Sheet*>& sheets,
                  const std::vector<Built>& built) {
  const int cols = int(std::string(kScene[0]).size());
  const int rows = sizeof(kScene) / sizeof(kScene[0]);
  // Height for 10 rows is 860: 640 for the full-size cave, 160 for the quarter-size one and three
  // margins of 20.
  cairo_surface_t* cave = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * 64 + 40,
                                                     rows * 80 + 60);
  cairo_t* cr = cairo_create(cave);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  DrawScene(cr, sheets, 20, 20, 1);
  DrawScene(cr, sheets, 20, 40 + rows * 64, 0.25);
  cairo_destroy(cr);
  bool ok = WriteSurface(cave, path);

  const int width = 1064;
  int height = 20;
  for (const Built& b : built) {
    cairo_surface_t* s = b.sheet->Surface();
    // This scale and the gap of 30 must match the drawing loop below, or the last sheets would run
    // off the image. A sheet 520 wide doubles to 1040, which still fits beside the left margin of
    // 20.
    const int k = cairo_image_surface_get_width(s) <= 520 ? 2 : 1;
    height += cairo_image_surface_get_height(s) * k + 30;
  }
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr = cairo_create(out);
  cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
  cairo_paint(cr);
  double y = 20;
  for (const Built& b : built) {
    cairo_surface_t* s = b.sheet->Surface();
    const int k = cairo_image_surface_get_width(s) <= 520 ? 2 : 1;  // small sheets doubled
    const int w = cairo_image_surface_get_width(s) * k, h = cairo_image_surface_get_height(s) * k;
    for (int cy = 0; cy < h; cy += 8)
      for (int cx = 0; cx < w && 20 + cx < width; cx += 8) {
        // Alternating squares make the transparent parts of a sheet visible.
        const bool dark = ((cx / 8) + (cy / 8)) % 2;
        cairo_set_source_rgb(cr, dark ? 0.22 : 0.3, dark ? 0.22 : 0.3, dark ? 0.25 : 0.33);
        cairo_rectangle(cr, 20 + cx, y + cy, 8, 8);
        cairo_fill(cr);
      }
    cairo_save(cr);
    cairo_translate(cr, 20, y);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, s, 0, 0);
    // The filter belongs to the current source, so it has to be set after it. Nearest keeps
    // doubled pixels sharp instead of blurring them.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
    cairo_set_line_width(cr, 1);
    // The half-pixel offset centres a line on one pixel column, and <= includes the closing edge.
    for (int gx = 0; gx <= w; gx += b.sheet->CellW() * k) {
      cairo_move_to(cr, 20 + gx + 0.5, y);
      cairo_line_to(cr, 20 + gx + 0.5, y + h);
    }
    for (int gy = 0; gy <= h; gy += b.sheet->CellH() * k) {
      cairo_move_to(cr, 20, y + gy + 0.5);
      cairo_line_to(cr, 20 + w, y + gy + 0.5);
    }
    // One stroke for the whole grid, so crossings don't get brighter than the lines.
    cairo_stroke(cr);
    y += h + 30;
  }
  cairo_destroy(cr);
  std::string sheetsPath = path;
  const size_t dot = sheetsPath.rfind(".png");
  // "cave.png" becomes "cave-sheets.png"; a path without ".png" gets the suffix at its end.
  sheetsPath.insert(dot == std::string::npos ? sheetsPath.size() : dot, "-sheets");
  // The write comes first in the condition so that this sheet is still written and its surface
  // freed when the cave failed.
  return WriteSurface(out, sheetsPath) && ok;
}

}  // namespace
}  // namespace tileart

int main(int argc, char** argv) {
  using namespace tileart;
  // Exit codes: 2 for wrong arguments, 1 if any picture failed, 0 otherwise.
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--contact")) {
    std::fprintf(stderr, "usage: tileart <data folder> [--contact FILE]\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  struct Job {
    const char* name;
    const Layout* layout;
    void (*build)(art::Sheet&);
  };
  // The names are the keys DrawScene looks up. Renaming one here alone would make its lookup yield
  // a null pointer, which is then dereferenced.
  const Job jobs[] = {
      {"tiles", &kTileLayout, BuildTiles},         {"anim", &kAnimLayout, BuildAnimTiles},
      {"earth", &kEarthLayout, BuildEarth},        {"gloop", &kGloopLayout, BuildGloop},
      {"gems", &kGemsLayout, BuildGems},           {"shimmer", &kShimmerLayout, BuildShimmer},
      {"explosion", &kExplosionLayout, BuildExplosion},
      {"scores", &kScoresLayout, BuildScores},     {"bubbles", &kBubblesLayout, BuildBubbles},
      {"backdrops", &kBackdropLayout, BuildBackdrops}, {"dust", &kDustLayout, BuildDust},
  };
  std::map<std::string, art::Sheet*> sheets;
  std::vector<Built> built;
  int failures = 0;
  for (const Job& job : jobs) {
    const Layout& l = *job.layout;
    auto* sheet = new art::Sheet(l.cellW, l.cellH, l.columns, l.rows);
    job.build(*sheet);
    const std::filesystem::path out = root / l.file;
    // Passing an error code stops a failed folder creation from throwing; the failure shows up in
    // the write that follows.
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    if (!sheet->Write(out.string())) {
      std::fprintf(stderr, "tileart: cannot write %s\n", out.string().c_str());
      // A failed write is counted and the loop goes on, so the other pictures are still produced
      // and the contact sheet can still use this one from memory.
      ++failures;
    }
    sheets[job.name] = sheet;
    built.push_back({job.layout, sheet});
  }
  if (argc == 4 && !WriteContact(argv[3], sheets, built)) {
    std::fprintf(stderr, "tileart: cannot write %s\n", argv[3]);
    ++failures;
  }
  // The sheets must outlive WriteContact, which reads them through both the map and the vector;
  // each is in the map once, so it is deleted once.
  for (auto& [name, sheet] : sheets) delete sheet;
  return failures ? 1 : 0;
}
