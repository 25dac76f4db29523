// PNG decoding into pixel maps, and the pixel-overlap test on them.
#include "platform/pixmap.h"

#include <png.h>
#include <sys/stat.h>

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

// The scratch of a decode lives outside the function that calls setjmp, so
// that a jump back skips no destructor and leaves nothing half-owned.
struct DecodeScratch {
  std::vector<unsigned char> rgba;
  std::vector<png_bytep> rows;
  png_uint_32 width = 0, height = 0;
  bool hasAlpha = false;
};

bool DecodeInto(MemoryReader* reader, DecodeScratch* scratch) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailDecode, IgnoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, reader, ReadFromMemory);
  png_set_user_limits(png, kSideLimit, kSideLimit);
  png_read_info(png, info);
  int colorType = png_get_color_type(png, info);
  scratch->hasAlpha =
      (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  if (!scratch->hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  scratch->width = png_get_image_width(png, info);
  scratch->height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != size_t(scratch->width) * 4) png_error(png, "layout");
  scratch->rgba.resize(size_t(scratch->width) * scratch->height * 4);
  scratch->rows.resize(scratch->height);
  for (png_uint_32 y = 0; y < scratch->height; ++y)
    scratch->rows[y] = scratch->rgba.data() + size_t(y) * scratch->width * 4;
  png_read_image(png, scratch->rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
  struct stat sb;
  if (stat(path.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes.clear();
  unsigned char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool DecodePicture(const std::string& path, Picture& out) {
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(ResolveCase(path), bytes)) return false;
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
  MemoryReader reader{bytes.data(), bytes.size(), 0};
  DecodeScratch scratch;
  try {
    if (!DecodeInto(&reader, &scratch)) return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  Pixmap& px = out.pixmap;
  px.width = int(scratch.width);
  px.height = int(scratch.height);
  out.hasAlpha = scratch.hasAlpha;
  px.pixels.resize(size_t(px.width) * px.height);
  for (size_t i = 0; i < px.pixels.size(); ++i) {
    const unsigned char* p = &scratch.rgba[i * 4];
    px.pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  return true;
}

}  // namespace

std::unique_ptr<Picture> LoadPicture(const std::string& path) {
  auto picture = std::make_unique<Picture>();
  if (!DecodePicture(path, *picture)) return nullptr;
  return picture;
}

std::unique_ptr<Pixmap> LoadPixmap(const std::string& path) {
  std::unique_ptr<Picture> picture = LoadPicture(path);
  if (!picture) return nullptr;
  return std::make_unique<Pixmap>(std::move(picture->pixmap));
}

namespace {

struct Placed {
  const Pixmap* px;
  float x, y, hx, hy, sx, sy, c, s;
  // Screen position of a frame point.
  void Forward(float u, float v, float& ox, float& oy) const {
    float dx = (u - hx) * sx, dy = (v - hy) * sy;
    ox = x + dx * c - dy * s;
    oy = y + dx * s + dy * c;
  }
  // Whether the frame's pixel under a screen point has alpha 128 or more.
  bool SolidAt(float px_, float py_) const {
    float dx = px_ - x, dy = py_ - y;
    float u = (dx * c + dy * s) / sx + hx, v = (-dx * s + dy * c) / sy + hy;
    int iu = int(std::floor(u)), iv = int(std::floor(v));
    if (iu < 0 || iv < 0 || iu >= px->width || iv >= px->height) return false;
    return (px->At(iu, iv) >> 24) >= 128;
  }
  void Bounds(float& x0, float& y0, float& x1, float& y1) const {
    x0 = y0 = INFINITY;
    x1 = y1 = -INFINITY;
    const float us[4] = {0, float(px->width), float(px->width), 0};
    const float vs[4] = {0, 0, float(px->height), float(px->height)};
    for (int i = 0; i < 4; ++i) {
      float ox, oy;
      Forward(us[i], vs[i], ox, oy);
      x0 = std::min(x0, ox); y0 = std::min(y0, oy);
      x1 = std::max(x1, ox); y1 = std::max(y1, oy);
    }
  }
};

bool Place(const PlacedPixmap& in, Placed& out) {
  if (!in.pixmap) return false;
  const float sx = in.scaleX, sy = in.scaleY;
  if (sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy)) return false;
  const Pixmap& px = *in.pixmap;
  if (px.width <= 0 || px.height <= 0) return false;
  double rad = double(in.rotation) * M_PI / 180.0;
  out = {&px, in.x, in.y, in.handleX, in.handleY, sx, sy, float(std::cos(rad)),
         float(std::sin(rad))};
  return true;
}

}  // namespace

bool PixmapsCollide(const PlacedPixmap& a, const PlacedPixmap& b) {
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

}  // namespace platform
