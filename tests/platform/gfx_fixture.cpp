/*
 * Writes PNG files through libpng and reads pixels back from a screen that the tests of one suite
 * share. Both writers open the file, set up libpng's error jump, then send header, rows and end in
 * that order, and return false if a step fails. The fixture opens the screen once per suite, so
 * its per-test setup must undo whatever drawing state the previous test left behind.
 */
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
  // Sized before setjmp, so a jump back from a libpng error finds the buffer intact and it is
  // still freed on return.
  std::vector<png_byte> row(size_t(width) * channels);
  // libpng reports errors by jumping back to this setjmp, which then returns nonzero and lands in
  // the cleanup. The null checks come first because png_jmpbuf needs a valid png.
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
  // Closing flushes buffered data, so a write that fails only now, as on a full disk, still yields
  // false.
  return std::fclose(f) == 0;
}

bool WritePngRaw(const std::string& path, int width, int height, int colorType, int bitDepth,
                 const std::vector<uint8_t>& rows, const std::vector<uint32_t>& palette,
                 const std::vector<uint8_t>& trns, bool interlaced) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_color> colors;
  for (uint32_t c : palette)
    colors.push_back({png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
  std::vector<png_bytep> rowPointers;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth, colorType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!colors.empty()) png_set_PLTE(png, info, colors.data(), int(colors.size()));
  if (!trns.empty()) {
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
      png_set_tRNS(png, info, trns.data(), int(trns.size()), nullptr);
    } else {
      png_color_16 key{};
      // Key bytes come high byte first: 0x01, 0x02 gives 0x0102, or 258.
      key.gray = png_uint_16(trns[0] << 8 | trns[1]);
      if (trns.size() >= 6) {
        key.red = png_uint_16(trns[0] << 8 | trns[1]);
        key.green = png_uint_16(trns[2] << 8 | trns[3]);
        key.blue = png_uint_16(trns[4] << 8 | trns[5]);
      }
      png_set_tRNS(png, info, nullptr, 0, &key);
    }
  }
  png_write_info(png, info);
  // Rows must be equally long and height nonzero: 24 bytes at height 2 make 12 per row.
  size_t rowBytes = rows.size() / size_t(height);
  for (int y = 0; y < height; ++y)
    rowPointers.push_back(const_cast<png_bytep>(rows.data() + size_t(y) * rowBytes));
  // Takes all rows at once because Adam7 interlacing passes over the picture several times.
  png_write_image(png, rowPointers.data());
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

// Scans row by row, so the result is sorted by y, then x. Alpha is masked off, since opaque black
// must count as unlit. With x = y = 40 and w = 40, index 410 is row 10, column 10, reported as
// (50, 50).
std::vector<std::pair<int, int>> ScreenTest::Lit(int x, int y, int w, int h) {
  std::vector<std::pair<int, int>> lit;
  std::vector<uint32_t> px = platform::ReadScreenPixels(x, y, w, h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      if (px[size_t(row) * w + col] & 0x00FFFFFFu) lit.emplace_back(x + col, y + row);
  return lit;
}

}  // namespace gfxtest
