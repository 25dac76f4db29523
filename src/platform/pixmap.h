// Pixel maps: pictures in memory without a screen. PNG files decode into
// them, and the pixel-overlap test of two placed frames runs on them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What a picture file may be, far more than the game's own sheets need (the
// largest is 1024 × 900): a side of at most 8192 pixels, at most 4096 × 4096
// pixels in all (64 MiB decoded) and a file of at most 16 MiB. A PNG file
// is refused by its first 33 bytes when its picture is larger, or larger
// than a file of its size can hold.
constexpr int kMaxPictureSide = 8192;
constexpr int kMaxPicturePixels = 4096 * 4096;
constexpr int64_t kMaxPngFileBytes = int64_t(16) << 20;

// 32-bit ARGB pixels (alpha in the top 8 bits), row by row.
struct Pixmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// A decoded PNG file: its pixels, and whether the file carries transparency
// of its own (an alpha channel or a transparent colour).
struct Picture {
  Pixmap pixmap;
  bool hasAlpha = false;
  std::string path;  // the file it was read from
};

// Decodes a PNG file; the path is matched without regard to letter case.
// Null when the file is missing, truncated, not a PNG or too large.
std::unique_ptr<Picture> LoadPicture(const std::string& path);
// The same, the pixels only.
std::unique_ptr<Pixmap> LoadPixmap(const std::string& path);

// What the overlap test reads of a frame: its size and which of its pixels
// count. `solid(pixels, width, x, y)` is asked for 0 <= x < width and
// 0 <= y < height only.
struct SolidFrame {
  int width = 0;
  int height = 0;
  const void* pixels = nullptr;
  bool (*solid)(const void* pixels, int width, int x, int y) = nullptr;
};

// A frame as it lies on the screen: its handle at (x, y), rotated (degrees,
// clockwise) and scaled about the handle.
struct PlacedFrame {
  SolidFrame frame;
  float handleX = 0, handleY = 0;
  float x = 0, y = 0;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
};

// Whether two placed frames overlap in a pixel that is solid in both: the
// one pixel-overlap test of the program, for pictures and collision masks
// alike. False for an empty frame, a scale of 0, and a position, rotation
// or scale that is not a finite number.
bool FramesOverlap(const PlacedFrame& a, const PlacedFrame& b);

// A pixel map placed as a frame is.
struct PlacedPixmap {
  const Pixmap* pixmap = nullptr;
  float handleX = 0, handleY = 0;
  float x = 0, y = 0;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
};

// Whether two placed frames overlap by pixels of alpha 128 or more. False
// for a missing or empty pixmap and for a scale of 0 or not a number.
bool PixmapsCollide(const PlacedPixmap& a, const PlacedPixmap& b);

}  // namespace platform
