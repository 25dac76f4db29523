// The renderer's vertex: a corner of a quad as the driver takes it.
// Platform-internal.
#pragma once
#include <cstdint>

namespace platform::internal {

struct Vertex {
  float x, y;      // screen pixels
  float u, v;      // 0..1 across the frame
  float layer;     // frame layer; negative: untextured (solid colour)
  uint32_t rgba;   // tint and alpha, bytes r, g, b, a in memory order
};

}  // namespace platform::internal
