/*
 * Keeps a plain pointer, not ownership: an installed painter must outlive its use.
 */
#include "ui/gui_painter.h"

namespace {
Painter* installed = nullptr;
}  // namespace

Painter& Gui() { return installed ? *installed : ScreenPainter(); }

void SetGuiPainter(Painter* p) { installed = p; }
