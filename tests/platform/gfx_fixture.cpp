#include "gfx_fixture.h"

#include <png.h>

#include <cstdio>

#include "platform/display.h"
#include "platform/draw.h"

namespace gfxtest {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb,
              bool alpha) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  int channels = alpha ? 4 : 3;
  std::vector<png_byte> row(size_t(width) * channels);
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t p = argb[size_t(y) * width + x];
      png_byte* o = &row[size_t(x) * channels];
      o[0] = png_byte(R(p));
      o[1] = png_byte(G(p));
      o[2] = png_byte(B(p));
      if (alpha) o[3] = png_byte(A(p));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

void ScreenTest::SetUpTestSuite() {
  ASSERT_TRUE(platform::OpenScreen(kScreenW, kScreenH, 0, 0));
}

void ScreenTest::TearDownTestSuite() { platform::CloseScreen(); }

void ScreenTest::SetUp() {
  ASSERT_TRUE(platform::ScreenIsOpen());
  platform::SetColor(255, 255, 255);
  platform::SetAlpha(1);
  platform::SetScale(1, 1);
  platform::SetRotation(0);
  platform::SetOrigin(0, 0);
  platform::SetViewport(0, 0, kScreenW, kScreenH);
  platform::Cls();
}

uint32_t ScreenTest::Pixel(int x, int y) { return platform::ReadScreenPixels(x, y, 1, 1).at(0); }

std::vector<std::pair<int, int>> ScreenTest::Lit(int x, int y, int w, int h) {
  std::vector<std::pair<int, int>> lit;
  std::vector<uint32_t> px = platform::ReadScreenPixels(x, y, w, h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      if (px[size_t(row) * w + col] & 0x00FFFFFFu) lit.emplace_back(x + col, y + row);
  return lit;
}

}  // namespace gfxtest
