// Draws a full screen of 64 × 64 tiles with blended, rotated sprites over it
// for a number of frames and prints the median frame time, and the CPU time
// a frame costs the process with all its renderer threads (which a loaded
// machine does not inflate as it does the wall time).
//
//   bench_draw [FRAMES]   (default 200)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/image.h"

using namespace platform;

namespace {

// A sheet of numbered, patterned frames.
ImageRef MakeSheet(int size, int frames, int mode, uint32_t seed) {
  ImageRef img = CreateImage(size, size, frames, mode);
  for (int f = 0; f < frames; ++f) {
    Pixmap px = img->FramePixels(f);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        uint32_t v = (uint32_t(x * 7 + y * 13 + f * 29) * 2654435761u) ^ seed;
        bool inside = (x - size / 2) * (x - size / 2) + (y - size / 2) * (y - size / 2) <
                      size * size / 5;
        uint32_t alpha = mode == kImageTile || inside ? 0xFF000000u : 0;
        px.pixels[size_t(y) * size + x] = alpha | (v & 0x00FFFFFFu);
      }
    img->SetFramePixels(f, px);
  }
  img->MidHandle();
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  int width = 1920, height = 1200;
  if (!OpenScreen(width, height, 0, 0)) {
    width = 1024;
    height = 768;
    if (!OpenScreen(width, height, 0, 0)) {
      std::fprintf(stderr, "bench_draw: cannot open a screen\n");
      return 1;
    }
  }
  ImageRef tiles = MakeSheet(64, 190, kImageTile, 0x1234567);
  ImageRef sprites = MakeSheet(64, 48, kImageDefault, 0x7654321);
  const int cols = (width + 63) / 64 + 1, rows = (height + 63) / 64 + 1;
  const int spriteCount = 400;

  std::vector<double> times;
  times.reserve(frames);
  auto cpuSeconds = [] {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  };
  const double cpuStart = cpuSeconds();
  for (int f = 0; f < frames; ++f) {
    auto start = std::chrono::steady_clock::now();
    Cls();
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetRotation(0);
    int scroll = f % 64;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        DrawImage(tiles, float(c * 64 + 32 - scroll), float(r * 64 + 32), (r * 31 + c * 7 + f) % 190);
    for (int s = 0; s < spriteCount; ++s) {
      SetAlpha(0.5f + 0.5f * float(s % 5) / 4);
      SetRotation(float((s * 37 + f * 3) % 360));
      SetColor(255, 128 + s % 128, 255 - s % 100);
      DrawImage(sprites, float((s * 97 + f * 5) % width), float((s * 61 + f * 2) % height), s % 48);
    }
    DrawText("bench_draw", 16, 16);
    Flip(kSyncOff);
    // Wait for the GPU so that the time covers the drawing, not only its queueing.
    ReadScreenPixels(0, 0, 1, 1);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  const double cpuPerFrame = (cpuSeconds() - cpuStart) * 1000 / frames;
  CloseScreen();
  std::sort(times.begin(), times.end());
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("bench_draw: %dx%d, %d tiles and %d sprites per frame, %d frames, %s llvmpipe "
              "threads: median %.2f ms/frame (%.2f-%.2f), %.1f ms of CPU a frame\n",
              width, height, rows * cols, spriteCount, frames, threads ? threads : "default",
              times[times.size() / 2], times.front(), times.back(), cpuPerFrame);
  return 0;
}
