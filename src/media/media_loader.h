// Loading the images and the glyph widths of the three bitmap fonts.
#pragma once

constexpr int kSmallGlyphs = 95;  // characters 32 to 126
constexpr int kRockGlyphs = 59;   // characters 32 to 90
extern int fontWidthSmall[kSmallGlyphs];
extern int fontWidthLarge[kRockGlyphs];
extern int fontWidthRock[kRockGlyphs];

// Loads every image; reload 0 is the first load at start-up (with the intro
// and the loading bar).
void LoadMedia(int reload);
