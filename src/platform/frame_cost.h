// What a frame presented asked of the renderer (display.h reports it for
// the benchmarks; gl_render.cpp counts it).
#pragma once

namespace platform {

// Its draw calls, its quads, and the pixels they filled in screens (pixels
// over the screen's pixels; a quad partly off the screen or clipped counts
// its visible part), all of them and the blended ones.
struct FrameCost {
  int drawCalls = 0;
  int quads = 0;
  double screens = 0;
  double blendedScreens = 0;
};

}  // namespace platform
