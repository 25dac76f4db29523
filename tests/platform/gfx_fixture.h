// Shared pieces of the graphics tests: writing small PNG files and a test
// fixture with an open screen and a fresh drawing state.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gfxtest {

// Writes a PNG of ARGB pixels; with alpha false the picture gets no alpha
// channel (colour type RGB). False on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb,
              bool alpha);

// Writes a PNG of any colour type from its raw rows (packed as libpng
// expects them, rows one after another). palette: 0xRRGGBB entries; trns:
// the transparency chunk's bytes (palette alphas, or a 16-bit grey or
// RGB key). False on failure.
bool WritePngRaw(const std::string& path, int width, int height, int colorType, int bitDepth,
                 const std::vector<uint8_t>& rows, const std::vector<uint32_t>& palette = {},
                 const std::vector<uint8_t>& trns = {}, bool interlaced = false);

// Colour channels of an ARGB value.
inline int R(uint32_t p) { return int(p >> 16 & 255); }
inline int G(uint32_t p) { return int(p >> 8 & 255); }
inline int B(uint32_t p) { return int(p & 255); }
inline int A(uint32_t p) { return int(p >> 24); }

constexpr int kScreenW = 320, kScreenH = 240;

// Opens a 320 × 240 window for the suite; each test starts cleared with the
// default drawing state.
class ScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  // One screen pixel of the frame being drawn.
  static uint32_t Pixel(int x, int y);
  // The set of lit (non-black) pixels of a rectangle, as "x,y" pairs.
  static std::vector<std::pair<int, int>> Lit(int x, int y, int w, int h);
};

}  // namespace gfxtest
