/*
 * Hands out the installed painter, or ScreenPainter() while none is installed.
 */
#include "game/frame_painter.h"

namespace {
Painter* installed = nullptr;
}  // namespace

Painter& FramePainter() { return installed ? *installed : ScreenPainter(); }
void SetFramePainter(Painter* painter) { installed = painter; }
