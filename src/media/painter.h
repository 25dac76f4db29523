// The drawing operations the game's own modules draw with: the menus,
// dialogues and boxes, the game's frame and its screens, and the level
// editor. Each of them draws through a painter of its own, which is the
// screen unless a test installs one that records the calls.
#pragma once
#include <string>

#include "platform/image.h"

// The fonts of Painter::Text.
enum GameFont : int { kFontMain = 0, kFontRock = 1, kFontLarge = 2 };

class Painter {
 public:
  virtual ~Painter() = default;
  virtual void Cls() = 0;
  virtual void SetColor(int r, int g, int b) = 0;
  virtual void SetAlpha(float alpha) = 0;
  virtual void SetScale(float sx, float sy) = 0;
  virtual void SetViewport(int x, int y, int width, int height) = 0;
  // A frame of an image with its handle at (x, y); nothing for no image.
  virtual void Image(const platform::ImageRef& image, float x, float y, int frame) = 0;
  // The viewport filled with copies of a frame, one handle at (x, y).
  virtual void Tile(const platform::ImageRef& image, float x, float y, int frame) = 0;
  // A filled rectangle in the current colour.
  virtual void Rect(float x, float y, float width, float height) = 0;
  virtual void Line(float x1, float y1, float x2, float y2) = 0;
  // A one-pixel outline, as DrawOutline.
  virtual void Outline(int x, int y, int width, int height) = 0;
  // Bitmap-font text with DrawMainFont's alignments.
  virtual void Text(int font, const std::string& text, int x, int y, int hAlign, int vAlign) = 0;
  // Word-wrapped main-font text, as DrawMainFontWrap.
  virtual void WrappedText(const std::string& text, int x, int y, int width, int centred) = 0;
  // A panel, as DrawBorder.
  virtual void Border(int x, int y, int width, int height, int style, int fill) = 0;
  // The built-in 8 x 16 text font, left/top at (x, y).
  virtual void DebugText(const std::string& text, float x, float y) = 0;
  // What another module draws as a whole: the screen calls draw(layer).
  virtual void Layer(int layer, void (*draw)(int layer)) = 0;
  virtual void Present(int vsync) = 0;
  // The millisecond clock, for what blinks.
  virtual int Clock() = 0;
};

// The painter that draws on the screen.
Painter& ScreenPainter();
