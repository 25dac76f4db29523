/*
 * Runs two dialogues that replace each other in the shared dialogue pointer: the controls settings
 * and the table of bindings. Choosing a binding button puts the table into capture, held in
 * waitController and waitAction, during which the dialogue is inactive and each tick looks for an
 * input instead of a click. A captured code goes into currentCtrlConfig and onto the buttons
 * together. Leaving the table builds the controls dialogue anew, so choices there must have been
 * applied beforehand.
 */
#include "ui/controls_dialogue.h"

#include <string>

#include "core/number_readers.h"
#include "levels/profile.h"
#include "media/controls.h"
#include "media/fonts.h"
#include "media/input_reading.h"
#include "media/keymap.h"
#include "platform/input.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"

int waitController = -1;
int waitAction = -1;

namespace {


// Kept in a shared slot; it is only a choice until LoadChosenLayout applies it.
int& layoutChoice = tempVars[0];

// A name from a table, "" for an index outside it.
template <size_t N>
std::string Named(const std::string (&table)[N], int index) {
  return index >= 0 && index < static_cast<int>(N) ? table[index] : std::string();
}

// The index is held against both the number of layouts and the size of the table, so a count
// beyond kMaxLayouts cannot read past the end.
std::string LayoutName(int index) {
  return index >= 0 && index < TKeymap::count && index < TKeymap::kMaxLayouts
             ? TKeymap::list[size_t(index)]
             : std::string();
}

int CountryInUse() { return TKeymap::map ? TKeymap::map->countryID : 0; }

void LoadChosenLayout() {
  // Nothing is loaded without a keymap or when the layout in use was picked again.
  if (!TKeymap::map || layoutChoice == TKeymap::map->countryID) return;
  const std::string name = LayoutName(layoutChoice);
  if (!name.empty()) TKeymap::map->LoadConfig(name);
}

// ---- The binding dialogue ----

// The keys a binding may take, in the order they are asked.
constexpr int kBindableKeys[] = {
    8, 9, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40,
    48, 49, 50, 51, 52, 53, 54, 55, 56, 57,
    65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87,
    88, 89, 90, 91, 92,
    96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 109, 111,
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,
    160, 161, 162, 164,
    186, 187, 188, 189, 190, 191, 192, 219, 221, 222, 226,
};

// Indexed by device. CheckKeysDialogue compares the first two characters of an answer with these,
// so each must stay two characters long and differ from the others.
constexpr const char* kPrefixes[kDevices] = {"KE", "MO", "JO"};

// Whether a row of a device's column has a button.
bool HasButton(int device, int row) {
  // The mouse has buttons from kMoveStop on; the keyboard and gamepad have them on the other rows,
  // the gamepad only while one is connected. SetBinding relies on the same rule as
  // CreateKeyDialogue, so that it updates only buttons that were made.
  switch (device) {
    case kKeyboard: return row != kMoveStop;
    case kMouse: return row >= kMoveStop;
    default: return row != kMoveStop && joypadsConnected > 0;
  }
}

// Row 3 of the keyboard gives "KE3". CheckKeysDialogue reads a single digit back, so rows must
// stay below 10.
std::string ButtonId(int device, int row) { return kPrefixes[device] + std::to_string(row); }

// The first accepted key hit that the layout names; hit keys without a name
// are passed over.
int CaptureKey() {
  for (int code : kBindableKeys) {
    if (KeyHit(code) > 0 && !TKeymap::GetKeyName(code).empty()) return code;
  }
  return -1;
}

// Makes the buttons answer again and clears both capture fields, whether or not a binding was
// made.
void EndCapture() {
  if (dialogue) dialogue->active = 1;
  waitController = -1;
  waitAction = -1;
  FlushAll();
}

void SetBinding(int device, int row, int code, const std::string& label) {
  currentCtrlConfig[device][row] = code;
  // The table changes even for a row without a button; only the display is skipped.
  if (HasButton(device, row)) dialogue->Update(ButtonId(device, row), code, label, {});
}

void ApplyCapture(int device, int row, int code) {
  for (int j = 0; j < kControls; ++j) {
    // A code serves one control per device, so it is first taken from the rows that hold it. The
    // label is a space because Update ignores an empty one and would leave the old name on the
    // button.
    if (currentCtrlConfig[device][j] == code) SetBinding(device, j, -1, " ");
  }
  SetBinding(device, row, code, ControlValueName(device, code));
  // An axis steers both ways: left with right, up with down.
  if (device != kKeyboard && code > 15 && row < kMoveStop) {
    // Flipping the lowest bit pairs row 0 with 1 and row 2 with 3, so the opposite direction gets
    // the same axis. This runs after the clearing loop, which would otherwise remove one of the
    // two.
    SetBinding(device, row ^ 1, code, ControlValueName(device, code));
  }
}

// Runs once per tick until an input arrives or the capture is dropped; it does not wait itself.
void CheckCapture() {
  const int device = waitController, row = waitAction;
  if (device < kKeyboard || device > kGamepad || row < 0 || row >= kControls) {
    EndCapture();
    return;
  }
  int code = -1;
  switch (device) {
    case kKeyboard:
      // Keyboard capture has no test for leaving: it goes on until a listed key with a name is
      // hit.
      code = CaptureKey();
      break;
    case kMouse:
      code = MouseWait();
      break;
    case kGamepad:
      // A gamepad capture can be left with Escape, and ends by itself when
      // the gamepad is gone.
      if (KeyHit(platform::KEY_ESCAPE) > 0 || JoypadAttached() == 0) {
        EndCapture();
        return;
      }
      code = WaitJoy(row > kMoveDown ? 1 : 0);
      break;
  }
  // A negative code means no input yet, so the capture stays open for the next tick.
  if (code < 0) return;
  ApplyCapture(device, row, code);
  EndCapture();
}

}  // namespace

