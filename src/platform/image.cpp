// Images: pictures cut into frames, with their handles and textures.
#include "platform/image.h"

#include <algorithm>

#include "platform/coverage.h"
#include "platform/pixmap.h"

namespace platform {
namespace {

// Exactly black pixels become transparent and take the average colour of
// their opaque neighbours; every other pixel becomes opaque. Done in place,
// keeping the original of only the row above and the row being changed.
void MaskFrame(Pixmap& frame) {
  const int w = frame.width, h = frame.height;
  if (w <= 0 || h <= 0) return;
  auto black = [](uint32_t p) { return (p & 0x00FFFFFFu) == 0; };
  // Neighbours are judged by their original colours: once a row is rewritten, a black pixel in it
  // holds an average and would wrongly count as coloured for the next one.
  std::vector<uint32_t> above(static_cast<size_t>(w)), current(static_cast<size_t>(w));
  for (int y = 0; y < h; ++y) {
    uint32_t* row = &frame.pixels[size_t(y) * w];
    // The buffers trade places, so above keeps the previous row's originals while current is
    // refilled. The row below is still unchanged and is read from the frame itself.
    above.swap(current);
    std::copy_n(row, w, current.begin());
    const uint32_t* below = y + 1 < h ? row + w : nullptr;
    for (int x = 0; x < w; ++x) {
      const uint32_t p = current[size_t(x)];
      if (!black(p)) {
        row[x] = p | 0xFF000000u;
        continue;
      }
      // Neighbours 0x102030 and 0x304050 sum to r 64, g 96, b 128 with n 2, giving 0x00203040:
      // alpha stays 0, but smoothing at the edge mixes in a matching colour instead of black.
      unsigned r = 0, g = 0, b = 0, n = 0;
      auto add = [&](uint32_t q) {
        if (black(q)) return;
        r += (q >> 16) & 255;
        g += (q >> 8) & 255;
        b += q & 255;
        ++n;
      };
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx;
        if (nx < 0 || nx >= w) continue;
        if (y > 0) add(above[size_t(nx)]);
        if (dx != 0) add(current[size_t(nx)]);
        if (below) add(below[nx]);
      }
      row[x] = n ? (r / n) << 16 | (g / n) << 8 | (b / n) : 0;
    }
  }
}

// True when the one cell asked for is the whole picture, whose pixels can then be moved instead of
// copied.
bool Whole(const Pixmap& pic, int cellW, int cellH, int first, int count) {
  return count == 1 && first == 0 && cellW == pic.width && cellH == pic.height;
}

// Only whole columns and rows count: 100 × 50 in cells of 32 × 16 gives 3 × 3 = 9, so first 6 with
// count 3 fits and first 7 does not. The sum is taken in 64 bits because two large ints could
// overflow. Count 0 from first 0 passes even when the picture is smaller than a cell.
bool CellsFit(const Pixmap& pic, int cellW, int cellH, int first, int count) {
  if (cellW <= 0 || cellH <= 0 || first < 0 || count < 0) return false;
  const int cols = pic.width / cellW, rows = pic.height / cellH;
  return int64_t(cols) * rows >= int64_t(first) + count;
}

// The image of a picture's cells, copied out of it one by one.
ImageRef ImageFromCells(const Picture& picture, int cellW, int cellH, int first, int count,
                        int mode) {
  const Pixmap& pic = picture.pixmap;
  if (!CellsFit(pic, cellW, cellH, first, count)) return nullptr;
  const int cols = pic.width / cellW;
  const bool mask = mode == kImageDefault && !picture.hasAlpha;
  std::vector<Pixmap> frames;
  frames.reserve(size_t(count));
  for (int f = 0; f < count; ++f) {
    int cell = first + f;
    // With 3 columns of 32 × 16 cells, cell 7 starts at left (7 % 3) * 32 = 32 and top (7 / 3) *
    // 16 = 32. CellsFit lets cols be 0 only when count is 0, and then this loop does not run.
    int left = (cell % cols) * cellW, top = (cell / cols) * cellH;
    Pixmap px;
    px.width = cellW;
    px.height = cellH;
    px.pixels.resize(size_t(cellW) * cellH);
    for (int y = 0; y < cellH; ++y)
      std::copy_n(&pic.pixels[size_t(top + y) * pic.width + left], cellW, &px.pixels[size_t(y) * cellW]);
    // Masking comes after the cut, so that colours of a neighbouring cell do not bleed into this
    // frame's edge.
    if (mask) MaskFrame(px);
    frames.push_back(std::move(px));
  }
  auto image = std::make_shared<Image>(cellW, cellH, std::move(frames), mode);
  if (!picture.path.empty()) image->SetSource({picture.path, cellW, cellH, first});
  return image;
}

// The same; a picture taken whole becomes the image's one frame as it is.
ImageRef ImageFromPicture(Picture&& picture, int cellW, int cellH, int first, int count,
                          int mode) {
  if (!CellsFit(picture.pixmap, cellW, cellH, first, count)) return nullptr;
  if (!Whole(picture.pixmap, cellW, cellH, first, count))
    return ImageFromCells(picture, cellW, cellH, first, count, mode);
  const bool mask = mode == kImageDefault && !picture.hasAlpha;
  std::vector<Pixmap> frames;
  frames.push_back(std::move(picture.pixmap));
  if (mask) MaskFrame(frames[0]);
  auto image = std::make_shared<Image>(cellW, cellH, std::move(frames), mode);
  if (!picture.path.empty()) image->SetSource({std::move(picture.path), cellW, cellH, first});
  return image;
}

const Pixmap kNoPixels;

}  // namespace

