/*
 * Turns one command a tick into an action on the edit screen. The command is a short code from the
 * dialogue or, failing that, from the keyboard, and EditScreenCommands runs it through a chain
 * whose order matters: the branches ahead of the busy test do their own checks, and those after it
 * wait until a link or block move is finished. Clicks on the map go to MapClick, where copyMode
 * leads a block move from first corner to second corner to target.
 */
#include "editor/edit_commands.h"

#include <string>

#include "editor/block_moves.h"
#include "editor/edit_screen.h"
#include "editor/editor_state.h"
#include "editor/level_settings.h"
#include "editor/painting.h"
#include "editor/play_test.h"
#include "editor/set_menu.h"
#include "editor/validation.h"
#include "media/fonts.h"
#include "media/input_reading.h"
#include "platform/input.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"

namespace Editor {

// Two independent bits, both set at the start; TGD steps through 3, 0, 1, 2 and back to 3.
int showDest = 3;
int showCursor = 1;

namespace {

// Ticks between two scroll steps, so a held arrow key moves the view one cell every 10 ticks.
constexpr int kScrollStep = 10;

constexpr const char* kTextNotStored =
    "The current level has not been saved.  You will need to store any chanegs before being "
    "able to play test a level.";
constexpr const char* kTextLeave =
    "Curent level has not been stored and any changes will be lost.  Are you sure you want to "
    "exit the editor and return to the main menu?";
constexpr const char* kTextStored = "Level stored successfully.";

// Page Up and Page Down step to another level; a block move under way is
// dropped rather than carried over to it.
void StepLevel(int direction) {
  if (copyMode != 0) CancelBlockMove();
  NextLevel(direction);
}

// The keyboard's command when the mouse gave none; "" for none.
std::string KeyCommand() {
  // Arrows are read as held keys so that scrolling repeats; the others are read as hits. The first
  // match wins, which limits a tick to one command.
  if (KeyDown(platform::KEY_LEFT)) return "MAHL";
  if (KeyDown(platform::KEY_RIGHT)) return "MAHR";
  if (KeyDown(platform::KEY_UP)) return "MAVT";
  if (KeyDown(platform::KEY_DOWN)) return "MAVB";
  if (KeyHit('Z') > 0) return "ZOO";
  if (KeyHit('C') > 0) return "CHK";
  if (KeyHit('T') > 0) return "TES";
  if (KeyHit('S') > 0) return "STO";
  if (KeyHit('E') > 0) return "DET";
  if (KeyHit('D') > 0) return "TGD";
  if (KeyHit(platform::KEY_ESCAPE) > 0) return "EXI";
  // The page keys act here and return no command, so they never reach the busy test. That is why
  // StepLevel ends a block move itself.
  if (KeyHit(platform::KEY_PAGEUP) > 0) {
    StepLevel(-1);
    return "";
  }
  if (KeyHit(platform::KEY_PAGEDOWN) > 0) StepLevel(1);
  return "";
}

// One cell of scrolling: step is -1 or +1 along the offset.
void ScrollStep(int& offset, int visible, int step, const char* bar) {
  const int next = offset + step;
  // With 20 of 64 cells visible the offset runs from 0 to 44. If more cells are visible than the
  // map has, neither direction passes.
  if (next >= 0 && next <= kMapCells - visible) {
    offset = next;
    dialogue->Update(bar, BarValue(offset, visible), "", {});
    scrollDelay = kScrollStep;
  } else {
    // At an edge nothing moves, and the short delay lets another step be tried on the next tick.
    scrollDelay = 1;
  }
}

// The pointer's place on a track: the offset follows when the map does not
// fit, and the bar takes the place whatever.
void ScrollTrack(int& offset, int visible, const char* bar) {
  if (visible <= kMapCells) {
    // Truncation would keep the last offset out of reach until the slider stood at exactly 1. With
    // 20 cells visible, 0.5 gives 22, while 0.995 would give 43 and is therefore set to 44.
    offset = guiSliderRel > 0.99f ? kMapCells - visible : int(float(kMapCells - visible) * guiSliderRel);
  }
  dialogue->Update(bar, int(guiSliderRel * float(kBarRange)), "", {});
  scrollDelay = 1;
}

void ChoosePaletteCell() {
  const int c = (mx - objPanelX) / 16;
  const int r = (my - objPanelY) / 16;
  // Negative panel entries are places without an object, so a click there keeps the current
  // choice.
  if (c >= 0 && c < 10 && r >= 0 && r < 17 && objectPanel[c][r] >= 0) {
    currentObject = objectPanel[c][r];
    currentObjPanX = 16 * c;
    currentObjPanY = 16 * r;
  }
}

void MapClick() {
  int x = 0, y = 0;
  GetMapPosition(x, y);
  if (mb == 1) {
    switch (copyMode) {
      case 0:
        // Painting returns without MouseRelease, unlike the block move clicks below, which each
        // stand for a single step.
        WriteTile(currentObject, x, y, 0);
        return;
      case 1:
        copyFromX1 = x;
        copyFromY1 = y;
        copyMode = 2;
        break;
      case 2: {
        copyMode = 3;
        // The corners may be clicked in any order: 12 then 5 gives 5 to 12, a width of 8 cells
        // and, at zoomWidth 32, 256 pixels.
        const int x1 = copyFromX1 < x ? copyFromX1 : x, x2 = copyFromX1 < x ? x : copyFromX1;
        const int y1 = copyFromY1 < y ? copyFromY1 : y, y2 = copyFromY1 < y ? y : copyFromY1;
        copyFromX1 = x1;
        copyFromY1 = y1;
        // A zoomed-out window can show cells beyond the map, so the far corner is cut back to it.
        // If both corners lie beyond, the size comes out as 0 or less, and MoveTiles then just
        // cancels.
        copyFromX2 = x2 > kMapCells - 1 ? kMapCells - 1 : x2;
        copyFromY2 = y2 > kMapCells - 1 ? kMapCells - 1 : y2;
        copyWidth = copyFromX2 - copyFromX1 + 1;
        copyHeight = copyFromY2 - copyFromY1 + 1;
        copyPixWidth = copyWidth * zoomWidth;
        copyPixHeight = copyHeight * zoomWidth;
        // DrawBlock centres the floating copy on the pointer, so moving the pointer to the block's
        // middle makes the copy start exactly over its source.
        MoveMouse((copyFromX1 - offsetX) * zoomWidth + windowX + copyPixWidth / 2,
                  (copyFromY1 - offsetY) * zoomWidth + windowY + copyPixHeight / 2);
        break;
      }
      default:
        // GetMapPosition gives -1 where the block would not fit. Such a click is ignored and the
        // move stays open for another try.
        if (x >= 0 && y >= 0) {
          copyToX = x;
          copyToY = y;
          MoveTiles();
        }
        break;
    }
    MouseRelease();
  } else if (mb == 2) {
    if (copyMode == 0) {
      ReplaceTiles(currentObject, x, y);
      return;
    }
    CancelBlockMove();
    MouseRelease();
  }
}

}  // namespace

bool EditScreenBusy() { return setDest == 1 || copyMode != 0; }

int EditScreenCommands() {
  // Counts down even on ticks without a command, since the scroll overview is drawn for as long as
  // the delay lasts.
  if (scrollDelay > 0) --scrollDelay;
  if (!dialogue) return 0;
  std::string command = dialogue->Check();
  if (command.empty()) command = KeyCommand();
  if (command.empty()) return 0;

  const bool busy = EditScreenBusy();
  const bool choosingCorners = copyMode == 1 || copyMode == 2;

  if (command == "MAP") {
    MapClick();
  } else if (command == "MAHL" || command == "MAHR" || command == "MAVT" || command == "MAVB") {
    // The view stays put while corners are chosen but may scroll once the block is lifted, so a
    // target outside the window can be reached.
    if (scrollDelay > 0 || choosingCorners) return 0;
    if (command == "MAHL") ScrollStep(offsetX, tilesWide, -1, "MAH");
    if (command == "MAHR") ScrollStep(offsetX, tilesWide, 1, "MAH");
    if (command == "MAVT") ScrollStep(offsetY, tilesHigh, -1, "MAV");
    if (command == "MAVB") ScrollStep(offsetY, tilesHigh, 1, "MAV");
  } else if (command == "MAHS" || command == "MAVS") {
    if (choosingCorners) return 0;
    if (command == "MAHS") ScrollTrack(offsetX, tilesWide, "MAH");
    else ScrollTrack(offsetY, tilesHigh, "MAV");
  } else if (command == "ZOO") {
    // The zoom runs 1, 2, 4, 8 and back to 1. It is locked during a block move because the block's
    // pixel size was computed for the zoom at the second corner.
    if (copyMode == 0) SetZoomLevel(zoomLevel == 8 ? 1 : zoomLevel * 2);
    MouseRelease();
  } else if (command == "TGD") {
    showDest = (showDest + 1) % 4;
    MouseRelease();
  } else if (command == "TGH") {
    showCursor = showCursor == 0 ? 1 : 0;
    MouseRelease();
  } else if (command == "TES") {
    if (busy) {
      MouseRelease();
      return 0;
    }
    // A play test needs a stored level; unsaved changes bring up a message instead.
    if (saved == 0) {
      TDialogueBox::Create("ERR", kTextNotStored, "Back", 1, 360);
    } else {
      PlayTest();
    }
    menuActive = 13;
  } else if (busy) {
    // Everything below waits until the link or block move is done.
    return 0;
  } else if (command == "OBJ") {
    ChoosePaletteCell();
    MouseRelease();
  } else if (command == "SHU" || command == "SHD" || command == "SHL" || command == "SHR") {
    if (command == "SHU") ShiftUp();
    if (command == "SHD") ShiftDown();
    if (command == "SHL") ShiftLeft();
    if (command == "SHR") ShiftRight();
    MouseRelease();
  } else if (command == "MOV") {
    copyMode = 1;
    MouseRelease();
  } else if (command == "CHK") {
    CheckLevel();
    CreateCheckDialogue();
  } else if (command == "STO") {
    // The check comes first because numErrors decides whether the level is stored at all.
    CheckLevel();
    if (numErrors > 0) {
      TDialogueBox::Create("SLF",
                           "The level contains " + std::to_string(numErrors) +
                               " error(s).  These need to be fixed before the level can be stored.",
                           "Back", 1, 360);
    } else {
      StoreLevel();
      TDialogueBox::Create("SLS", kTextStored, "OK", 1, GetMainFontWidth(kTextStored) + 48);
    }
    menuActive = 15;
  } else if (command == "DET") {
    CreateDetailsDialogue();
  } else if (command == "EXI") {
    // A level without unsaved changes is left at once; otherwise the user is asked first.
    if (saved == 1) {
      InitEditorMenu();
    } else {
      TDialogueBox::Create("QL", kTextLeave, "Exit|Cancel", 2, 440);
      menuActive = 17;
    }
  }
  return 0;
}

}  // namespace Editor