void CreateControlsDialogue() {
  layoutChoice = CountryInUse();
  const bool layouts = TKeymap::count >= 2;
  // Without a choice of layouts that row is left out: the rows below move up by 40 and the
  // dialogue is 40 lower, 208 instead of 248.
  const int yAuto = layouts ? 104 : 64;
  dialogue = TDialogue::Create(512, layouts ? 248 : 208, 1);
  dialogue->AddGadget("DEV", Selector, 216, 24, 272, 24, currentController,
                      Named(inputDeviceNames, currentController), 0, {});
  dialogue->AddLabel("Input device:", 24, 24, -1, -1);
  if (layouts) {
    dialogue->AddGadget("KEY", Selector, 216, 64, 272, 24, 0, LayoutName(layoutChoice), 0, {});
    dialogue->AddLabel("Keyboard layout:", 24, 64, -1, -1);
  }
  dialogue->AddGadget("AUT", Selector, 216, yAuto, 272, 24, autoPlay, Named(autoPlayModes, autoPlay),
                      0, {});
  dialogue->AddLabel("Auto-play mode:", 24, yAuto, -1, -1);
  // The button grows with its caption, 16 to spare on each side, and is centred in the width of
  // 512.
  const int b = GetMainFontWidth("Redefine Controls") + 32;
  dialogue->AddGadget("RED", Button, (512 - b) / 2, yAuto + 48, b, 24, 0, "Redefine Controls", 0, {});
  dialogue->AddGadget("OK", Button, 208, yAuto + 96, 96, 24, 0, "Done", 0, {});
}

void CheckControlsDialogue() {
  if (!dialogue) return;
  std::string answer = dialogue->Check();
  // Both keys mean "Done", as this dialogue has no way to cancel.
  if (answer.empty()) answer = KeyAnswer("OK", "OK");
  if (answer == "DEVL" || answer == "DEVR") {
    const bool left = answer == "DEVL";
    int device = currentController + (left ? -1 : 1);
    if (device < kKeyboard || device > kGamepad) device = left ? kGamepad : kKeyboard;
    // Wrapping comes first, then the gamepad is passed over if none is connected: going left from
    // the keyboard wraps to the gamepad and lands on the mouse, going right from the mouse lands
    // on the keyboard.
    if (device == kGamepad && joypadsConnected == 0) device = left ? kMouse : kKeyboard;
    currentController = device;
    dialogue->Update("DEV", device, Named(inputDeviceNames, device), {});
    MouseRelease();
  } else if (answer == "KEYL" || answer == "KEYR") {
    if (TKeymap::count > 0) {
      int choice = layoutChoice + (answer == "KEYL" ? -1 : 1);
      if (choice < 0) choice = TKeymap::count - 1;
      if (choice >= TKeymap::count) choice = 0;
      layoutChoice = choice;
      dialogue->Update("KEY", choice, LayoutName(choice), {});
    }
    MouseRelease();
  } else if (answer == "AUTL" || answer == "AUTR") {
    autoPlay = autoPlay == 0 ? 1 : 0;
    dialogue->Update("AUT", autoPlay, Named(autoPlayModes, autoPlay), {});
    MouseRelease();
  } else if (answer == "RED") {
    // The choice must be applied before the binding dialogue opens, because coming back sets
    // layoutChoice to the layout in use and would lose it.
    LoadChosenLayout();
    CreateKeyDialogue();
    MouseRelease();
  } else if (answer == "OK") {
    LoadChosenLayout();
    TProfile::Store();
    BackToPreferences();
  }
}

