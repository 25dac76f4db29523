// The cave's picture sheets: what each builder fills and the drawings that
// more than one sheet shares.
#pragma once
#include "art.h"

namespace tileart {

// Sheet layouts (cell size, columns, rows) as the generator writes them.
struct Layout {
  const char* file;  // path below the data folder
  int cellW, cellH, columns, rows, frames;
};
extern const Layout kTileLayout, kAnimLayout, kEarthLayout, kGloopLayout, kGemsLayout,
    kShimmerLayout, kExplosionLayout, kScoresLayout, kBubblesLayout, kBackdropLayout,
    kDustLayout;

// "Gfx/map64.png": object pictures, walls, verdicts, pointers, stars.
void BuildTiles(art::Sheet& sheet);
// "Gfx/mapAnim.png": the frames named by "Gfx/tileData.ini".
void BuildAnimTiles(art::Sheet& sheet);
// "Gfx/earth.png": the 36 earth quarters.
void BuildEarth(art::Sheet& sheet);
// "Gfx/gloop.png": the 13 gloop quarters.
void BuildGloop(art::Sheet& sheet);
void BuildGems(art::Sheet& sheet);
void BuildShimmer(art::Sheet& sheet);
void BuildExplosion(art::Sheet& sheet);
void BuildScores(art::Sheet& sheet);
void BuildBubbles(art::Sheet& sheet);
void BuildBackdrops(art::Sheet& sheet);
void BuildDust(art::Sheet& sheet);

// Shared drawings.
art::RGB KeyColour(int colour);  // keys and safes, colours 0 to 3
art::RGB GemColour(int colour);  // gems, colours 0 to 5
void DrawGem(cairo_t* cr, int colour, double cx, double cy, double size);
void DrawEarthCell(cairo_surface_t* surface, int ox, int oy);  // a whole 64 × 64 earth block
void DrawGloopBlob(cairo_surface_t* surface, int ox, int oy);  // a lone 64 × 64 gloop cell
// A wall piece of a family style into a 64 × 64 cell; `piece` 0 to 15.
void DrawWall(cairo_surface_t* surface, int ox, int oy, int family, int style, int piece);

}  // namespace tileart
