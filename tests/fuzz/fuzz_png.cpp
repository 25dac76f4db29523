// PNG pictures: the pixels of a picture that is read are written as an RGBA
// PNG and read again to the same pixels; the picture is also made into an
// image whole and cut into the game's 64-pixel cells.
#include <png.h>

#include <cstdio>
#include <vector>

#include "fuzz_support.h"
#include "platform/image.h"
#include "platform/pixmap.h"

namespace {

constexpr size_t kRoundTripPixels = 2 << 20;

bool WriteRgba(const std::string& path, const platform::Pixmap& px) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> rgba(px.pixels.size() * 4);
  std::vector<png_bytep> rows(size_t(px.height));
  volatile bool ok = png && info;  // read again after a longjmp
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  else if (ok) {
    for (size_t i = 0; i < px.pixels.size(); ++i) {
      const uint32_t p = px.pixels[i];
      rgba[i * 4] = png_byte(p >> 16), rgba[i * 4 + 1] = png_byte(p >> 8);
      rgba[i * 4 + 2] = png_byte(p), rgba[i * 4 + 3] = png_byte(p >> 24);
    }
    for (int y = 0; y < px.height; ++y) rows[size_t(y)] = rgba.data() + size_t(y) * px.width * 4;
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(px.width), png_uint_32(px.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = bvfuzz::Scratch() + "picture.png";
  bvfuzz::WriteFile(path, data, size);
  const auto pixels = platform::LoadPixmap(path);
  if (!pixels) {
    BV_FUZZ_CHECK(platform::LoadImage(path) == nullptr);
    return 0;
  }
  BV_FUZZ_CHECK(pixels->pixels.size() == size_t(pixels->width) * size_t(pixels->height));
  // One image at a time, and the second read only for pictures of the
  // game's sizes, so that the fuzzer's own copies stay below what the
  // reader itself may take.
  {
    const auto image = platform::LoadImage(path);
    BV_FUZZ_CHECK(image && image->Frames() == 1 && image->Width() == pixels->width);
  }
  if (pixels->pixels.size() > kRoundTripPixels) return 0;
  {
    const int cells = (pixels->width / 64) * (pixels->height / 64);
    const auto sheet = platform::LoadAnimImage(path, 64, 64, 0, cells, platform::kImageTile);
    BV_FUZZ_CHECK(sheet && sheet->Frames() == cells);
  }
  const std::string again = bvfuzz::Scratch() + "again.png";
  BV_FUZZ_CHECK(WriteRgba(again, *pixels));
  const auto back = platform::LoadPixmap(again);
  BV_FUZZ_CHECK(back && back->width == pixels->width && back->height == pixels->height);
  BV_FUZZ_CHECK(back->pixels == pixels->pixels);
  return 0;
}