Image::Image(int width, int height, int frames, int mode)
    : width_(std::max(0, width)), height_(std::max(0, height)), mode_(mode),
      texture_(std::make_unique<Texture>()) {
  frames_.resize(size_t(std::max(0, frames)));
  for (Pixmap& p : frames_) {
    p.width = width_;
    p.height = height_;
    p.pixels.assign(size_t(width_) * height_, 0);
  }
  texture_->dirty.assign(frames_.size(), 1);
}

Image::Image(int width, int height, std::vector<Pixmap> frames, int mode)
    : width_(std::max(0, width)), height_(std::max(0, height)), mode_(mode),
      frames_(std::move(frames)), texture_(std::make_unique<Texture>()) {
  texture_->dirty.assign(frames_.size(), 1);
}

Image::~Image() = default;

// The range is checked before the restore, so a bad frame number reads no file. A reference got
// here loses its pixels at ReleasePixels and may dangle once they are restored, so it must not be
// kept across either.
const Pixmap& Image::FramePixels(int frame) const {
  if (frame < 0 || frame >= Frames()) return kNoPixels;
  RestorePixels();
  return frames_[frame];
}

// Pixels of another size are ignored without notice, leaving the frame as it was.
void Image::SetFramePixels(int frame, Pixmap pixels) {
  if (frame < 0 || frame >= Frames() || pixels.width != width_ || pixels.height != height_ ||
      pixels.pixels.size() != size_t(width_) * height_)
    return;
  // The frames must be back before the source is dropped: with it gone, those not replaced here
  // could no longer be read.
  RestorePixels();
  // The pixels are no longer the file's: they stay in memory from now on.
  source_.reset();
  frames_[frame] = std::move(pixels);
  // A dirty list of another length is remade with every frame marked, which keeps the index below
  // in range.
  if (texture_->dirty.size() != frames_.size()) texture_->dirty.assign(frames_.size(), 1);
  texture_->dirty[frame] = 1;
  texture_->anyDirty = true;
}

void Image::SetSource(Source source) {
  source_ = std::make_unique<Source>(std::move(source));
}

bool Image::ReleasePixels() {
  if (released_) return true;
  if (!source_) return false;
  // Swapping with an empty vector frees the memory, which clear() would keep. The pixmaps
  // themselves stay in the list, so Frames() does not change.
  for (Pixmap& frame : frames_) std::vector<uint32_t>().swap(frame.pixels);
  released_ = true;
  return true;
}

