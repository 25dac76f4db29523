/*
 * Sends the drawing calls of the game's screens to the platform layer, the bitmap fonts and the
 * panels, or to another painter installed in their place. Callers fetch the current painter
 * through Paint(), and SetGamePainter swaps the pointer behind it. That pointer is the only state
 * kept here: colour, alpha, scale and viewport are passed straight on.
 */
#include "game/game_painter.h"

#include "media/fonts.h"
#include "media/panels.h"
#include "platform/display.h"
#include "platform/draw.h"

namespace {

class ScreenPainter final : public GamePainter {
 public:
  void SetColor(int r, int g, int b) override { platform::SetColor(r, g, b); }
  void SetAlpha(float alpha) override { platform::SetAlpha(alpha); }
  void SetScale(float sx, float sy) override { platform::SetScale(sx, sy); }
  void SetViewport(int x, int y, int width, int height) override {
    platform::SetViewport(x, y, width, height);
  }
  void Cls() override { platform::Cls(); }
  // The test keeps the interface's promise that a null image draws nothing; Tile does the same.
  void Image(const platform::ImageRef& image, float x, float y, int frame) override {
    if (image) platform::DrawImage(image, x, y, frame);
  }
  void Tile(const platform::ImageRef& image, float x, float y, int frame) override {
    if (image) platform::TileImage(image, x, y, frame);
  }
  void Rect(float x, float y, float width, float height) override {
    platform::DrawRect(x, y, width, height);
  }
  void MainFont(const std::string& text, int x, int y, int hAlign, int vAlign) override {
    DrawMainFont(text, x, y, hAlign, vAlign);
  }
  void RockFont(const std::string& text, int x, int y, int hAlign, int vAlign) override {
    DrawRockFont(text, x, y, hAlign, vAlign);
  }
  void LargeFont(const std::string& text, int x, int y, int hAlign, int vAlign) override {
    DrawLargeFont(text, x, y, hAlign, vAlign);
  }
  void MainFontWrap(const std::string& text, int x, int y, int width, int centred) override {
    DrawMainFontWrap(text, x, y, width, centred);
  }
  void Border(int x, int y, int width, int height, int style, int fill) override {
    DrawBorder(x, y, width, height, style, fill);
  }
  void Text(const std::string& text, int x, int y) override {
    platform::DrawText(text, float(x), float(y));
  }
  void Flip(int sync) override { platform::Flip(sync); }
};

ScreenPainter screenPainter;
GamePainter* painter = &screenPainter;

}  // namespace

GamePainter& Paint() { return *painter; }
// The painter is borrowed, not owned: whoever installs one must keep it alive until it is
// replaced. Null selects screenPainter, so Paint() always has an object to return.
void SetGamePainter(GamePainter* p) { painter = p ? p : &screenPainter; }
