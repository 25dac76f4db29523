// PNG decoding into pixel maps, and the pixel-overlap test on them.
#include "platform/pixmap.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace platform {
namespace {

// The side limit in libpng's type.
constexpr png_uint_32 kSideLimit = png_uint_32(kMaxPictureSide);
// Deflate packs at most 1,032 bytes of picture data into one byte of file
// (a little more here for the zlib wrapper): a file smaller than the
// picture it announces can hold is refused before anything is allocated.
constexpr uint64_t kMaxDeflateRatio = 1100;
// Signature (8 bytes) and the header chunk (length, type, 13 bytes, CRC).
constexpr size_t kHeadBytes = 33;

uint32_t Be32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Whether a file of `fileBytes` that starts with `head` can be a picture we
// take: a PNG signature, then a header of a size within the limits that
// the file is large enough to hold.
bool HeaderFits(const unsigned char* head, uint64_t fileBytes) {
  if (png_sig_cmp(head, 0, 8) != 0) return false;
  if (Be32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  const uint64_t width = Be32(head + 16), height = Be32(head + 20);
  const int depth = head[24], colorType = head[25];
  if (width == 0 || height == 0 || width > kSideLimit || height > kSideLimit) return false;
  if (width * height > uint64_t(kMaxPicturePixels)) return false;
  int channels = 0;
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY: channels = 1; break;
    case PNG_COLOR_TYPE_PALETTE: channels = 1; break;
    case PNG_COLOR_TYPE_RGB: channels = 3; break;
    case PNG_COLOR_TYPE_GRAY_ALPHA: channels = 2; break;
    case PNG_COLOR_TYPE_RGB_ALPHA: channels = 4; break;
    default: return false;
  }
  if (depth < 1 || depth > 16) return false;
  const uint64_t rowBytes = (width * uint64_t(channels) * uint64_t(depth) + 7) / 8 + 1;
  return rowBytes * height <= fileBytes * kMaxDeflateRatio;
}

struct MemoryReader {
  const unsigned char* data;
  size_t size;
  size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* in = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > in->size - in->pos) png_error(png, "truncated");
  std::memcpy(out, in->data + in->pos, count);
  in->pos += count;
}

void IgnoreWarning(png_structp, png_const_charp) {}

void FailDecode(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// libpng's structures, freed however the decode ends: a jump back from an
// error, a failed allocation, or success.
struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReader() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};

// Pixels that libpng wrote as R, G, B, A bytes become ARGB values in place.
void BytesToArgb(uint32_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&pixels[i]);
    pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
}

// Decodes straight into the picture's own pixels: no scratch copy, and the
// rows of a plain (not interlaced) picture are allocated as they decode, so
// a file that breaks off early never costs the whole picture. Everything
// with a destructor lives outside this function, so that a jump back from
// libpng skips none.
bool DecodeInto(MemoryReader* reader, PngReader* r, std::vector<png_bytep>* rows, Picture* out) {
  r->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailDecode, IgnoreWarning);
  if (!r->png) return false;
  r->info = png_create_info_struct(r->png);
  if (!r->info) return false;
  png_structp png = r->png;
  png_infop info = r->info;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, reader, ReadFromMemory);
  png_set_user_limits(png, kSideLimit, kSideLimit);
  png_read_info(png, info);
  int colorType = png_get_color_type(png, info);
  out->hasAlpha =
      (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  if (!out->hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "layout");
  if (uint64_t(width) * height > uint64_t(kMaxPicturePixels)) png_error(png, "size");
  std::vector<uint32_t>& pixels = out->pixmap.pixels;
  const size_t total = size_t(width) * height;
  if (passes > 1) {
    pixels.resize(total);
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
      (*rows)[y] = reinterpret_cast<png_bytep>(pixels.data() + size_t(y) * width);
    png_read_image(png, rows->data());
    BytesToArgb(pixels.data(), total);
  } else {
    pixels.reserve(total);
    for (png_uint_32 y = 0; y < height; ++y) {
      pixels.resize(pixels.size() + width);
      uint32_t* row = pixels.data() + size_t(y) * width;
      png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
      BytesToArgb(row, width);
    }
  }
  png_read_end(png, nullptr);
  out->pixmap.width = int(width);
  out->pixmap.height = int(height);
  return true;
}

// Reads a PNG file whole once its header has passed: the signature and the
// picture's size are checked on the first bytes, the file's size on the
// file opened.
bool ReadPngFile(const std::string& path, std::vector<unsigned char>& bytes) {
  StreamRef in = OpenRead(path);
  if (!in) return false;
  const int64_t size = in->Size();
  if (size < int64_t(kHeadBytes) || size > kMaxPngFileBytes) return false;
  bytes.resize(kHeadBytes);
  if (in->ReadBytes(bytes.data(), kHeadBytes) != kHeadBytes) return false;
  if (!HeaderFits(bytes.data(), uint64_t(size))) return false;
  bytes.resize(size_t(size));
  bytes.resize(kHeadBytes + in->ReadBytes(bytes.data() + kHeadBytes, bytes.size() - kHeadBytes));
  return true;
}

