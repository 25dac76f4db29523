/*
 * Draws stretched panels, one-pixel outlines and the game's own mouse pointer. The pointer
 * functions ask OwnPointer at every call, so they follow the settings as they stand then;
 * showCursors keeps the last show or hide request for DrawMouse to read.
 */
#include "media/panels.h"

#include "media/input_reading.h"
#include "media/media_loader.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "core/settings.h"

int showCursors = 0;

namespace {

constexpr int kPiece = 16;
constexpr int kPiecesPerStyle = 9;
constexpr int kStyles = 4;
constexpr int kPointerFrame = 166;

void Piece(int frame, int x, int y) {
  platform::DrawImage(imgBorders, static_cast<float>(x), static_cast<float>(y), frame);
}

bool OwnPointer() { return fullscreen != 0 && customCursors != 0; }

}  // namespace

void DrawBorder(int x, int y, int w, int h, int style, int fill) {
  if (!imgBorders || style < 0 || style >= kStyles) return;
  // Style 2 starts at frame 18 and uses frames 18 to 26, row by row from the top left piece.
  const int b = style * kPiecesPerStyle;
  const int right = x + w - kPiece, bottom = y + h - kPiece;
  // Stretches one piece over the gap between the corners: a width of 80 gives (80 - 32) / 16 = 3,
  // so 48 pixels.
  const float sx = static_cast<float>(w - 2 * kPiece) / kPiece;
  const float sy = static_cast<float>(h - 2 * kPiece) / kPiece;
  platform::SetScale(1.0f, 1.0f);
  Piece(b + 0, x, y);
  Piece(b + 2, right, y);
  Piece(b + 6, x, bottom);
  Piece(b + 8, right, bottom);
  // At 32 pixels or less the corners leave no gap, and the scale would be zero or negative.
  if (w > 2 * kPiece) {
    platform::SetScale(sx, 1.0f);
    Piece(b + 1, x + kPiece, y);
    Piece(b + 7, x + kPiece, bottom);
  }
  if (h > 2 * kPiece) {
    platform::SetScale(1.0f, sy);
    Piece(b + 3, x, y + kPiece);
    Piece(b + 5, right, y + kPiece);
  }
  if (fill != 0 && w > 2 * kPiece && h > 2 * kPiece) {
    platform::SetScale(sx, sy);
    Piece(b + 4, x + kPiece, y + kPiece);
  }
  platform::SetScale(1.0f, 1.0f);
}

void DrawOutline(int x, int y, int w, int h) {
  const float l = static_cast<float>(x), t = static_cast<float>(y);
  // The far edges are the last pixels inside: x = 10 with w = 5 ends at 14.
  const float r = static_cast<float>(x + w - 1), b = static_cast<float>(y + h - 1);
  platform::DrawLine(l, t, r, t);
  platform::DrawLine(r, t, r, b);
  platform::DrawLine(r, b, l, b);
  platform::DrawLine(l, b, l, t);
}

void HidePointer() {
  if (!OwnPointer()) platform::HideSystemPointer();
  showCursors = 0;
}

void ShowPointer() {
  if (!OwnPointer()) platform::ShowSystemPointer();
  showCursors = 1;
}

void DrawMouse() {
  if (!OwnPointer() || showCursors == 0 || !imgTiles) return;
  // This colour and alpha are not put back, so later drawing must set its own.
  platform::SetColor(0, 255, 255);
  platform::SetAlpha(1.0f);
  platform::DrawImage(imgTiles, static_cast<float>(mx + 32), static_cast<float>(my + 32),
                      kPointerFrame);
}
