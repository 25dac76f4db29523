// 2D drawing on the open screen: the drawing state and the primitives.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/image.h"

namespace platform {

// Drawing state. It applies to everything drawn afterwards and is reset to
// its defaults (white, alpha 1, scale 1, rotation 0, origin 0,0, viewport the
// whole screen) when a screen opens.
void SetColor(int r, int g, int b);  // 0-255: tints images, fills shapes and text
void GetColor(int& r, int& g, int& b);
void SetAlpha(float alpha);  // 0 to 1
float GetAlpha();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
void SetRotation(float degrees);  // clockwise on screen
float GetRotation();
void SetOrigin(float x, float y);  // added to every position drawn
void GetOrigin(float& x, float& y);
void SetViewport(int x, int y, int width, int height);  // clip rectangle
void GetViewport(int& x, int& y, int& width, int& height);

// Clears the whole screen to black.
void Cls();

// Draws a frame of an image with its handle at (x, y), scaled and rotated
// about the handle. A frame outside the image's range draws nothing.
void DrawImage(const ImageRef& image, float x, float y, int frame = 0);
// Fills the viewport with copies of a frame, unscaled and unrotated, on a
// grid that puts one copy's handle at (x, y) plus the origin.
void TileImage(const ImageRef& image, float x, float y, int frame = 0);
// Filled rectangle, scaled and rotated about (x, y).
void DrawRect(float x, float y, float width, float height);
// Pixel-exact line, both ends included: a line of length 0 sets one pixel.
// Scale and rotation turn the far end about (x1, y1).
void DrawLine(float x1, float y1, float x2, float y2);

// Text in the built-in 8 × 16 monospaced font (characters 32 to 126; others
// draw as blanks), in the current colour, alpha and scale.
void DrawText(const std::string& text, float x, float y);
int TextWidth(const std::string& text);   // 8 per character
int TextHeight(const std::string& text);  // 16

// Reads back the screen's pixels (ARGB, top row first) of a rectangle of the
// frame being drawn; for tests and screenshots.
std::vector<uint32_t> ReadScreenPixels(int x, int y, int width, int height);

}  // namespace platform
