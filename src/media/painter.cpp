/*
 * Passes each drawing call of the Painter interface on to the platform's drawing functions or to
 * the game's own font and panel helpers. The class holds no state, so a colour, alpha, scale or
 * viewport set through it lives in the platform layer, not in the painter. ScreenPainter hands the
 * same object to every caller.
 */
#include "media/painter.h"

#include "media/fonts.h"
#include "media/panels.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw.h"

namespace {

class Screen final : public Painter {
 public:
  void Cls() override { platform::Cls(); }
  void SetColor(int r, int g, int b) override { platform::SetColor(r, g, b); }
  void SetAlpha(float alpha) override { platform::SetAlpha(alpha); }
  void SetScale(float sx, float sy) override { platform::SetScale(sx, sy); }
  void SetViewport(int x, int y, int width, int height) override {
    platform::SetViewport(x, y, width, height);
  }
  void Image(const platform::ImageRef& image, float x, float y, int frame) override {
    if (image) platform::DrawImage(image, x, y, frame);
  }
  void Tile(const platform::ImageRef& image, float x, float y, int frame) override {
    if (image) platform::TileImage(image, x, y, frame);
  }
  void Rect(float x, float y, float width, float height) override {
    platform::DrawRect(x, y, width, height);
  }
  void Line(float x1, float y1, float x2, float y2) override { platform::DrawLine(x1, y1, x2, y2); }
  void Outline(int x, int y, int width, int height) override { DrawOutline(x, y, width, height); }
  void Text(int font, const std::string& text, int x, int y, int hAlign, int vAlign) override {
    switch (font) {
      case kFontRock: DrawRockFont(text, x, y, hAlign, vAlign); break;
      case kFontLarge: DrawLargeFont(text, x, y, hAlign, vAlign); break;
      // A number other than kFontRock and kFontLarge falls to the main font, so unknown values
      // still show their text.
      default: DrawMainFont(text, x, y, hAlign, vAlign); break;
    }
  }
  void WrappedText(const std::string& text, int x, int y, int width, int centred) override {
    DrawMainFontWrap(text, x, y, width, centred);
  }
  void Border(int x, int y, int width, int height, int style, int fill) override {
    DrawBorder(x, y, width, height, style, fill);
  }
  void DebugText(const std::string& text, float x, float y) override {
    platform::DrawText(text, x, y);
  }
  void Layer(int layer, void (*draw)(int layer)) override {
    // A null callback is skipped; otherwise it runs at once, before Layer returns.
    if (draw) draw(layer);
  }
  void Present(int vsync) override {
    // Any non-zero value asks for the synchronised flip, not just 1.
    platform::Flip(vsync != 0 ? platform::kSyncOn : platform::kSyncOff);
  }
  int Clock() override { return int(platform::Millisecs()); }
};

}  // namespace

Painter& ScreenPainter() {
  // Built on the first call and kept until the program exits, so callers may store the reference.
  static Screen screen;
  return screen;
}
