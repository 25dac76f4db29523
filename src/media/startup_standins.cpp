// TEMPORARY: stand-ins for the display, media, sound and input operations
// that start-up calls, until those modules land. Each does the least that
// keeps start-up honest; the modules replace these bodies and delete this
// file.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "media/controls.h"
#include "media/fonts.h"
#include "media/input_reading.h"
#include "media/keymap.h"
#include "media/music.h"
#include "media/panels.h"
#include "media/sound_fx.h"
#include "platform/app.h"
#include "platform/input.h"

// --- controls, input and keyboard layouts ---------------------------------

int mx = 0, my = 0, mb = 0;

// Refreshes mx, my and mb together. mb is a set of bits: buttons 1 and 3 held give 1 | 4 = 5.
int GetMouse() {
  mx = platform::MouseX();
  my = platform::MouseY();
  mb = (platform::MouseDown(1) ? 1 : 0) | (platform::MouseDown(2) ? 2 : 0) |
       (platform::MouseDown(3) ? 4 : 0);
  return 0;
}

int FlushAll() {
  platform::FlushInput();
  return 0;
}

// Overwrites the whole of currentCtrlConfig, one row per device and one column per control, so
// assignments made before the call are lost.
void InitControls() {
  static const int kDefaults[kDevices][kControls] = {
      {37, 39, 38, 40, -1, 32, 82, 9, 27},
      {16, 16, 17, 17, 1, 2, -1, -1, 3},
      {16, 16, 17, 17, -1, 0, 2, -1, 1},
  };
  for (int d = 0; d < kDevices; ++d) {
    for (int c = 0; c < kControls; ++c) currentCtrlConfig[d][c] = kDefaults[d][c];
  }
  joypadsConnected = platform::JoyCount();
}

void InitInputNames() {
  // A result of 0 means failure and ends the program with status 255.
  if (TKeymap::Init() == 0) {
    std::fputs("Failed to initialise keymap\n", stderr);
    platform::EndProgram(255);
  }
}

std::shared_ptr<TKeymap> TKeymap::map;
std::array<std::string, TKeymap::kMaxLayouts> TKeymap::list;
int TKeymap::count = 0;

// Records only the layout's name and reports success with 1, which Init returns to its caller.
int TKeymap::LoadConfig(const std::string& layout) {
  country = layout.empty() ? "United Kingdom" : layout;
  return 1;
}

int TKeymap::Init() {
  // Only the first call creates the map; later ones set the layout on the same object, so shared
  // pointers to it stay current.
  if (!map) map = std::make_shared<TKeymap>();
  return map->LoadConfig("");
}

void TKeymap::SaveConfig() {}

std::string TKeymap::GetKeyName(int key) {
  // Covers a call made before Init as well as a key outside the names array.
  if (!map || key < 0 || key >= kKeyNames) return "";
  return map->names[static_cast<size_t>(key)];
}

// --- text, sound effects, music and pointer --------------------------------

std::string StripIllegalChars(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    // The inner cast is needed because toupper is undefined for negative char values. An "a"
    // becomes "A" (65) and stays, while "[" (91) and control codes turn into spaces, so the length
    // never changes.
    unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
    c = (u < 32 || u > 90) ? ' ' : static_cast<char>(u);
  }
  return out;
}

void TFX::Update(float referenceX) {}

void TMusic::Play(int tune, int loop) {}
void TMusic::Check() {}
void TMusic::Kill(float seconds) {}

// Acts on the system pointer whatever fullscreen and customCursors say, and leaves showCursors
// untouched.
void HidePointer() { platform::HideSystemPointer(); }
void ShowPointer() { platform::ShowSystemPointer(); }
