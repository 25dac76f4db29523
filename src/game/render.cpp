#include "game/render.h"

int infoX = 0, infoY = 0;

void FramePainter::Cls() {}
void FramePainter::SetColor(int, int, int) {}
void FramePainter::SetAlpha(float) {}
void FramePainter::SetScale(float, float) {}
void FramePainter::SetViewport(int, int, int, int) {}
void FramePainter::Image(const platform::ImageRef&, float, float, int) {}
void FramePainter::Tile(const platform::ImageRef&, float, float, int) {}
void FramePainter::Rect(float, float, float, float) {}
void FramePainter::Text(int, const std::string&, int, int, int, int) {}
void FramePainter::WrappedText(const std::string&, int, int, int, int) {}
void FramePainter::Border(int, int, int, int, int, int) {}
void FramePainter::DebugText(const std::string&, float, float) {}
void FramePainter::Layer(int) {}
void FramePainter::Present(int) {}

namespace {
FramePainter screenPainter;
FramePainter* installed = nullptr;
}  // namespace

FramePainter& Painter() { return installed ? *installed : screenPainter; }
void SetFramePainter(FramePainter* painter) { installed = painter; }

void Render(int) {}