// A set released_ implies a source: ReleasePixels demands one, and SetFramePixels restores before
// dropping it. That is why source_ is used here without a check.
void Image::RestorePixels() const {
  if (!released_) return;
  released_ = false;
  const int count = Frames();
  std::unique_ptr<Picture> picture = LoadPicture(source_->path);
  ImageRef again;
  if (picture)
    again = ImageFromPicture(std::move(*picture), source_->cellWidth, source_->cellHeight,
                             source_->first, count, mode_);
  // The file may have changed since it was first read, so its frames are taken only when size and
  // count still match. The source is then kept, and the pixels can be let go again.
  if (again && again->width_ == width_ && again->height_ == height_ && again->Frames() == count) {
    frames_ = std::move(again->frames_);
    return;
  }
  // The file is gone or changed: the frames stay, transparent, and in
  // memory from now on.
  source_.reset();
  for (Pixmap& frame : frames_) {
    frame.width = width_;
    frame.height = height_;
    frame.pixels.assign(size_t(width_) * height_, 0);
  }
}

ImageRef LoadImage(const std::string& path, int mode) {
  std::unique_ptr<Picture> pic = LoadPicture(path);
  if (!pic || pic->pixmap.width <= 0 || pic->pixmap.height <= 0) return nullptr;
  const int w = pic->pixmap.width, h = pic->pixmap.height;
  return ImageFromPicture(std::move(*pic), w, h, 0, 1, mode);
}

ImageRef LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int first,
                       int count, int mode) {
  std::unique_ptr<Picture> pic = LoadPicture(path);
  if (!pic) return nullptr;
  return ImageFromPicture(std::move(*pic), cellWidth, cellHeight, first, count, mode);
}

ImageRef LoadCellSheet(const std::string& path, int cellWidth, int cellHeight, int mode) {
  // Checked before the file is decoded, because the cell count below divides by both.
  if (cellWidth <= 0 || cellHeight <= 0) return nullptr;
  std::unique_ptr<Picture> pic = LoadPicture(path);
  if (!pic) return nullptr;
  const int cells = (pic->pixmap.width / cellWidth) * (pic->pixmap.height / cellHeight);
  return ImageFromPicture(std::move(*pic), cellWidth, cellHeight, 0, cells, mode);
}

ImageRef CutPicture(const Picture& picture, int cellWidth, int cellHeight, int first, int count,
                    int mode) {
  if (cellWidth <= 0 || cellHeight <= 0) return nullptr;
  // A negative count overrides first as well: a 100 × 50 picture in 32 × 16 cells gives first 0
  // and count 9.
  if (count < 0) {
    first = 0;
    count = (picture.pixmap.width / cellWidth) * (picture.pixmap.height / cellHeight);
  }
  if (Whole(picture.pixmap, cellWidth, cellHeight, first, count)) {
    // ImageFromPicture moves the pixels out of what it is given, so it gets a copy and the
    // caller's picture stays intact.
    Picture copy = picture;
    return ImageFromPicture(std::move(copy), cellWidth, cellHeight, first, count, mode);
  }
  return ImageFromCells(picture, cellWidth, cellHeight, first, count, mode);
}

// No source is set, so ReleasePixels refuses and the pixels stay in memory. Zero frames are
// allowed.
ImageRef CreateImage(int width, int height, int frames, int mode) {
  if (width <= 0 || height <= 0 || frames < 0 || width > kMaxPictureSide ||
      height > kMaxPictureSide)
    return nullptr;
  return std::make_shared<Image>(width, height, frames, mode);
}

bool ImagesCollide(const ImageRef& a, float ax, float ay, int aframe, float arot, float ascalex,
                   float ascaley, const ImageRef& b, float bx, float by, int bframe, float brot,
                   float bscalex, float bscaley) {
  if (!a || aframe < 0 || aframe >= a->Frames() || !b || bframe < 0 || bframe >= b->Frames())
    return false;
  // Both pointers must hold until the comparison ends. If a and b are the same image, the first
  // FramePixels has already restored it and the second moves nothing.
  const PlacedPixmap pa{&a->FramePixels(aframe), a->HandleX(), a->HandleY(), ax, ay, arot,
                        ascalex, ascaley};
  const PlacedPixmap pb{&b->FramePixels(bframe), b->HandleX(), b->HandleY(), bx, by, brot,
                        bscalex, bscaley};
  return PixmapsCollide(pa, pb);
}

}  // namespace platform
