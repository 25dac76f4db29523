// Pixel collision masks: the solid pixels (alpha 128 or more) of the frames
// of the hero's, the creatures' and the tiles' sheets, held apart from any
// picture so that the simulation tests overlaps on the CPU alone. The game
// and the headless tools fill the same sheets from the same art; with
// squareMasks every frame counts as an opaque 64 x 64 square instead.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct CollisionMask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> solid;  // width * height, row by row; 1 solid
  bool At(int x, int y) const { return solid[size_t(y) * size_t(width) + size_t(x)] != 0; }
};

struct MaskSheet {
  std::vector<CollisionMask> frames;
  int Frames() const { return int(frames.size()); }
  // The frame's mask; with squareMasks the opaque square; null for a frame
  // the sheet does not hold.
  const CollisionMask* Frame(int frame) const;
};

extern MaskSheet masksDobb;     // "Gfx/dobb.png", 64 x 64 frames
extern MaskSheet masksNasties;  // "Gfx/nasties.png", 64 x 64 frames
extern MaskSheet masksTiles;    // "Gfx/map64.png", 64 x 64 frames
extern int animTileFrames;      // whole 64 x 64 frames of "Gfx/mapAnim.png"
extern bool squareMasks;        // every collision test uses opaque 64 x 64 squares

// The opaque 64 x 64 square.
const CollisionMask& SquareMask();

// Cuts a picture of ARGB pixels (row by row) into cells of cellW x cellH in
// reading order; partial cells are no frames.
MaskSheet SheetFromPixels(int width, int height, const uint32_t* argb, int cellW, int cellH);

// Whether two masks, each placed with its centre at (x, y), overlap in a
// solid pixel of both. Unrotated and unscaled.
bool MasksCollide(const CollisionMask* a, int ax, int ay, const CollisionMask* b, int bx, int by);
// The same with a rotation (degrees, clockwise) and a scale per mask about
// its centre.
bool MasksCollide2(const CollisionMask* a, float ax, float ay, float arot, float asx, float asy,
                   const CollisionMask* b, float bx, float by, float brot, float bsx, float bsy);
