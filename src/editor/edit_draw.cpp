#include "editor/edit_draw.h"

namespace Editor {

void SetEditPainter(EditPainter*) {}
int Render() { return 0; }

}  // namespace Editor
