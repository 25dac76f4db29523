// Coverage: where the texels of an image frame show, and which pixels of a
// frame's quads the quads drawn after them hide. The renderer uses both to
// fill fewer pixels for the same picture: a software renderer's time goes
// into filling pixels. Platform-internal.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/vertex.h"

namespace platform::internal {

// [x0, x1) × [y0, y1), in texels or pixels.
struct CellRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool opaque = false;  // every texel in it of full alpha (pieces only)
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Where a frame's texels show.
struct FrameShape {
  int width = 0, height = 0;
  bool opaque = false;  // every texel of full alpha
  // Disjoint rectangles that hold every texel of alpha above 0 between them
  // (none for a frame without one): a quad that shows the frame texel for
  // texel need fill only these. One, the bounds, unless the frame is large
  // and its texels lie scattered over it.
  std::vector<CellRect> pieces;
  CellRect bounds;  // of the texels of alpha above 0
  // Disjoint rectangles of texels of full alpha only: what the frame, drawn
  // texel for texel at full alpha, hides beneath it.
  std::vector<CellRect> cover;
  // Every row the same from end to end (the same along x), every column
  // (along y): stretched along such an axis, the frame shows its texels as
  // they are, whatever the filter.
  bool sameAlongX = false, sameAlongY = false;
};

// The shape of a frame of ARGB pixels, width × height, row by row.
FrameShape ShapeOf(const uint32_t* pixels, int width, int height);

// What the renderer knows of a quad for the hiding pass.
enum QuadFlags : uint8_t {
  kQuadOpaque = 1,      // covers what lies beneath entirely
  kQuadTexelExact = 2,  // on whole pixels, unscaled, unrotated, each pixel one
                        // texel fetched alone (or untextured): any part of it
                        // may be drawn alone and gives the same pixels
  kQuadTintOpaque = 4,  // its tint has full alpha
};

struct QuadNote {
  uint8_t flags = 0;
  const FrameShape* shape = nullptr;  // of its frame, when textured
};

// One quad of a frame for the hiding pass: its corners (top-left, top-right,
// bottom-right, bottom-left), what is known of it, and the clip rectangle
// it is drawn in (x, y, width, height in screen pixels).
struct QuadRef {
  const Vertex* corners;
  QuadNote note;
  const int* clip;
};

// What becomes of a quad.
struct QuadFate {
  enum Kind : uint8_t { kKept, kLeftOut, kSplit } kind = kKept;
  uint32_t first = 0, count = 0;  // kSplit: its pieces' vertices in `pieces`
};

// Walks the quads of a frame from the last drawn to the first, and leaves
// out each quad, or each part of a texel-exact quad, whose pixels the quads
// drawn after it cover entirely (opaque quads on whole pixels, and the
// opaque texels of texel-exact quads of an opaque tint). What remains draws
// the same picture: a pixel left out would have been drawn over.
// fates gets one entry per quad; pieces the vertices of the parts kept of
// split quads, four per part. Screen width × height in pixels. Returns
// whether the quads cover the whole screen, so that a clear before them
// would not show either.
bool HideCovered(const std::vector<QuadRef>& quads, int width, int height,
                 std::vector<QuadFate>& fates, std::vector<Vertex>& pieces);

}  // namespace platform::internal
