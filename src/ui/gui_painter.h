// The painter the menus, dialogues and boxes are drawn with: the screen
// unless another painter is installed (the tests record the calls).
#pragma once
#include "media/painter.h"

// The painter in use.
Painter& Gui();
// Installs a painter (null puts the screen back).
void SetGuiPainter(Painter* painter);
