// Loading the images and the glyph widths of the three bitmap fonts.
#pragma once
#include <string>

#include "platform/image.h"

namespace platform {
class JobQueue;
}

constexpr int kSmallGlyphs = 95;  // characters 32 to 126
constexpr int kRockGlyphs = 59;   // characters 32 to 90
// Glyph widths in pixels, index = character code - 32. The 32-pixel rock
// sheet is imgFontLarge with fontWidthLarge, the 64-pixel one imgFontRock
// with fontWidthRock.
extern int fontWidthSmall[kSmallGlyphs];
extern int fontWidthLarge[kRockGlyphs];
extern int fontWidthRock[kRockGlyphs];

// The start-up pictures are declared with the loading screen that shows
// them (media/loading_screen.h).
// The glyph sheets.
extern platform::ImageRef imgFontSmall, imgFontLarge, imgFontRock;
// The game's images. The hero, creature and tile-animation sheets hold as
// many 64 x 64 frames as their pictures have whole cells.
extern platform::ImageRef imgDobb, imgNasties, imgAnimTiles, imgEarth, imgTiles, imgBorders,
    imgExplosion, imgGUIButtons, imgGameIcons, imgBubbles, imgProgressBars, imgGameOver,
    imgTimeOut, imgOuch, imgTheEnd, imgGameLogo, imgLogoSmall, imgBacks, imgGameBorder,
    imgScores, imgGems, imgShimmer, imgDust, imgGloop, imgESBack;

// Loads every image; reload 0 is the first load at start-up (with the intro
// and the loading bar), any other value a reload after a display change.
// Null when all is loaded; else the message the program is to end with:
// "Failed to load fonts" (nothing after the glyph sheets is loaded) or
// "Failed to load graphics" (no handle of the game's images is set).
const char* LoadMedia(int reload);

// Fills widths[0 .. count-1] from the frames of a glyph sheet: the column
// just past each glyph's rightmost pixel of non-zero alpha (0 for an empty
// frame); entry 0, the blank, becomes blankWidth.
void MeasureGlyphWidths(const platform::Image& sheet, int* widths, int count, int blankWidth);
// A sheet of 64 x 64 cells with as many frames as the picture holds whole
// cells (the file decoded once); null when the picture cannot be read.
platform::ImageRef LoadSizedSheet(const std::string& path);

// Queues the decoding of every picture of the first load on worker jobs, in
// the order LoadMedia(0) takes them, which then waits for each in turn
// instead of decoding it; the cutting into frames is done there too. The
// pictures of the collision masks give their sheets from the same decoding
// (InstallPrefetchedMasks).
void PrefetchPictures(platform::JobQueue& jobs);
// Forgets the pictures queued and not yet taken.
void DropPrefetchedPictures();
// Puts the collision sheets that came with the prefetched pictures where
// the cave reads them (core/collision.h), as reading the pictures again
// would (a picture that could not be read leaves its sheet empty); false,
// with nothing changed, when the first load had none.
bool InstallPrefetchedMasks();
