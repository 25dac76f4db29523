// The level editor's shell: its state, the object palette, entering and
// leaving the editor, and the per-tick dispatch between the level-set menu
// and the edit screen with their modal boxes and windows.
//
// The editor is the namespace Editor: type-wide state and functions only.
// Its parts live with the topic they belong to (set_menu.h, set_details.h,
// set_operations.h, validation.h, play_test.h and the edit screen's files).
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

// Enters the editor: stops the demo behind the menus, builds the palette
// once, takes over the current set and opens the level-set menu.
int Init();
// Leaves for the extras menu and restarts the demo game behind the menus.
int Quit();
// One logic tick of the editor; enters it when it is not running.
int Main();
// Draws the palette picture (off the visible frame) into imgObjPanel.
void BuildPalette();
// Installs the editor's services for the extras menu, the editor's game
// state, the main loop and the frame drawing.
void InstallEditorServices();

}  // namespace Editor