bool DecodePicture(const std::string& path, Picture& out) {
  std::vector<unsigned char> bytes;
  try {
    if (!ReadPngFile(path, bytes)) return false;
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    PngReader png;
    std::vector<png_bytep> rows;
    return DecodeInto(&reader, &png, &rows, &out);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

std::unique_ptr<Picture> LoadPicture(const std::string& path) {
  auto picture = std::make_unique<Picture>();
  if (!DecodePicture(path, *picture)) return nullptr;
  picture->path = path;
  return picture;
}

std::unique_ptr<Pixmap> LoadPixmap(const std::string& path) {
  std::unique_ptr<Picture> picture = LoadPicture(path);
  if (!picture) return nullptr;
  return std::make_unique<Pixmap>(std::move(picture->pixmap));
}

namespace {

struct Placed {
  SolidFrame f;
  float x, y, hx, hy, sx, sy, c, s;
  // Screen position of a frame point.
  void Forward(float u, float v, float& ox, float& oy) const {
    float dx = (u - hx) * sx, dy = (v - hy) * sy;
    ox = x + dx * c - dy * s;
    oy = y + dx * s + dy * c;
  }
  // Whether the frame's pixel under a screen point is solid.
  bool SolidAt(float px_, float py_) const {
    float dx = px_ - x, dy = py_ - y;
    float u = (dx * c + dy * s) / sx + hx, v = (-dx * s + dy * c) / sy + hy;
    int iu = int(std::floor(u)), iv = int(std::floor(v));
    if (iu < 0 || iv < 0 || iu >= f.width || iv >= f.height) return false;
    return f.solid(f.pixels, f.width, iu, iv);
  }
  void Bounds(float& x0, float& y0, float& x1, float& y1) const {
    x0 = y0 = INFINITY;
    x1 = y1 = -INFINITY;
    const float us[4] = {0, float(f.width), float(f.width), 0};
    const float vs[4] = {0, 0, float(f.height), float(f.height)};
    for (int i = 0; i < 4; ++i) {
      float ox, oy;
      Forward(us[i], vs[i], ox, oy);
      x0 = std::min(x0, ox); y0 = std::min(y0, oy);
      x1 = std::max(x1, ox); y1 = std::max(y1, oy);
    }
  }
};

bool Place(const PlacedFrame& in, Placed& out) {
  const SolidFrame& f = in.frame;
  if (!f.solid || f.width <= 0 || f.height <= 0) return false;
  const float sx = in.scaleX, sy = in.scaleY;
  if (sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy)) return false;
  if (!std::isfinite(in.x) || !std::isfinite(in.y) || !std::isfinite(in.rotation)) return false;
  double rad = double(in.rotation) * M_PI / 180.0;
  out = {f, in.x, in.y, in.handleX, in.handleY, sx, sy, float(std::cos(rad)),
         float(std::sin(rad))};
  return true;
}

bool AlphaSolid(const void* pixels, int width, int x, int y) {
  return (static_cast<const uint32_t*>(pixels)[size_t(y) * size_t(width) + size_t(x)] >> 24) >= 128;
}

}  // namespace

bool FramesOverlap(const PlacedFrame& a, const PlacedFrame& b) {
  Placed pa, pb;
  if (!Place(a, pa) || !Place(b, pb)) return false;
  float a0, a1, a2, a3, b0, b1, b2, b3;
  pa.Bounds(a0, a1, a2, a3);
  pb.Bounds(b0, b1, b2, b3);
  float x0 = std::max(a0, b0), y0 = std::max(a1, b1);
  float x1 = std::min(a2, b2), y1 = std::min(a3, b3);
  if (!(x0 < x1 && y0 < y1)) return false;
  // Sample the common area at pixel centres, finer where a frame is shrunk
  // so that none of its pixels falls between two samples.
  float minScale = std::min({std::fabs(a.scaleX), std::fabs(a.scaleY), std::fabs(b.scaleX),
                             std::fabs(b.scaleY), 1.0f});
  // Counted in whole steps (in double), so that far-off positions where a
  // float step no longer adds up cannot stall the walk.
  const double step = std::max(minScale, 1.0f / 16);
  const double firstX = std::floor(x0 / step), firstY = std::floor(y0 / step);
  const double countX = std::ceil(x1 / step) - firstX, countY = std::ceil(y1 / step) - firstY;
  for (double j = 0; j < countY; ++j) {
    const float py = float((firstY + j + 0.5) * step);
    if (py >= y1) break;
    for (double i = 0; i < countX; ++i) {
      const float px = float((firstX + i + 0.5) * step);
      if (px >= x1) break;
      if (pa.SolidAt(px, py) && pb.SolidAt(px, py)) return true;
    }
  }
  return false;
}

bool PixmapsCollide(const PlacedPixmap& a, const PlacedPixmap& b) {
  auto placed = [](const PlacedPixmap& p) {
    PlacedFrame f;
    if (p.pixmap) f.frame = {p.pixmap->width, p.pixmap->height, p.pixmap->pixels.data(), AlphaSolid};
    f.handleX = p.handleX;
    f.handleY = p.handleY;
    f.x = p.x;
    f.y = p.y;
    f.rotation = p.rotation;
    f.scaleX = p.scaleX;
    f.scaleY = p.scaleY;
    return f;
  };
  return FramesOverlap(placed(a), placed(b));
}

}  // namespace platform
