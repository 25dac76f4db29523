// Draws one frame of text in each of the three bitmap fonts, a frame mixing
// them, and a full screen of panels, and prints the median time of each.
// Uses the game's glyph sheets and borders from the built data folder
// beside the benchmark's build, else synthetic ones.
//
//   bench_text [FRAMES]   (default 200)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "media/fonts.h"
#include "media/media_loader.h"
#include "media/panels.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/image.h"

using namespace platform;

namespace {

// The size opened and drawn to; main may lower it to 1024 x 768, so it must be settled before the
// first timing.
int width = 1920, height = 1200;

// A sheet of solid glyph blocks of varying width.
ImageRef SyntheticSheet(int cell, int frames, int* widths) {
  ImageRef img = CreateImage(cell, cell, frames);
  for (int f = 0; f < frames; ++f) {
    // Frame 0 gets a width but no pixels; the others run from half a cell to one pixel short of a
    // cell: with cell 24, frame 13 is 12 + 1 = 13 wide.
    widths[f] = f == 0 ? cell / 3 : cell / 2 + f % (cell / 2);
    Pixmap px = img->FramePixels(f);
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < widths[f] && f > 0; ++x) px.pixels[size_t(y) * cell + x] = 0xFFFFFFFFu;
    // The pixels were changed in a local Pixmap, so they are handed back to the image here.
    img->SetFramePixels(f, px);
  }
  return img;
}

ImageRef Sheet(const std::string& data, const char* file, int cell, int frames, int* widths,
               int blank, bool& real) {
  ImageRef img = LoadAnimImage(data + file, cell, cell, 0, frames);
  if (!img) {
    // Nothing in the loading sets this back to true, so one sheet that fails labels the whole run
    // synthetic.
    real = false;
    return SyntheticSheet(cell, frames, widths);
  }
  MeasureGlyphWidths(*img, widths, frames, blank);
  return img;
}

// A line of the characters a font has, long enough to cross the screen.
std::string Line(int first, int last, int row, int chars) {
  std::string s;
  // Steps by 7 through the range and shifts by 13 a row: from 33 to 126, row 0 begins 33, 40, 47
  // and row 1 begins at 46.
  for (int i = 0; i < chars; ++i) s += char(first + (i * 7 + row * 13) % (last - first + 1));
  return s;
}

void TextScreen(void (*draw)(const std::string&, int, int, int, int), int cell, int last,
                int top, int bottom) {
  // One character per half cell, plus one: 161 for cell 24 on a 1920 wide screen.
  const int chars = width / (cell / 2) + 1;
  // Only rows that fit whole are drawn: cell 64 in 1200 lines gives 18.
  for (int y = top, row = 0; y + cell <= bottom; y += cell, ++row)
    draw(Line(33, last, row, chars), 0, y, -1, -1);
}

// Needs frames of at least 1, as times must not be empty; with an even count the upper middle is
// taken, times[100] of 200.
double Median(int frames, const std::function<void()>& drawFrame) {
  std::vector<double> times;
  for (int f = 0; f < frames; ++f) {
    const auto start = std::chrono::steady_clock::now();
    Cls();
    SetColor(255, 255, 255);
    SetAlpha(1);
    drawFrame();
    Flip(kSyncOff);
    ReadScreenPixels(0, 0, 1, 1);  // the time covers the drawing, not its queueing
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // Text that atoi reads as 0, or a negative count, becomes 1 so that Median has a time to return.
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  if (!OpenScreen(width, height, 0, 0)) {
    width = 1024;
    height = 768;
    if (!OpenScreen(width, height, 0, 0)) {
      std::fprintf(stderr, "bench_text: cannot open a screen\n");
      return 1;
    }
  }
  const std::string data = AppDir() + "/../brimvale.app/Contents/Resources/Data/";
  bool real = true;
  imgFontSmall = Sheet(data, "Gfx/fontMain.png", 24, kSmallGlyphs, fontWidthSmall, 8, real);
  imgFontLarge = Sheet(data, "Gfx/fontRock.png", 32, kRockGlyphs, fontWidthLarge, 10, real);
  imgFontRock = Sheet(data, "Gfx/fontLargeRock.png", 64, kRockGlyphs, fontWidthRock, 20, real);
  imgBorders = LoadAnimImage(data + "Gfx/borders.png", 16, 16, 0, 36);
  if (!imgBorders) {
    real = false;
    // SyntheticSheet writes a width for each frame, so it needs room for 36 even though they are
    // not used here.
    int unused[36];
    imgBorders = SyntheticSheet(16, 36, unused);
  }

  const double mainMs = Median(frames, [] { TextScreen(DrawMainFont, 24, 126, 0, height); });
  const double rockMs = Median(frames, [] { TextScreen(DrawRockFont, 32, 90, 0, height); });
  const double largeMs = Median(frames, [] { TextScreen(DrawLargeFont, 64, 90, 0, height); });
  // At 1200 lines the thirds hold 16, 12 and 6 rows.
  const double mixedMs = Median(frames, [] {
    TextScreen(DrawMainFont, 24, 126, 0, height / 3);
    TextScreen(DrawRockFont, 32, 90, height / 3, 2 * height / 3);
    TextScreen(DrawLargeFont, 64, 90, 2 * height / 3, height);
  });
  int panels = 0;
  const double panelMs = Median(frames, [&panels] {
    // Restarted in each frame, so the printed count is one frame's: at 1920 x 1200 the full-screen
    // border plus 14 x 18 small ones, 253.
    panels = 1;
    DrawBorder(0, 0, width, height, 0, 0);
    for (int y = 16; y + 64 <= height - 16; y += 64)
      for (int x = 16; x + 128 <= width - 16; x += 128, ++panels)
        DrawBorder(x, y, 128, 64, 1 + panels % 3, 1);
  });
  CloseScreen();

  std::printf("bench_text: %dx%d, %s sheets, %d frames, median ms/frame: main font %.2f, "
              "rock font %.2f, large rock font %.2f, the three mixed %.2f; %d panels %.2f\n",
              width, height, real ? "game" : "synthetic", frames, mainMs, rockMs, largeMs,
              mixedMs, panels, panelMs);
  return 0;
}
