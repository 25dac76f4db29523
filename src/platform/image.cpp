#include "platform/image.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/gl_render.h"

namespace platform {
namespace {

// Pictures larger than this in either direction are refused rather than
// risk an allocation that an odd file asks for.
constexpr png_uint_32 kMaxPictureSide = 8192;

struct Picture {
  int width = 0, height = 0;
  bool hasAlpha = false;
  std::vector<uint32_t> argb;
};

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
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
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

bool LoadPicture(const std::string& path, Picture& out) {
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
  out.width = int(scratch.width);
  out.height = int(scratch.height);
  out.hasAlpha = scratch.hasAlpha;
  out.argb.resize(size_t(out.width) * out.height);
  for (size_t i = 0; i < out.argb.size(); ++i) {
    const unsigned char* p = &scratch.rgba[i * 4];
    out.argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  return true;
}

// Exactly black pixels become transparent and take the average colour of
// their opaque neighbours; every other pixel becomes opaque.
void MaskFrame(Pixmap& frame) {
  const std::vector<uint32_t> src = frame.pixels;
  auto black = [](uint32_t p) { return (p & 0x00FFFFFFu) == 0; };
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      uint32_t p = src[size_t(y) * frame.width + x];
      uint32_t& out = frame.pixels[size_t(y) * frame.width + x];
      if (!black(p)) {
        out = p | 0xFF000000u;
        continue;
      }
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= frame.width || ny >= frame.height)
            continue;
          uint32_t q = src[size_t(ny) * frame.width + nx];
          if (black(q)) continue;
          r += (q >> 16) & 255;
          g += (q >> 8) & 255;
          b += q & 255;
          ++n;
        }
      }
      out = n ? (r / n) << 16 | (g / n) << 8 | (b / n) : 0;
    }
  }
}

ImageRef ImageFromPicture(const Picture& pic, int cellW, int cellH, int first, int count, int mode) {
  if (cellW <= 0 || cellH <= 0 || first < 0 || count < 0) return nullptr;
  int cols = pic.width / cellW, rows = pic.height / cellH;
  if (int64_t(cols) * rows < int64_t(first) + count) return nullptr;
  auto image = std::make_shared<Image>(cellW, cellH, count, mode);
  bool mask = mode == kImageDefault && !pic.hasAlpha;
  for (int f = 0; f < count; ++f) {
    int cell = first + f;
    int left = (cell % cols) * cellW, top = (cell / cols) * cellH;
    Pixmap px;
    px.width = cellW;
    px.height = cellH;
    px.pixels.resize(size_t(cellW) * cellH);
    for (int y = 0; y < cellH; ++y)
      std::copy_n(&pic.argb[size_t(top + y) * pic.width + left], cellW, &px.pixels[size_t(y) * cellW]);
    if (mask) MaskFrame(px);
    image->SetFramePixels(f, std::move(px));
  }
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

Image::~Image() { internal::ReleaseTexture(*texture_); }

const Pixmap& Image::FramePixels(int frame) const {
  if (frame < 0 || frame >= Frames()) return kNoPixels;
  return frames_[frame];
}

void Image::SetFramePixels(int frame, Pixmap pixels) {
  if (frame < 0 || frame >= Frames() || pixels.width != width_ || pixels.height != height_ ||
      pixels.pixels.size() != size_t(width_) * height_)
    return;
  frames_[frame] = std::move(pixels);
  if (texture_->dirty.size() != frames_.size()) texture_->dirty.assign(frames_.size(), 1);
  texture_->dirty[frame] = 1;
  texture_->anyDirty = true;
}

ImageRef LoadImage(const std::string& path, int mode) {
  Picture pic;
  if (!LoadPicture(path, pic) || pic.width <= 0 || pic.height <= 0) return nullptr;
  return ImageFromPicture(pic, pic.width, pic.height, 0, 1, mode);
}

ImageRef LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int first,
                       int count, int mode) {
  Picture pic;
  if (!LoadPicture(path, pic)) return nullptr;
  return ImageFromPicture(pic, cellWidth, cellHeight, first, count, mode);
}

std::unique_ptr<Pixmap> LoadPixmap(const std::string& path) {
  Picture pic;
  if (!LoadPicture(path, pic)) return nullptr;
  auto px = std::make_unique<Pixmap>();
  px->width = pic.width;
  px->height = pic.height;
  px->pixels = std::move(pic.argb);
  return px;
}

ImageRef CreateImage(int width, int height, int frames, int mode) {
  if (width <= 0 || height <= 0 || frames < 0 || width > int(kMaxPictureSide) ||
      height > int(kMaxPictureSide))
    return nullptr;
  return std::make_shared<Image>(width, height, frames, mode);
}

void GrabImage(const ImageRef& image, int x, int y, int frame) {
  if (!image || frame < 0 || frame >= image->Frames() || !ScreenIsOpen()) return;
  Pixmap px;
  px.width = image->Width();
  px.height = image->Height();
  px.pixels = internal::ReadPixels(x, y, px.width, px.height);
  // What lies outside the screen stays transparent.
  for (int row = 0; row < px.height; ++row)
    for (int col = 0; col < px.width; ++col) {
      int sx = x + col, sy = y + row;
      if (sx < 0 || sy < 0 || sx >= ScreenWidth() || sy >= ScreenHeight())
        px.pixels[size_t(row) * px.width + col] = 0;
    }
  image->SetFramePixels(frame, std::move(px));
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

bool PlaceFrame(const ImageRef& image, int frame, float x, float y, float rot, float sx, float sy,
                Placed& out) {
  if (!image || frame < 0 || frame >= image->Frames()) return false;
  if (sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy)) return false;
  const Pixmap& px = image->FramePixels(frame);
  if (px.width <= 0 || px.height <= 0) return false;
  double rad = double(rot) * M_PI / 180.0;
  out = {&px, x, y, image->HandleX(), image->HandleY(), sx, sy, float(std::cos(rad)),
         float(std::sin(rad))};
  return true;
}

}  // namespace

bool ImagesCollide(const ImageRef& a, float ax, float ay, int aframe, float arot, float ascalex,
                   float ascaley, const ImageRef& b, float bx, float by, int bframe, float brot,
                   float bscalex, float bscaley) {
  Placed pa, pb;
  if (!PlaceFrame(a, aframe, ax, ay, arot, ascalex, ascaley, pa) ||
      !PlaceFrame(b, bframe, bx, by, brot, bscalex, bscaley, pb))
    return false;
  float a0, a1, a2, a3, b0, b1, b2, b3;
  pa.Bounds(a0, a1, a2, a3);
  pb.Bounds(b0, b1, b2, b3);
  float x0 = std::max(a0, b0), y0 = std::max(a1, b1);
  float x1 = std::min(a2, b2), y1 = std::min(a3, b3);
  if (!(x0 < x1 && y0 < y1)) return false;
  // Sample the common area at pixel centres, finer where a frame is shrunk
  // so that none of its pixels falls between two samples.
  float minScale = std::min({std::fabs(ascalex), std::fabs(ascaley), std::fabs(bscalex),
                             std::fabs(bscaley), 1.0f});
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
