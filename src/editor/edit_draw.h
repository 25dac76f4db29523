// The level editor's picture, drawn once per frame while the editor runs:
// on the edit screen the zoomed map, the links, the scroll overview, the
// palette, the block being moved, the pointer aids and the open window; in
// both states the title and the status line.
#pragma once
#include "media/painter.h"

namespace Editor {

// The editor draws with a painter of its own, the screen unless another
// painter is installed (the tests record the calls). Installs one; null puts
// the screen back.
void SetEditPainter(Painter* painter);

// Draws the editor's picture. Returns 0.
int Render();

}  // namespace Editor
