/*
 * Edits the display settings through one dialogue. CreateDisplayDialogue builds the rows and
 * copies the settings into tempVars; CheckDisplayDialogue then handles one answer a tick, changing
 * the setting and passing the new value on to its gadget. The HUD, dust, V-Sync and pointer
 * settings change live, and the copies let Cancel put them back. gfxCurMode and pendingFullscreen
 * are choices that wait until Apply turns them into the screen values and reopens the screen. Both
 * ways out end in BackToPreferences, which drops the dialogue.
 */
#include "ui/display_dialogue.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/settings.h"
#include "media/display_modes.h"
#include "media/input_reading.h"
#include "media/media_loader.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/input.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"

namespace {


// The values held while the dialogue is open.
int& modeAtOpening = tempVars[1];
// Held as a whole percentage, since the slots are integers.
int& hudAtOpening = tempVars[2];
// Not a value to restore but the state of the check box; fullscreen itself stays untouched until
// Apply.
int& pendingFullscreen = tempVars[3];
int& vSyncAtOpening = tempVars[4];
int& cursorsAtOpening = tempVars[5];
int& dustAtOpening = tempVars[7];

// Tests both the count and the real size of gfxModes, so an index that passes can be used on the
// vector; -1, for no stored mode, fails.
bool ModeStored(int i) {
  return i >= 0 && i < gfxCntModes && i < static_cast<int>(gfxModes.size());
}

int StoredModes() { return std::min(gfxCntModes, static_cast<int>(gfxModes.size())); }

// The selector's text: the chosen stored mode, or the screen in use when
// no stored mode is chosen.
std::string ChosenModeText() {
  if (!ModeStored(gfxCurMode)) return DisplayModeText(scrWidth, scrHeight, scrDepth, scrHertz);
  const auto& m = gfxModes[size_t(gfxCurMode)];
  return DisplayModeText(m[0], m[1], m[2], m[3]);
}

// Cuts to a whole percentage: 0.755 gives 75.
int HudPercent() { return static_cast<int>(HUDalpha * 100.0f); }

int Toggled(int flag) { return flag == 0 ? 1 : 0; }

// Wraps at both ends: with three modes, a step on from 2 gives 0 and a step back from 0 gives 2.
// When no stored mode is chosen, a step back starts at the last one and a step on at the first.
void StepMode(int step) {
  const int count = StoredModes();
  if (count <= 0) return;
  if (!ModeStored(gfxCurMode)) {
    gfxCurMode = step < 0 ? count - 1 : 0;
  } else {
    gfxCurMode += step;
    if (gfxCurMode < 0) gfxCurMode = count - 1;
    if (gfxCurMode >= count) gfxCurMode = 0;
  }
  dialogue->Update("RES", gfxCurMode, ChosenModeText(), {});
  MouseRelease();
}

void SetHud(float alpha, int shown) {
  HUDalpha = alpha;
  dialogue->Update("HUD", shown, "", {});
}

// The stored mode that the open screen uses: the same size, depth and rate,
// else the same size; -1 when none is stored.
int ModeInUse() {
  const int exact = FindGraphicsMode(scrWidth, scrHeight, scrDepth, scrHertz);
  if (exact >= 0) return exact;
  for (int i = 0; i < StoredModes(); ++i) {
    if (gfxModes[size_t(i)][0] == scrWidth && gfxModes[size_t(i)][1] == scrHeight) return i;
  }
  return -1;
}

void Apply() {
  // The other settings took effect as they were changed, so with the same mode and full-screen
  // choice the screen need not be reopened.
  if (gfxCurMode == modeAtOpening && fullscreen == pendingFullscreen) return;
  // Without a stored mode the size in use is kept, and a changed full-screen choice alone still
  // reopens the screen.
  if (ModeStored(gfxCurMode)) {
    const auto& m = gfxModes[size_t(gfxCurMode)];
    scrWidth = m[0];
    scrHeight = m[1];
    scrDepth = m[2];
    scrHertz = m[3];
  }
  fullscreen = pendingFullscreen;
  // The new screen values are set before this point, and the media are loaded again once graphics
  // have restarted.
  platform::CloseScreen();
  platform::PollSystem();
  StartGraphics();
  LoadMedia(1);
  ResetTime();
  // The system may have opened another mode than the one asked for: the
  // choice then follows the mode in use.
  gfxCurMode = ModeInUse();
}

void Cancel() {
  gfxCurMode = modeAtOpening;
  // Dividing by 100.0 avoids an integer division, which would turn 75 into 0.
  HUDalpha = static_cast<float>(hudAtOpening / 100.0);
  showDust = dustAtOpening;
  vSync = vSyncAtOpening;
  // Must come before customCursors is restored: the inner test reads the value being undone, so 1
  // means the system pointer is hidden and has to come back.
  if (customCursors != cursorsAtOpening && fullscreen == 1) {
    if (customCursors == 1) platform::ShowSystemPointer();
    else platform::HideSystemPointer();
  }
  customCursors = cursorsAtOpening;
}

}  // namespace

