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

#include "media/character_anims.h"
#include "media/controls.h"
#include "media/display_modes.h"
#include "media/fonts.h"
#include "media/input_reading.h"
#include "media/keymap.h"
#include "media/media_loader.h"
#include "media/music.h"
#include "media/panels.h"
#include "media/sound_fx.h"
#include "media/sound_loader.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/input.h"
#include "startup/debug_log.h"
#include "startup/settings.h"

// --- display modes ---------------------------------------------------------

int deskWidth = 0, deskHeight = 0, deskDepth = 0, deskHertz = 0;
float deskAspect = 0.0f;
std::vector<std::array<int, 4>> gfxModes;
int gfxCntModes = 0;
int gfxCurMode = -1;
int openGL = 0;

namespace {

std::string ModeText(int w, int h, int d, int r) {
  return std::to_string(w) + "x" + std::to_string(h) + "x" + std::to_string(d) + " @ " +
         std::to_string(r) + "hz";
}

}  // namespace

int FindGraphicsMode(int width, int height, int depth, int hertz) {
  if (depth == 24) {
    scrDepth = 32;
    depth = 32;
  }
  for (int i = 0; i < gfxCntModes; ++i) {
    const auto& m = gfxModes[static_cast<size_t>(i)];
    if (m[0] == width && m[1] == height && m[2] == depth && (m[3] == hertz || m[3] == 0)) {
      return i;
    }
  }
  return -1;
}

int FindAspect() {
  if (gfxCntModes == 0) return -1;
  if (fullscreen == 0) {
    scrWidth = gfxModes[0][0];
    scrHeight = gfxModes[0][1];
    scrDepth = deskDepth == 24 ? 32 : deskDepth;
    scrHertz = 60;
    return FindGraphicsMode(scrWidth, scrHeight, scrDepth, scrHertz);
  }
  if (deskHeight <= 1200) {
    scrWidth = deskWidth;
    scrHeight = deskHeight;
    scrDepth = deskDepth;
    scrHertz = deskHertz;
    return FindGraphicsMode(scrWidth, scrHeight, scrDepth, scrHertz);
  }
  float best = 99.0f;
  int result = 0;
  for (int i = gfxCntModes - 1; i >= 0; --i) {
    const auto& m = gfxModes[static_cast<size_t>(i)];
    float diff = std::abs(deskAspect - static_cast<float>(m[0]) / static_cast<float>(m[1]));
    if (diff >= best) continue;
    best = diff;
    result = i;
    if (diff < 0.001f) break;
  }
  scrWidth = gfxModes[static_cast<size_t>(result)][0];
  scrHeight = gfxModes[static_cast<size_t>(result)][1];
  int found = FindGraphicsMode(scrWidth, scrHeight, deskDepth, deskHertz);
  if (found >= 0) {
    scrDepth = deskDepth;
    scrHertz = deskHertz;
    return found;
  }
  scrDepth = deskDepth;
  scrHertz = 60;
  return FindGraphicsMode(scrWidth, scrHeight, scrDepth, 60);
}

int StoreGraphicsModes() {
  for (const platform::DisplayMode& m : platform::ListFullscreenModes()) {
    if (m.width < 1024 || m.height < 720 || m.height > 1200) continue;
    if (!(m.refresh >= 60 || m.refresh == 0)) continue;
    if (FindGraphicsMode(m.width, m.height, m.depth, m.refresh) >= 0) continue;
    if (gfxCntModes >= static_cast<int>(gfxModes.size())) gfxModes.push_back({});
    gfxModes[static_cast<size_t>(gfxCntModes)] = {m.width, m.height, m.depth, m.refresh};
    LogLine("  Stored: " + ModeText(m.width, m.height, m.depth, m.refresh));
    ++gfxCntModes;
  }
  // Stand-in only: a display that lists no usable mode still gets one row.
  if (gfxCntModes == 0) {
    if (gfxModes.empty()) gfxModes.push_back({});
    if (deskWidth > 0 && deskHeight > 0) {
      gfxModes[0] = {deskWidth, deskHeight, deskDepth, deskHertz};
    } else {
      gfxModes[0] = {1024, 768, 32, 60};
    }
    gfxCntModes = 1;
  }
  std::stable_sort(gfxModes.begin(), gfxModes.begin() + gfxCntModes);
  LogLine("  Auto selection based on desktop (" +
          ModeText(deskWidth, deskHeight, deskDepth, deskHertz) + ")");
  gfxCurMode = FindAspect();
  if (gfxCurMode < 0) {
    gfxCurMode = 0;
    for (int i = 1; i < gfxCntModes; ++i) {
      if (gfxModes[static_cast<size_t>(i)][0] == scrWidth &&
          gfxModes[static_cast<size_t>(i)][1] == scrHeight) {
        gfxCurMode = i;
        break;
      }
    }
    const auto& m = gfxModes[static_cast<size_t>(gfxCurMode)];
    scrWidth = m[0];
    scrHeight = m[1];
    scrDepth = m[2];
    scrHertz = m[3];
  }
  LogLine("  Selected: " + ModeText(scrWidth, scrHeight, scrDepth, scrHertz));
  return 0;
}

