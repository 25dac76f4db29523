#include "ui/gui_painter.h"

#include "media/fonts.h"
#include "media/media_loader.h"
#include "media/panels.h"
#include "platform/draw.h"

namespace {

class ScreenPainter final : public GuiPainter {
 public:
  void SetColor(int r, int g, int b) override { platform::SetColor(r, g, b); }
  void SetAlpha(float alpha) override { platform::SetAlpha(alpha); }
  void SetScale(float sx, float sy) override { platform::SetScale(sx, sy); }
  void SetViewport(int x, int y, int width, int height) override {
    platform::SetViewport(x, y, width, height);
  }
  void Piece(int frame, float x, float y) override {
    if (imgGUIButtons) platform::DrawImage(imgGUIButtons, x, y, frame);
  }
  void Fill(float x, float y, float width, float height) override {
    platform::DrawRect(x, y, width, height);
  }
  void Text(const std::string& text, int x, int y, int hAlign, int vAlign) override {
    DrawMainFont(text, x, y, hAlign, vAlign);
  }
  void WrappedText(const std::string& text, int x, int y, int width, int centred) override {
    DrawMainFontWrap(text, x, y, width, centred);
  }
  void Border(int x, int y, int width, int height, int style, int fill) override {
    DrawBorder(x, y, width, height, style, fill);
  }
};

ScreenPainter screenPainter;
GuiPainter* painter = &screenPainter;

}  // namespace

GuiPainter& Gui() { return *painter; }

void SetGuiPainter(GuiPainter* p) { painter = p ? p : &screenPainter; }
