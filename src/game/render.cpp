#include "game/render.h"

#include "cave/game_level.h"
#include "cave/player.h"
#include "game/front_end.h"
#include "media/fonts.h"
#include "media/panels.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/input_box.h"
#include "ui/menu.h"

int infoX = 0, infoY = 0;

namespace {

// The drawing of another module, as the screen painter does it.
void DrawLayer(int layer) {
  switch (layer) {
    case kLayerCave:
      if (level && player) level->Draw(player->x, player->y, 1);
      break;
    case kLayerMenu:
      if (menu) menu->Draw(1);
      break;
    case kLayerDialogue:
      if (dialogue) dialogue->Draw();
      break;
    case kLayerEditor:
      if (editorHook.Render) editorHook.Render();
      break;
    case kLayerDialogueBox:
      if (dialogueBox) dialogueBox->Draw();
      break;
    case kLayerInputBox:
      if (inputBox) inputBox->Draw();
      break;
    case kLayerMouse:
      DrawMouse();
      break;
    default:
      break;
  }
}

}  // namespace

void FramePainter::Cls() { platform::Cls(); }
void FramePainter::SetColor(int r, int g, int b) { platform::SetColor(r, g, b); }
void FramePainter::SetAlpha(float alpha) { platform::SetAlpha(alpha); }
void FramePainter::SetScale(float sx, float sy) { platform::SetScale(sx, sy); }
void FramePainter::SetViewport(int x, int y, int width, int height) {
  platform::SetViewport(x, y, width, height);
}
void FramePainter::Image(const platform::ImageRef& image, float x, float y, int frame) {
  if (image) platform::DrawImage(image, x, y, frame);
}
void FramePainter::Tile(const platform::ImageRef& image, float x, float y, int frame) {
  if (image) platform::TileImage(image, x, y, frame);
}
void FramePainter::Rect(float x, float y, float width, float height) {
  platform::DrawRect(x, y, width, height);
}
void FramePainter::Text(int font, const std::string& text, int x, int y, int hAlign, int vAlign) {
  switch (font) {
    case kFontRock: DrawRockFont(text, x, y, hAlign, vAlign); break;
    case kFontLarge: DrawLargeFont(text, x, y, hAlign, vAlign); break;
    default: DrawMainFont(text, x, y, hAlign, vAlign); break;
  }
}
void FramePainter::WrappedText(const std::string& text, int x, int y, int width, int centred) {
  DrawMainFontWrap(text, x, y, width, centred);
}
void FramePainter::Border(int x, int y, int width, int height, int style, int fill) {
  DrawBorder(x, y, width, height, style, fill);
}
void FramePainter::DebugText(const std::string& text, float x, float y) {
  platform::DrawText(text, x, y);
}
void FramePainter::Layer(int layer) { DrawLayer(layer); }
void FramePainter::Present(int vsync) { platform::Flip(vsync != 0 ? platform::kSyncOn : platform::kSyncOff); }

namespace {
FramePainter screenPainter;
FramePainter* installed = nullptr;
}  // namespace

FramePainter& Painter() { return installed ? *installed : screenPainter; }
void SetFramePainter(FramePainter* painter) { installed = painter; }

void Render(int) {}
