// Drawing one frame: the cave, the screen cover and the screen frame, then
// either the game's layers (task counters, heads-up display, notices, the
// in-game screens) or the front end's (backdrop, decoration, menu, dialogue,
// boxes, pointer), and last the debug overlay; then the frame is presented.
//
// Everything the game's own modules draw goes through the frame painter
// (game/frame_painter.h).
#pragma once
#include <cstdint>

#include "game/frame_painter.h"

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

// The debug overlay (F11): its corner, which nothing moves, and what it
// shows of the main loop, which measures it.
extern int infoX, infoY;
extern int showinfo;        // 1 while the overlay is shown
extern int logicCycles;     // ticks run so far in this frame, 0 to 10
extern int logicStartTime;  // unmasked clock reading at the start of the last tick
extern int logicTime;       // ms from the start of the last tick to the end of the frame's ticks
extern int FPS;             // frames per second over the last interval of 1 s or more
extern int64_t maxMem;      // most bytes of object memory in use seen at a frame end

// Draws and presents one frame. loading 1 ends the frame with the
// "Loading..." note, for a frame shown just before a slow load.
void Render(int loading);
