// The level editor's picture, drawn once per frame while the editor runs:
// on the edit screen the zoomed map, the links, the scroll overview, the
// palette, the block being moved, the pointer aids and the open window; in
// both states the title and the status line.
#pragma once
#include <string>

#include "platform/image.h"

namespace Editor {

// What the editor draws with. It goes to the screen unless another painter
// is installed (the tests record the calls).
class EditPainter {
 public:
  virtual ~EditPainter() = default;
  virtual void SetColor(int r, int g, int b) = 0;
  virtual void SetAlpha(float alpha) = 0;
  virtual void SetScale(float sx, float sy) = 0;
  virtual void SetViewport(int x, int y, int width, int height) = 0;
  // A frame of the tile sheet centred on (x, y), at the current scale.
  virtual void Tile(int frame, float x, float y) = 0;
  // The palette picture with its top-left corner at (x, y).
  virtual void Palette(float x, float y) = 0;
  virtual void Outline(int x, int y, int width, int height) = 0;
  virtual void Rect(float x, float y, float width, float height) = 0;
  virtual void Line(float x1, float y1, float x2, float y2) = 0;
  virtual void MainText(const std::string& text, int x, int y, int hAlign, int vAlign) = 0;
  virtual void RockText(const std::string& text, int x, int y, int hAlign, int vAlign) = 0;
  // The millisecond clock, for the palette selection's blink.
  virtual int Clock() = 0;
};

// Installs a painter (null puts the screen back).
void SetEditPainter(EditPainter* painter);

// Draws the editor's picture. Returns 0.
int Render();

}  // namespace Editor
