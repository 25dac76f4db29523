// The level editor's shared state: which screen and modal sub-state is up,
// the forced choice without a set, the level being edited and its flags,
// the object palette and the block move under way. Every part of the
// editor reads and writes it; it depends on nothing of the editor.
//
// The editor is the namespace Editor: type-wide state and functions only.
// Its parts live with the topic they belong to (set_menu.h, set_commands.h,
// set_details.h, set_operations.h, validation.h, play_test.h, the edit
// screen's files and editor_shell.h, which ties them together).
#pragma once
#include <string>

#include "platform/image.h"

namespace Editor {

// Screens (editorState).
constexpr int kSetMenu = 0;
constexpr int kEditScreen = 1;

// Modal sub-states of a screen (menuActive); 0 means the screen itself
// takes commands. Values not listed for a screen do nothing there.
enum SubState : int {
  kLive = 0,
  // level-set menu
  kCreatingSet = 1,
  kLoadingSet = 2,
  kSavingSet = 3,
  kSetDetails = 4,
  kSortingLevels = 5,
  kResettingScores = 6,
  kExportingSet = 8,
  kRestoringSet = 9,
  kDeletingSetFile = 10,
  kNewLevelRefused = 11,
  kDeletingLevel = 14,
  kLeavingUnsaved = 18,
  kEditRefused = 19,
  // both screens: a play-test refused, running, or its result
  kPlayTesting = 13,
  // edit screen
  kCheckWindow = 7,
  kLevelSettings = 12,
  kStoreResult = 15,
  kLeavingEditScreen = 17,
};

// Forced choices while no level set is current (forceCreate).
constexpr int kForceNone = 0;
constexpr int kForceAsk = 1;     // the create / load / exit question is due
constexpr int kForceLoad = 2;
constexpr int kForceExit = 3;
constexpr int kForceCreate = 4;

extern int editorActive;      // 1 from Init until Quit
extern int editorState;       // kSetMenu or kEditScreen
extern int menuActive;        // a SubState
extern int forceCreate;       // a kForce value
extern std::string lastSet;   // set current when the editor was last entered or left; "" none
extern int currentEditLevel;  // 0-based selected level, -1 none
extern int saved;             // 1 while the edit level has no unstored change
extern int newLevel;          // 1 while the edit screen holds a level not yet in the set
extern int test;              // 1 from a play-test's start until its result is shown

// The object palette: 10 columns by 17 rows of 16-pixel cells.
constexpr int kPanelColumns = 10;
constexpr int kPanelRows = 17;
constexpr int kPanelCell = 16;
// The palette's object codes, row by row; -1 an empty cell.
extern const int kPaletteTable[kPanelRows][kPanelColumns];
extern int objectPanel[kPanelColumns][kPanelRows];  // [column][row]
extern platform::ImageRef imgObjPanel;              // 160 x 272, built on the first entry
extern int currentObject;                           // painted by the left button
extern int currentObjPanX, currentObjPanY;          // selected cell's corner in the palette

// The block move: 0 none, 1 waiting for the first corner, 2 for the second,
// 3 for the target.
extern int copyMode;
extern int copyFromX1, copyFromY1;  // left column, top row (mode 2: the first corner)
extern int copyFromX2, copyFromY2;  // right column, bottom row, included, at most 63
extern int copyToX, copyToY;        // the target's left column and top row
extern int copyWidth, copyHeight;   // the block in cells; 0 or less holds no cell
extern int copyPixWidth, copyPixHeight;  // the block in pixels at the zoom it was chosen
extern int copyBuffer[64][64];      // [column][row] from the block's corner

}  // namespace Editor
