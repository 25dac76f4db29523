// Drawing one frame: the cave, the screen cover and the screen frame, then
// either the game's layers (task counters, heads-up display, notices, the
// in-game screens) or the front end's (backdrop, decoration, menu, dialogue,
// boxes, pointer), and last the debug overlay; then the frame is presented.
//
// Everything the game's own modules draw goes through a FramePainter, which
// is the screen unless a test installs one that records the calls.
#pragma once
#include <string>

#include "platform/image.h"

// The fonts of FramePainter::Text.
enum GameFont : int { kFontMain = 0, kFontRock = 1, kFontLarge = 2 };

// What another module draws as a whole, placed by Render in its order.
enum FrameLayer : int {
  kLayerCave,            // level->Draw round the hero, with the hero
  kLayerGameBorder,      // DrawGameBorder
  kLayerDeathScreen,     // DrawDeathScreen
  kLayerShowPosition,    // ShowPosition
  kLayerIntroScreen,     // DrawIntroScreen
  kLayerBonusScreen,     // DrawBonusScreen
  kLayerMap,             // DrawMap
  kLayerEndSequence,     // DrawEndSequenceBackground
  kLayerLoadingMessage,  // DrawLoadingMessage (0)
  kLayerMenu,            // menu->Draw (1)
  kLayerDialogue,        // dialogue->Draw
  kLayerEditor,          // the level editor's screen
  kLayerDialogueBox,     // dialogueBox->Draw
  kLayerInputBox,        // inputBox->Draw
  kLayerMouse,           // DrawMouse
};

class FramePainter {
 public:
  virtual ~FramePainter() = default;
  virtual void Cls();
  virtual void SetColor(int r, int g, int b);
  virtual void SetAlpha(float alpha);
  virtual void SetScale(float sx, float sy);
  virtual void SetViewport(int x, int y, int width, int height);
  // A frame of an image with its handle at (x, y).
  virtual void Image(const platform::ImageRef& image, float x, float y, int frame);
  // The viewport filled with copies of a frame, one handle at (x, y).
  virtual void Tile(const platform::ImageRef& image, float x, float y, int frame);
  virtual void Rect(float x, float y, float width, float height);
  // Bitmap-font text with DrawMainFont's alignments.
  virtual void Text(int font, const std::string& text, int x, int y, int hAlign, int vAlign);
  // Word-wrapped main-font text, as DrawMainFontWrap.
  virtual void WrappedText(const std::string& text, int x, int y, int width, int centred);
  virtual void Border(int x, int y, int width, int height, int style, int fill);
  // The built-in 8 x 16 text font, left/top at (x, y).
  virtual void DebugText(const std::string& text, float x, float y);
  virtual void Layer(int layer);
  virtual void Present(int vsync);
};

// The painter in use.
FramePainter& Painter();
// Installs a painter (null puts the screen back).
void SetFramePainter(FramePainter* painter);

// The debug overlay's corner; nothing moves it.
extern int infoX, infoY;

// Draws and presents one frame. loading 1 ends the frame with the
// "Loading..." note, for a frame shown just before a slow load.
void Render(int loading);
