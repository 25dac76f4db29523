// The drawing operations the menus, dialogues and boxes are drawn with. They
// go to the screen unless another painter is installed (the tests record
// them).
#pragma once
#include <string>

class GuiPainter {
 public:
  virtual ~GuiPainter() = default;
  virtual void SetColor(int r, int g, int b) = 0;
  virtual void SetAlpha(float alpha) = 0;
  virtual void SetScale(float sx, float sy) = 0;
  virtual void SetViewport(int x, int y, int width, int height) = 0;
  // A frame of the interface button sheet with its top-left corner at (x, y).
  virtual void Piece(int frame, float x, float y) = 0;
  // A filled rectangle in the current colour.
  virtual void Fill(float x, float y, float width, float height) = 0;
  // Main-font text with the alignments of DrawMainFont.
  virtual void Text(const std::string& text, int x, int y, int hAlign, int vAlign) = 0;
  // Word-wrapped main-font text, as DrawMainFontWrap.
  virtual void WrappedText(const std::string& text, int x, int y, int width, int centred) = 0;
  // A panel, as DrawBorder.
  virtual void Border(int x, int y, int width, int height, int style, int fill) = 0;
};

// The painter in use.
GuiPainter& Gui();
// Installs a painter (null puts the screen back).
void SetGuiPainter(GuiPainter* painter);