std::string DisplayModeText(int width, int height, int depth, int hertz) {
  std::string text = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  if (hertz > 0) text += " - " + std::to_string(hertz) + "hz";
  return text;
}

void CreateDisplayDialogue() {
  dialogue = TDialogue::Create(512, 272, 1);
  // Puts a gadget and its caption at the same y. Captions start at 24 and the gadgets end at 488,
  // which leaves 24 pixels at either side of the 512.
  auto row = [](const std::string& id, int kind, int x, int y, int w, int value,
                const std::string& label, int maximum, const std::string& text) {
    dialogue->AddGadget(id, kind, x, y, w, 24, value, label, maximum, {});
    dialogue->AddLabel(text, 24, y, -1, -1);
  };
  row("RES", Selector, 216, 24, 272, gfxCurMode, ChosenModeText(), 0, "Display setting:");
  row("HUD", HSlider, 216, 56, 272, HudPercent(), "", 100, "HUD transparency:");
  row("DUS", CheckBox, 464, 88, 24, showDust, "", 0, "Show dust cloud:");
  row("SCR", CheckBox, 464, 120, 24, fullscreen, "", 0, "Fullscreen:");
  row("VSY", CheckBox, 464, 152, 24, vSync, "", 0, "Wait for V-Sync:");
  row("CUR", CheckBox, 464, 184, 24, customCursors, "", 0, "Custom mouse pointer (fullscreen only):");
  dialogue->AddGadget("OK", Button, 152, 224, 96, 24, 0, "Apply", 0, {});
  dialogue->AddGadget("X", Button, 264, 224, 96, 24, 0, "Cancel", 0, {});
  modeAtOpening = gfxCurMode;
  hudAtOpening = HudPercent();
  pendingFullscreen = fullscreen;
  vSyncAtOpening = vSync;
  cursorsAtOpening = customCursors;
  dustAtOpening = showDust;
}

void CheckDisplayDialogue() {
  if (!dialogue) return;
  std::string answer = dialogue->Check();
  if (answer.empty()) answer = KeyAnswer("OK", "X");
  if (answer == "RESL") {
    StepMode(-1);
  } else if (answer == "RESR") {
    StepMode(1);
  } else if (answer == "HUDL" || answer == "HUDR") {
    // The arrows move by a tenth and stop at the ends: 0.95 goes to 1, not to 1.05.
    const float alpha = std::clamp(HUDalpha + (answer == "HUDL" ? -0.1f : 0.1f), 0.0f, 1.0f);
    SetHud(alpha, static_cast<int>(alpha * 100.0f));
    MouseRelease();
  } else if (answer == "HUDS") {
    // There is no MouseRelease here, so a drag can go on moving the thumb tick after tick. The
    // arrows and check boxes do wait for the release, or one long press could act again on the
    // next tick.
    SetHud(guiSliderRel, static_cast<int>(guiSliderRel * 100.0f));
  } else if (answer == "DUS") {
    showDust = Toggled(showDust);
    dialogue->Update("DUS", showDust, "", {});
    MouseRelease();
  } else if (answer == "SCR") {
    pendingFullscreen = Toggled(pendingFullscreen);
    dialogue->Update("SCR", pendingFullscreen, "", {});
    MouseRelease();
  } else if (answer == "VSY") {
    vSync = Toggled(vSync);
    dialogue->Update("VSY", vSync, "", {});
    MouseRelease();
  } else if (answer == "CUR") {
    customCursors = Toggled(customCursors);
    dialogue->Update("CUR", customCursors, "", {});
    MouseRelease();
    if (fullscreen == 1) {
      if (customCursors == 1) platform::HideSystemPointer();
      else platform::ShowSystemPointer();
    }
  } else if (answer == "OK") {
    // Apply goes first because the preferences menu is centred with scrWidth and scrHeight, which
    // it may change.
    Apply();
    BackToPreferences();
  } else if (answer == "X") {
    Cancel();
    BackToPreferences();
  }
}
