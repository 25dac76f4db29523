/*
 * Turns a cairo surface's pixels into straight RGBA and writes them with libpng's simplified
 * interface, reporting a failed write as false.
 */
#include "rgba_png.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <vector>

bool WriteRgbaPng(cairo_surface_t* surface, const std::string& path) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Cairo holds premultiplied native-endian ARGB; PNG wants straight RGBA.
  std::vector<unsigned char> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const unsigned a = p >> 24;
      unsigned char* out = &rgba[(size_t(y) * w + x) * 4];
      for (int c = 0; c < 3; ++c) {
        const unsigned v = (p >> (16 - 8 * c)) & 255;
        // Divides the alpha back out, rounded to nearest: 64 at alpha 128 gives (16320 + 64) / 128
        // = 128. Alpha 0 gives 0, avoiding a division by zero, and the cap keeps a colour larger
        // than its alpha within a byte.
        out[c] = a ? (unsigned char)std::min(255u, (v * 255 + a / 2) / a) : 0;
      }
      out[3] = (unsigned char)a;
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}
