/*
 * Collects the display modes the game can use and opens its screen. DetectDisplay reads the
 * desktop first, then has the listed modes filtered, stored and sorted, and a start-up default
 * picked. FindAspect writes the wanted size, depth and rate into the shared screen settings, and
 * its callers answer a result of -1 by looking for a stored mode of the same size. StartGraphics
 * opens the screen from those settings, falling back from full-screen to a window when it must.
 */
#include "media/display_modes.h"

#include <cmath>
#include <string>
#include <utility>

#include "media/input_reading.h"
#include "platform/app.h"
#include "platform/input.h"
#include "core/debug_log.h"
#include "core/settings.h"

int deskWidth = 0, deskHeight = 0, deskDepth = 0, deskHertz = 0;
float deskAspect = 0.0f;
std::vector<std::array<int, 4>> gfxModes;
int gfxCntModes = 0;
int gfxCurMode = -1;
int openGL = 0;

namespace {

constexpr int kMinWidth = 1024;
constexpr int kMinHeight = 720;
constexpr int kMaxHeight = 1200;
constexpr int kMinHertz = 60;

std::string ModeText(int w, int h, int d, int r) {
  return std::to_string(w) + "x" + std::to_string(h) + "x" + std::to_string(d) + " @ " +
         std::to_string(r) + "hz";
}

// A rate of 0 means none was reported and passes. Width has no upper limit, so 3440x1200 is
// accepted while 1920x1440 is not.
bool Acceptable(int w, int h, int r) {
  return w >= kMinWidth && h >= kMinHeight && h <= kMaxHeight && (r >= kMinHertz || r == 0);
}

// gfxModes can hold more rows than gfxCntModes counts, so it grows only when the counted rows fill
// it.
void StoreRow(int w, int h, int d, int r) {
  if (gfxCntModes >= static_cast<int>(gfxModes.size())) gfxModes.resize(size_t(gfxCntModes) + 1);
  gfxModes[size_t(gfxCntModes)] = {w, h, d, r};
  LogLine("  Stored: " + ModeText(w, h, d, r));
  ++gfxCntModes;
}

// One stable bubble-sort pass over the stored rows, keyed on one column.
void SortByColumn(int column) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 0; i + 1 < gfxCntModes; ++i) {
      // Equal rows must stay put: StoreGraphicsModes sorts column after column and relies on the
      // order the earlier sorts left.
      if (gfxModes[size_t(i)][size_t(column)] > gfxModes[size_t(i) + 1][size_t(column)]) {
        std::swap(gfxModes[size_t(i)], gfxModes[size_t(i) + 1]);
        swapped = true;
      }
    }
  }
}

}  // namespace

void ReadDesktop(const platform::DisplayMode& desktop) {
  deskWidth = desktop.width;
  deskHeight = desktop.height;
  deskDepth = desktop.depth;
  deskHertz = desktop.refresh;
  deskAspect = deskHeight != 0 ? float(deskWidth) / float(deskHeight) : 0.0f;
  if (deskWidth == kMinWidth || deskHeight == kMinHeight) {
    fullscreen = 1;
    autoResize = 0;
    LogLine("Desktop only meets minimum, default to full-screen");
  } else {
    fullscreen = 0;
    autoResize = 1;
    LogLine("Desktop larger than mimimum, default to windowed");
  }
}

int FindGraphicsMode(int width, int height, int depth, int hertz) {
  if (depth == 24) {
    scrDepth = 32;
    depth = 32;
  }
  for (int i = 0; i < gfxCntModes && i < static_cast<int>(gfxModes.size()); ++i) {
    const auto& m = gfxModes[size_t(i)];
    if (m[0] == width && m[1] == height && m[2] == depth && (m[3] == hertz || m[3] == 0)) return i;
  }
  return -1;
}

int FindAspect() {
  if (gfxCntModes <= 0) return -1;
  if (fullscreen == 0) {
    // Once sorted, row 0 is the smallest size. If that size is stored only at 75 Hz, the lookup
    // for 60 gives -1 with the settings already changed.
    scrWidth = gfxModes[0][0];
    scrHeight = gfxModes[0][1];
    scrDepth = platform::ReportedDepth(deskDepth);
    scrHertz = 60;
    return FindGraphicsMode(scrWidth, scrHeight, scrDepth, scrHertz);
  }
  if (deskHeight <= kMaxHeight) {
    scrWidth = deskWidth;
    scrHeight = deskHeight;
    scrDepth = deskDepth;
    scrHertz = deskHertz;
    return FindGraphicsMode(scrWidth, scrHeight, scrDepth, scrHertz);
  }
  // A desktop taller than any stored mode: the stored size nearest its
  // aspect, the larger of two equally near ones.
  float best = 99.0f;
  int result = 0;
  // Going down from the largest row with a strict comparison lets the larger of two equal aspects
  // win: for a 2560x1600 desktop, a stored 1920x1200 is met before 1280x800 and ends the search
  // with a difference of 0.
  for (int i = gfxCntModes - 1; i >= 0; --i) {
    const auto& m = gfxModes[size_t(i)];
    float diff = std::fabs(deskAspect - float(m[0]) / float(m[1]));
    if (diff >= best) continue;
    best = diff;
    result = i;
    if (diff < 0.001f) break;
  }
  scrWidth = gfxModes[size_t(result)][0];
  scrHeight = gfxModes[size_t(result)][1];
  const int depth = platform::ReportedDepth(deskDepth);
  int found = FindGraphicsMode(scrWidth, scrHeight, depth, deskHertz);
  if (found >= 0) {
    scrDepth = depth;
    scrHertz = deskHertz;
    return found;
  }
  scrDepth = depth;
  scrHertz = 60;
  return FindGraphicsMode(scrWidth, scrHeight, scrDepth, 60);
}