void DetectDisplay() {
  platform::DisplayMode desk = platform::DesktopMode();
  deskWidth = desk.width;
  deskHeight = desk.height;
  deskDepth = desk.depth;
  deskHertz = desk.refresh;
  deskAspect = deskHeight != 0 ? static_cast<float>(deskWidth) / static_cast<float>(deskHeight) : 0.0f;
  if (deskWidth == 1024 || deskHeight == 720) {
    fullscreen = 1;
    autoResize = 0;
    LogLine("Desktop only meets minimum, default to full-screen");
  } else {
    fullscreen = 0;
    autoResize = 1;
    LogLine("Desktop larger than mimimum, default to windowed");
  }
  gfxModes.assign(platform::ListFullscreenModes().size(), {0, 0, 0, 0});
  LogLine("Storing suitable graphics modes...");
  StoreGraphicsModes();
  if (platform::OpenGLDriverAvailable()) openGL = 1;
  if (openGL == 0) {
    platform::CloseScreen();
    platform::ShowSystemPointer();
    platform::Notify("No suitable graphics driver available!");
    platform::EndProgram(0);
  }
  LogLine("OpenGL present");
}

int StartGraphics() {
  if (!platform::FullscreenModeExists(scrWidth, scrHeight, scrDepth, scrHertz)) {
    if (fullscreen != 0) {
      scrWidth = deskWidth;
      scrHeight = deskHeight;
      scrDepth = deskDepth;
      scrHertz = deskHertz;
    } else {
      scrWidth = 1024;
      scrHeight = 768;
      scrDepth = 16;
      scrHertz = 60;
    }
  }
  platform::ShowSystemPointer();
  bool opened;
  if (fullscreen != 0) {
    if (autoResize != 0) {
      int found = FindAspect();
      if (found >= 0) gfxCurMode = found;
      autoResize = 0;
    }
    opened = platform::OpenScreen(scrWidth, scrHeight, scrDepth, scrHertz);
    if (opened) LogLine("  " + ModeText(scrWidth, scrHeight, scrDepth, scrHertz) + " - Fullscreen");
  } else {
    opened = platform::OpenScreen(scrWidth, scrHeight, 0, scrHertz);
    if (opened) {
      LogLine("  " + std::to_string(scrWidth) + "x" + std::to_string(scrHeight) + "x" +
              std::to_string(scrDepth) + " - Windowed");
    }
  }
  if (!opened) {
    // Stand-in only: fall back to a plain window.
    fullscreen = 0;
    scrWidth = 1024;
    scrHeight = 768;
    platform::OpenScreen(scrWidth, scrHeight, 0, 60);
    LogLine("  " + std::to_string(scrWidth) + "x" + std::to_string(scrHeight) + "x" +
            std::to_string(scrDepth) + " - Windowed");
  }
  if (fullscreen != 0) {
    mx = scrWidth / 2;
    my = scrHeight / 2;
    platform::MoveMouse(mx, my);
  } else {
    mx = platform::MouseX();
    my = platform::MouseY();
  }
  platform::PollSystem();
  if (customCursors != 0 && fullscreen != 0) {
    platform::HideSystemPointer();
  } else {
    platform::ShowSystemPointer();
  }
  return 0;
}

// --- images and sounds -----------------------------------------------------

int fontWidthSmall[kSmallGlyphs];
int fontWidthLarge[kRockGlyphs];
int fontWidthRock[kRockGlyphs];

void LoadMedia(int reload) {}

std::string musicFile[kTunes];
platform::SoundRef music[kTunes];
int musicLoaded = 0;

void LoadAudio(int showBar) {}

void InitCharacterAnims() {}

// --- controls, input and keyboard layouts ---------------------------------

int mx = 0, my = 0, mb = 0;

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
  if (TKeymap::Init() == 0) {
    std::fputs("Failed to initialise keymap\n", stderr);
    platform::EndProgram(255);
  }
}

std::shared_ptr<TKeymap> TKeymap::map;
std::array<std::string, TKeymap::kMaxLayouts> TKeymap::list;
int TKeymap::count = 0;

int TKeymap::LoadConfig(const std::string& layout) {
  country = layout.empty() ? "United Kingdom" : layout;
  return 1;
}

int TKeymap::Init() {
  if (!map) map = std::make_shared<TKeymap>();
  return map->LoadConfig("");
}

void TKeymap::SaveConfig() {}

std::string TKeymap::GetKeyName(int key) {
  if (!map || key < 0 || key >= kKeyNames) return "";
  return map->names[static_cast<size_t>(key)];
}

// --- text, sound effects, music and pointer --------------------------------

std::string StripIllegalChars(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
    c = (u < 32 || u > 90) ? ' ' : static_cast<char>(u);
  }
  return out;
}

void TFX::Update(float referenceX) {}

void TMusic::Play(int tune, int loop) {}
void TMusic::Check() {}
void TMusic::Kill(float seconds) {}

void HidePointer() { platform::HideSystemPointer(); }
void ShowPointer() { platform::ShowSystemPointer(); }
