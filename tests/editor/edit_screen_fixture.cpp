/*
 * Puts the editor's global state into a known condition for a test and releases it afterwards.
 * SetUp connects the scripted input and the recording painters before OpenNew or OpenStored lays
 * out the screen and loads a level. Tick then sends a pointer position through GetMouse to
 * EditScreenCommands, while Put and At reach into the map without a command.
 */
#include "editor/edit_screen_fixture.h"

#include "core/settings.h"
#include "editor/block_moves.h"
#include "editor/edit_commands.h"
#include "editor/edit_screen.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "editor/level_settings.h"
#include "editor/painting.h"
#include "media/media_loader.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/gui_painter.h"
#include "ui/input_box.h"

namespace edscreen {

void EditTest::SetUp() {
  // Lets the pointer's jump during a block move show in in.mouseX.
  in.followsMoveMouse = true;
  for (int i = 0; i < kSmallGlyphs; ++i) fontWidthSmall[i] = 10;
  scrWidth = 1024;
  scrHeight = 768;
  SetInputSource(&in);
  images_ = std::make_unique<bvtest::StandInImages>(
      std::initializer_list<bvtest::StandInImages::StandIn>{{&imgTiles, "tiles", 64, 64, 190}},
      rec);
  SetGuiPainter(&gui_);
  Editor::SetEditPainter(&rec);
  dialogue.reset();
  dialogueBox.reset();
  inputBox.reset();
  editDialogue.reset();
  mx = my = mb = 0;

  using namespace Editor;
  editorState = 0;
  menuActive = 0;
  zoomLevel = 4;
  zoomWidth = 32;
  offsetX = offsetY = 0;
  scrollDelay = 0;
  setDest = 0;
  CancelBlockMove();
  showDest = 3;
  showCursor = 1;
  currentObject = 1;
  currentObjPanX = 16;
  currentObjPanY = 0;
  // objectPanel is indexed column first, kPaletteTable row first.
  for (int c = 0; c < kPanelColumns; ++c)
    for (int r = 0; r < kPanelRows; ++r) objectPanel[c][r] = kPaletteTable[r][c];
  levelSet = std::make_shared<TLevelSet>();
  levelSet->filename = "Test Set";
  levelSet->saved = 1;
  currentEditLevel = -1;
  newLevel = 0;
}

void EditTest::TearDown() {
  dialogue.reset();
  dialogueBox.reset();
  inputBox.reset();
  editDialogue.reset();
  Editor::editLevel.reset();
  levelSet.reset();
  // The source and the painters are members of this fixture, so the globals must let go of them
  // before it is destroyed.
  SetInputSource(nullptr);
  SetGuiPainter(nullptr);
  Editor::SetEditPainter(nullptr);
  images_.reset();
}

void EditTest::OpenNew() {
  Editor::newLevel = 1;
  Editor::InitEditorWindow();
  Editor::GetLevel();
}

void EditTest::OpenStored(int index) {
  Editor::newLevel = 0;
  Editor::currentEditLevel = index;
  Editor::InitEditorWindow();
  Editor::GetLevel();
}

// For example, column 7 with offsetX 5 and 32 pixel cells is 28 + 2 * 32 + 16 = 108.
int EditTest::CellX(int x) const {
  return Editor::windowX + (x - Editor::offsetX) * Editor::zoomWidth + Editor::zoomWidth / 2;
}

int EditTest::CellY(int y) const {
  return Editor::windowY + (y - Editor::offsetY) * Editor::zoomWidth + Editor::zoomWidth / 2;
}

void EditTest::Tick(int x, int y, int buttons) {
  in.Point(x, y, buttons);
  GetMouse();
  Editor::EditScreenCommands();
}

// Writes the code alone: link records such as numTrans stay as they were.
void EditTest::Put(int x, int y, int code) { Editor::editLevel->map[x][y] = code; }

int EditTest::At(int x, int y) const { return Editor::editLevel->map[x][y]; }

}  // namespace edscreen
