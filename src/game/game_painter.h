// The drawing operations the game's screens are drawn with. They go to the
// screen unless another painter is installed (the tests record them).
#pragma once
#include <string>

#include "platform/image.h"

class GamePainter {
 public:
  virtual ~GamePainter() = default;
  virtual void SetColor(int r, int g, int b) = 0;
  virtual void SetAlpha(float alpha) = 0;
  virtual void SetScale(float sx, float sy) = 0;
  virtual void SetViewport(int x, int y, int width, int height) = 0;
  virtual void Cls() = 0;
  // A frame of an image with its handle at (x, y); nothing for a null image.
  virtual void Image(const platform::ImageRef& image, float x, float y, int frame) = 0;
  // Copies of a frame over the viewport on a grid through (x, y).
  virtual void Tile(const platform::ImageRef& image, float x, float y, int frame) = 0;
  virtual void Rect(float x, float y, float width, float height) = 0;
  // The bitmap fonts, with the alignments of DrawMainFont.
  virtual void MainFont(const std::string& text, int x, int y, int hAlign, int vAlign) = 0;
  virtual void RockFont(const std::string& text, int x, int y, int hAlign, int vAlign) = 0;
  virtual void LargeFont(const std::string& text, int x, int y, int hAlign, int vAlign) = 0;
  // Word-wrapped main-font text, as DrawMainFontWrap.
  virtual void MainFontWrap(const std::string& text, int x, int y, int width, int centred) = 0;
  // A panel, as DrawBorder.
  virtual void Border(int x, int y, int width, int height, int style, int fill) = 0;
  // Text in the built-in 8 x 16 font.
  virtual void Text(const std::string& text, int x, int y) = 0;
  // Presents the frame: sync 1 waits for the vertical sync, 0 does not, -1
  // paces it to the display's refresh rate.
  virtual void Flip(int sync) = 0;
};

// The painter in use.
GamePainter& Paint();
// Installs a painter (null puts the screen back).
void SetGamePainter(GamePainter* painter);
