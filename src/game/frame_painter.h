// The painter every drawing module of the game draws through: the screen,
// unless a test installs one that records the calls.
#pragma once
#include "media/painter.h"

// The painter in use.
Painter& FramePainter();
// Installs a painter (null puts the screen back).
void SetFramePainter(Painter* painter);
