/*
 * Routes one logic tick of the editor to the handler that owns it. Main first enters the editor or
 * picks up a finished play-test, then dispatches in the same tick: editorState chooses the screen
 * and menuActive the modal part of that screen. Handlers change these two variables to pass
 * control on, so a new sub-state needs a branch here as well as code that sets it. The rest of the
 * game reaches this through the EditorServices object installed at the end.
 */
#include "editor/editor_shell.h"

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "core/game_state.h"
#include "editor/edit_commands.h"
#include "editor/edit_draw.h"
#include "editor/editor_state.h"
#include "editor/level_settings.h"
#include "editor/play_test.h"
#include "editor/set_commands.h"
#include "editor/set_details.h"
#include "editor/set_menu.h"
#include "editor/set_operations.h"
#include "editor/validation.h"
#include "game/editor_services.h"
#include "game/front_end.h"
#include "game/game_flow.h"
#include "game/game_screens.h"
#include "levels/level_set.h"
#include "media/media_loader.h"
#include "media/music.h"
#include "media/panels.h"
#include "media/sound_loader.h"
#include "platform/draw.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"

namespace Editor {

namespace {

constexpr int kBoulderShading = 173;

// The final branch takes the sub-states not tested above it, so a new set-menu sub-state with its
// own tick must be tested before it.
void SetMenuTick() {
  if (menuActive == kLive) {
    SetMenuCommands();
  } else if (menuActive == kCreatingSet) {
    CreatingSetTick();
  } else if (menuActive == kSetDetails) {
    SetDetailsTick();
  } else {
    SetOperationTick();
  }
}

void EditScreenTick() {
  switch (menuActive) {
    case kLive: EditScreenCommands(); break;
    case kCheckWindow: CheckWindowTick(); break;
    case kLevelSettings: LevelSettingsTick(); break;
    case kPlayTesting:
    case kStoreResult: EditBoxTick(); break;
    case kLeavingEditScreen: LeavingEditScreenTick(); break;
    default: break;
  }
}

}  // namespace

// The table is written [row][column] but objectPanel is read [column][row], so the copy swaps the
// indices.
void BuildPalette() {
  for (int row = 0; row < kPanelRows; ++row)
    for (int col = 0; col < kPanelColumns; ++col) objectPanel[col][row] = kPaletteTable[row][col];
  imgObjPanel = platform::CreateImage(kPanelColumns * kPanelCell, kPanelRows * kPanelCell, 1);
  platform::Cls();
  platform::SetScale(0.25f, 0.25f);
  platform::SetColor(255, 255, 255);
  platform::SetAlpha(1.0f);
  for (int row = 0; row < kPanelRows; ++row) {
    for (int col = 0; col < kPanelColumns; ++col) {
      const int v = kPaletteTable[row][col];
      // Codes of 0 and -1 leave the cell black. This also keeps -1 from becoming a huge index in
      // the size_t conversion below.
      if (v <= 0 || !imgTiles) continue;
      // Tiles are placed by the centre of their cell: column 3 gives 3 x 16 + 8 = 56.
      const float x = float(col * kPanelCell + kPanelCell / 2);
      const float y = float(row * kPanelCell + kPanelCell / 2);
      // The hidden blockade borrows the ordinary blockade's picture, while objectPanel keeps its
      // own code for painting.
      const int shown = v == objBlockadeHidden ? objBlockade : v;
      platform::DrawImage(imgTiles, x, y, objImages[size_t(shown)]);
      if (v == objBoulder) {
        platform::SetAlpha(0.9f);
        platform::DrawImage(imgTiles, x, y, kBoulderShading);
        platform::SetAlpha(1.0f);
      }
    }
  }
  // The grab copies what was just drawn, so it must come before anything else is drawn there.
  platform::GrabImage(imgObjPanel, 0, 0);
  platform::SetScale(1.0f, 1.0f);
}

int Init() {
  TMusic::Kill(2.0f);
  if (level) level->active = 0;
  if (!imgObjPanel) BuildPalette();
  if (!levelSet) {
    // No set current on entry: nothing to go back to when leaving unsaved.
    lastSet.clear();
    forceCreate = kForceAsk;
  } else {
    // Coming back with the same set keeps the selected level; another set drops the selection,
    // since the index belonged to the old one.
    if (levelSet->filename != lastSet) {
      lastSet = levelSet->filename;
      currentEditLevel = -1;
    }
    setFilename = levelSet->filename;
    setTitle = levelSet->title;
    setCreators = levelSet->creator;
    GetVersions();
    if (!AllEditable()) currentEditLevel = -1;
    forceCreate = kForceNone;
  }
  InitEditorMenu();
  editorActive = 1;
  gameState = GS_EDITOR;
  editorState = kSetMenu;
  return 0;
}

int Main() {
  if (editorActive == 0) {
    Init();
  } else if (test != 0) {
    // TestDone opens the result box and sets the sub-state before the dispatch below, so the box
    // gets its first tick at once.
    TestDone();
  }
  if (editorState == kSetMenu) SetMenuTick();
  else EditScreenTick();
  return 0;
}

namespace {
class TheEditor : public EditorServices {
 public:
  void Main() override { Editor::Main(); }
  void Render() override { Editor::Render(); }
  int Active() override { return editorActive; }
};
TheEditor theEditor;
}  // namespace

void InstallEditorServices() {
  // The pointer stays valid because theEditor has static storage.
  EditorServices::Set(&theEditor);
}

}  // namespace Editor
