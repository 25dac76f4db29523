// Drawing one frame: the cave, the screen cover and the screen frame, then
// either the game's layers (task counters, heads-up display, notices, the
// in-game screens) or the front end's (backdrop, decoration, menu, dialogue,
// boxes, pointer), and last the debug overlay; then the frame is presented.
//
// Everything the game's own modules draw goes through the frame painter,
// which is the screen unless a test installs one that records the calls.
#pragma once
#include "media/painter.h"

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

// The painter in use.
Painter& FramePainter();
// Installs a painter (null puts the screen back).
void SetFramePainter(Painter* painter);

// The debug overlay's corner; nothing moves it.
extern int infoX, infoY;

// Draws and presents one frame. loading 1 ends the frame with the
// "Loading..." note, for a frame shown just before a slow load.
void Render(int loading);