void CreateKeyDialogue() {
  const bool pad = joypadsConnected > 0;
  // The extra 144 makes room for the gamepad column, which starts at 456.
  const int w = pad ? 608 : 464;
  dialogue = TDialogue::Create(w, 384, 1);
  menuActive = 4;
  dialogue->AddLabel("Control", 24, 24, -1, -1);
  dialogue->AddLabel("Keyboard", 232, 24, 0, -1);
  dialogue->AddLabel("Mouse", 376, 24, 0, -1);
  if (pad) dialogue->AddLabel("Joypad", 520, 24, 0, -1);
  for (int r = 0; r < kControls; ++r) {
    const int y = 64 + 28 * r;
    dialogue->AddLabel(controlNames[r], 24, y, -1, -1);
    const int key = currentCtrlConfig[kKeyboard][r];
    const int mouse = currentCtrlConfig[kMouse][r];
    const int joy = currentCtrlConfig[kGamepad][r];
    if (HasButton(kKeyboard, r)) {
      dialogue->AddGadget(ButtonId(kKeyboard, r), Button, 168, y, 128, 24, key,
                          ControlValueName(kKeyboard, key), 0, {});
    }
    if (HasButton(kMouse, r)) {
      dialogue->AddGadget(ButtonId(kMouse, r), Button, 312, y, 128, 24, mouse,
                          ControlValueName(kMouse, mouse), 0, {});
    } else {
      // Mouse rows without a button still show their value as plain text, centred on the same
      // column.
      dialogue->AddLabel(ControlValueName(kMouse, mouse), 376, y, 0, -1);
    }
    if (HasButton(kGamepad, r)) {
      dialogue->AddGadget(ButtonId(kGamepad, r), Button, 456, y, 128, 24, joy,
                          ControlValueName(kGamepad, joy), 0, {});
    }
  }
  dialogue->AddGadget("OK", Button, w / 2 - 48, 336, 96, 24, 0, "Done", 0, {});
}

void CheckKeysDialogue() {
  if (!dialogue) return;
  std::string answer = dialogue->Check();
  // During a capture the dialogue is inactive, so Check has returned an empty answer and no button
  // can be pressed by the input being captured.
  if (waitController >= 0) {
    CheckCapture();
    return;
  }
  if (answer.empty()) answer = KeyAnswer("OK", "OK");
  if (answer.empty()) return;
  if (answer == "OK") {
    dialogue.reset();
    menuActive = 3;
    CreateControlsDialogue();
    MouseRelease();
    return;
  }
  const std::string prefix = answer.substr(0, 2);
  // "MO5" gives row 5; an answer of another length gives -1 and is turned away below.
  const int row = answer.size() == 3 ? answer[2] - '0' : -1;
  int device = -1;
  for (int d = 0; d < kDevices; ++d) {
    if (prefix == kPrefixes[d]) device = d;
  }
  if (device < 0 || row < 0 || row >= kControls) return;
  FlushAll();
  waitController = device;
  if (device == kMouse) {
    // The last position is set to the present one, so the difference between them starts at zero
    // for the capture.
    lastMx = mx;
    lastMy = my;
  }
  waitAction = row;
  // An inactive dialogue is drawn dimmed and Check ignores clicks until EndCapture sets it active
  // again.
  dialogue->active = 0;
  FlushAll();
}
