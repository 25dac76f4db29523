// Images: PNG pictures, whole or cut into frames, with their handles and
// pixels. An image made or changed in memory keeps its pixels, so it draws
// again after the screen has been closed and reopened; one read from a file
// lets its pixels go once the driver holds them all, and reads the file
// again when they are asked for or the screen is reopened.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pixmap.h"

namespace platform {

namespace internal {
struct FrameShape;  // coverage.h
}  // namespace internal

// Load modes.
//   kImageDefault: masked and smoothed. In a picture without an alpha channel
//     every exactly black pixel becomes fully transparent and takes the
//     average colour of the opaque pixels among its up to eight neighbours in
//     the same frame (black when none); every other pixel is opaque. A picture
//     with an alpha channel keeps it.
//   kImageTile: smoothed and mip-mapped, nothing masked.
enum ImageMode { kImageDefault = 0, kImageTile = 1 };

class Image;
using ImageRef = std::shared_ptr<Image>;

class Image {
 public:
  int Width() const { return width_; }    // of one frame
  int Height() const { return height_; }  // of one frame
  int Frames() const { return int(frames_.size()); }
  int Mode() const { return mode_; }
  float HandleX() const { return handleX_; }
  float HandleY() const { return handleY_; }
  void SetHandle(float x, float y) { handleX_ = x; handleY_ = y; }
  void MidHandle() { handleX_ = width_ * 0.5f; handleY_ = height_ * 0.5f; }
  // Pixels of a frame; an empty pixmap for a frame out of range. Pixels let
  // go are read again from the file first (transparent ones when it can no
  // longer be read).
  const Pixmap& FramePixels(int frame) const;
  // Replaces a frame's pixels (same size); the texture is rebuilt lazily.
  void SetFramePixels(int frame, Pixmap pixels);

  // Internal to the platform: texture bookkeeping.
  struct Texture;
  Texture& TextureState() { return *texture_; }
  // Internal to the platform: the file and the cells the frames were cut
  // from, so that the pixels can be let go and read again.
  struct Source {
    std::string path;
    int cellWidth = 0, cellHeight = 0, first = 0;
  };
  void SetSource(Source source);
  // Lets the pixels go when they can be read again; whether they went.
  bool ReleasePixels();
  bool PixelsReleased() const { return released_; }

  // A blank (transparent) image of `frames` frames.
  Image(int width, int height, int frames, int mode);
  // An image of the given frames, each width × height.
  Image(int width, int height, std::vector<Pixmap> frames, int mode);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

 private:
  int width_, height_, mode_;
  float handleX_ = 0, handleY_ = 0;
  // Mutable: pixels let go come back when a const reader asks for them.
  mutable std::vector<Pixmap> frames_;
  mutable bool released_ = false;
  mutable std::unique_ptr<Source> source_;
  std::unique_ptr<Texture> texture_;
  void RestorePixels() const;
};

// The renderer's textures of an image (gl_render.cpp makes and releases
// them). An image never drawn has none, and may go on any thread.
struct Image::Texture {
  ~Texture();
  unsigned generation = 0;         // context the ids belong to (0: none)
  std::vector<unsigned> ids;       // one array texture per chunk of layers
  int layersPerChunk = 0;
  std::vector<uint8_t> dirty;      // per frame: pixels not yet uploaded
  std::vector<internal::FrameShape> shapes;  // per frame, as uploaded
  bool anyDirty = true;
};

// Loads a PNG as one image (one frame). Null when the file is missing,
// truncated or not a PNG. The path is matched without regard to letter case.
ImageRef LoadImage(const std::string& path, int mode = kImageDefault);
// Loads a PNG cut into cells of cellWidth × cellHeight in reading order
// (left to right, then row by row), taking `count` frames from frame `first`.
// Partial cells at the right or bottom are no frames; null when the picture
// holds fewer whole cells than first + count.
ImageRef LoadAnimImage(const std::string& path, int cellWidth, int cellHeight,
                       int first, int count, int mode = kImageDefault);

// Every whole cell of a PNG in reading order, as many frames as the picture
// holds (none for one smaller than a cell), the file decoded once; null when
// it cannot be read.
ImageRef LoadCellSheet(const std::string& path, int cellWidth, int cellHeight,
                       int mode = kImageDefault);
// An image cut from a picture decoded before, as LoadAnimImage cuts it
// (count below 0: every whole cell); the picture stays as it is.
ImageRef CutPicture(const Picture& picture, int cellWidth, int cellHeight, int first, int count,
                    int mode = kImageDefault);

// Gives the driver every frame of an image now, as drawing it first would
// (a picture read from a file then lets its pixels go), so that a load can
// hand its images over one by one instead of the first frame drawn taking
// them all while their pixels are still held. Nothing without a screen.
void UploadImage(const ImageRef& image);

// A new blank (transparent) image of the given frame size.
ImageRef CreateImage(int width, int height, int frames = 1, int mode = kImageDefault);
// Copies the screen area whose top-left is (x, y) into a frame of the image.
void GrabImage(const ImageRef& image, int x, int y, int frame = 0);

// Whether two frames overlap by pixels of alpha 128 or more, each placed with
// its handle at (x, y), rotated (degrees, clockwise) and scaled about it.
// Computed on the CPU from the frames' pixels (PixmapsCollide).
bool ImagesCollide(const ImageRef& a, float ax, float ay, int aframe, float arot,
                   float ascalex, float ascaley, const ImageRef& b, float bx,
                   float by, int bframe, float brot, float bscalex, float bscaley);

}  // namespace platform