int StoreGraphicsModes(const std::vector<platform::DisplayMode>& listed) {
  for (const platform::DisplayMode& m : listed) {
    if (!Acceptable(m.width, m.height, m.refresh)) continue;
    const int depth = platform::ReportedDepth(m.depth);
    // Skips duplicates. A stored row with rate 0 matches any rate, so 1280x720 at 60 Hz is dropped
    // after the same mode at 0, but both stay when 60 comes first.
    if (FindGraphicsMode(m.width, m.height, depth, m.refresh) >= 0) continue;
    StoreRow(m.width, m.height, depth, m.refresh);
  }
  // A display that lists no usable mode (a headless one lists none at all)
  // still gets one row, so that every later lookup has a mode to fall back
  // on: the desktop's own when it is acceptable, else 1024 x 768.
  if (gfxCntModes == 0) {
    const int depth = deskDepth > 0 ? platform::ReportedDepth(deskDepth) : 32;
    if (Acceptable(deskWidth, deskHeight, deskHertz)) {
      StoreRow(deskWidth, deskHeight, depth, deskHertz);
    } else {
      StoreRow(1024, 768, depth, 0);
    }
  }
  // Sorting by the least important column first, rate, then depth, height and width, leaves width
  // as the main key. FindAspect needs this order to find the smallest mode in row 0.
  for (int column = 3; column >= 0; --column) SortByColumn(column);

  LogLine("  Auto selection based on desktop (" +
          ModeText(deskWidth, deskHeight, deskDepth, deskHertz) + ")");
  gfxCurMode = FindAspect();
  if (gfxCurMode < 0) {
    // Row 0 is the fallback when no stored row has the wanted size. The whole chosen row is then
    // copied, so that settings and index agree.
    gfxCurMode = 0;
    for (int i = 1; i < gfxCntModes; ++i) {
      if (gfxModes[size_t(i)][0] == scrWidth && gfxModes[size_t(i)][1] == scrHeight) {
        gfxCurMode = i;
        break;
      }
    }
    const auto& m = gfxModes[size_t(gfxCurMode)];
    scrWidth = m[0];
    scrHeight = m[1];
    scrDepth = m[2];
    scrHertz = m[3];
  }
  LogLine("  Selected: " + ModeText(scrWidth, scrHeight, scrDepth, scrHertz));
  return 0;
}

// Rows are added to those already stored, as neither form resets gfxCntModes.
int StoreGraphicsModes() { return StoreGraphicsModes(platform::ListFullscreenModes()); }

bool DetectDisplay() {
  ReadDesktop(platform::DesktopMode());
  const std::vector<platform::DisplayMode> listed = platform::ListFullscreenModes();
  // One blank row per listed mode is the most the filter can fill; for an empty listing StoreRow
  // adds the single fallback row.
  gfxModes.assign(listed.size(), {0, 0, 0, 0});
  gfxCntModes = 0;
  LogLine("Storing suitable graphics modes...");
  StoreGraphicsModes(listed);
  if (platform::OpenGLDriverAvailable()) openGL = 1;
  if (openGL == 0) return false;
  LogLine("OpenGL present");
  return true;
}

int StartGraphics() {
  // An unavailable mode is replaced before opening: by the desktop's own in full-screen, by
  // 1024x768 for a window.
  if (!platform::FullscreenModeExists(scrWidth, scrHeight, scrDepth, scrHertz)) {
    if (fullscreen != 0) {
      scrWidth = deskWidth;
      scrHeight = deskHeight;
      scrDepth = deskDepth;
      scrHertz = deskHertz;
    } else {
      scrWidth = 1024;
      scrHeight = 1024 * 3 / 4;
      scrDepth = 16;
      scrHertz = 60;
    }
  }
  platform::ShowSystemPointer();
  bool opened = false;
  if (fullscreen != 0) {
    if (autoResize != 0) {
      int found = FindAspect();
      // Keep the index valid for the display dialogue when the desktop's
      // own mode is not stored: a stored mode of its size, else the old one.
      if (found < 0) {
        for (int i = 0; i < gfxCntModes && found < 0; ++i) {
          if (gfxModes[size_t(i)][0] == scrWidth && gfxModes[size_t(i)][1] == scrHeight) found = i;
        }
      }
      if (found >= 0) gfxCurMode = found;
      // Cleared so that a later start keeps the mode then set and does not return to the
      // desktop's.
      autoResize = 0;
    }
    opened = platform::OpenScreen(scrWidth, scrHeight, scrDepth, scrHertz);
    if (opened) LogLine("  " + ModeText(scrWidth, scrHeight, scrDepth, scrHertz) + " - Fullscreen");
  }
  if (!opened) {
    // A window, also when full-screen could not be opened.
    if (fullscreen != 0) {
      // The pointer steps below test fullscreen, so it must match the kind of screen opened.
      fullscreen = 0;
      scrWidth = 1024;
      scrHeight = 1024 * 3 / 4;
      scrDepth = 16;
      scrHertz = 60;
    }
    opened = platform::OpenScreen(scrWidth, scrHeight, 0, scrHertz);
    if (opened) {
      LogLine("  " + std::to_string(scrWidth) + "x" + std::to_string(scrHeight) + "x" +
              std::to_string(scrDepth) + " - Windowed");
    }
  }
  // Without any screen nothing of the game can be shown.
  if (!opened) return -1;
  if (fullscreen != 0) {
    // Mouse steering goes by the distance from the screen centre, so starting there gives no
    // movement.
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
  // OpenScreen selects alpha blending (source alpha, one minus source alpha).
  return 0;
}
