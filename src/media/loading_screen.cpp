#include "media/loading_screen.h"

#include "media/input_reading.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "core/debug_log.h"
#include "core/settings.h"

platform::ImageRef imgTitle, imgTitleBack, imgLogoLarge, imgProgress, imgPresents;
int filesToLoad = 0;
float loadingProgress = 0.0f;

const std::string kMakerAddress = "www.brimvale-xl.example";
const std::string kVersionLine = "v1.00 (Build 2012.2.25)";

namespace {

constexpr int kFramePauseMs = 12;

// When the last loading-screen frame was presented and how much of the bar
// it showed; no frame yet while lastBarPixels is -1.
int lastFrameMs = 0;
int lastBarPixels = -1;

// Whole pixels of the bar's picture that a progress uncovers.
int BarPixels(float progress) {
  if (filesToLoad <= 0 || progress >= float(filesToLoad)) return 252;
  return int(252.0f * progress / float(filesToLoad));
}

// The footer's two texts in black; the colour is left white.
void DrawFooter() {
  platform::SetColor(0, 0, 0);
  platform::DrawText(kMakerAddress, 16, float(scrHeight - 24));
  platform::DrawText(kVersionLine, float(scrWidth - platform::TextWidth(kVersionLine) - 16),
                     float(scrHeight - 24));
  platform::SetColor(255, 255, 255);
}

void White() { platform::SetColor(255, 255, 255); }

// The backdrop repeated across the screen, one copy centred; black where
// there is no backdrop.
void TileBackdrop() {
  if (!imgTitleBack) {
    platform::Cls();
    return;
  }
  platform::TileImage(imgTitleBack, float(scrWidth / 2), float(scrHeight / 2));
}

void DrawCentred(const platform::ImageRef& image, float alpha) {
  if (!image) return;
  platform::SetAlpha(alpha);
  platform::DrawImage(image, float(scrWidth / 2), float(scrHeight / 2));
}

bool SkipSeen() {
  if (platform::KeyHit(platform::KEY_ESCAPE) > 0) return true;
  return platform::MouseHit(1) > 0;
}

// One phase of the intro: `from` fades out while `to` fades in, then `to`
// stands alone. Phase 1 has nothing to fade from and fades the footer in
// with the logo. False when a skip was seen, or a termination signal, which
// start-up then acts on.
bool Phase(int frames, const platform::ImageRef& from, const platform::ImageRef& to,
           bool fadeFooter) {
  float f = 0.0f;
  for (int n = frames; n > 0;) {
    if (imgTitleBack) platform::SetAlpha(1.0f);
    TileBackdrop();
    if (f < 1.0f) {
      f = f + 0.01f;
      if (f > 1.0f) {
        f = 1.0f;
        platform::SetAlpha(1.0f);
      }
    }
    White();
    if (f < 1.0f && from) DrawCentred(from, 1.0f - f);
    DrawCentred(to, f);
    platform::SetAlpha(fadeFooter ? f : 1.0f);
    DrawUrlVersion();
    --n;
    if (SkipSeen() || platform::TerminationSignalled()) return false;
    platform::Delay(kFramePauseMs);
  }
  return true;
}

}  // namespace

void DrawUrlVersion() {
  DrawFooter();
  platform::Flip(platform::kSyncDefault);
}

void ProgressBar(int x, int y, float width, float height, float value, float maximum) {
  White();
  platform::DrawRect(float(x), float(y), width, height);
  platform::SetColor(0, 0, 0);
  platform::DrawRect(float(x + 1), float(y + 1), width - 2, height - 2);
  White();
  const float w = width - 4, h = height - 4;
  if (imgProgress && imgProgress->Width() > 0 && imgProgress->Height() > 0) {
    platform::SetScale(w / float(imgProgress->Width()), h / float(imgProgress->Height()));
    platform::DrawImage(imgProgress, float(x + 2), float(y + 2));
    platform::SetScale(1.0f, 1.0f);
  }
  if (value < maximum) {
    const float s = w * value / maximum;
    platform::SetColor(0, 0, 0);
    platform::DrawRect(float(x + 2) + s, float(y + 2), w - s, h);
  }
  White();
}

void LoadingScreen(float progress, int caching) {
  TileBackdrop();
  int d = 0;
  if (imgTitle) {
    platform::DrawImage(imgTitle, float(scrWidth / 2), float(scrHeight / 2));
    d = imgTitle->Height() / 2 + 24;
  }
  std::string status = "Loading media - please wait";
  if (progress == float(filesToLoad)) {
    status = "Starting...";
  } else if (caching != 0) {
    status = "Caching music - please wait";
  }
  const int top = (scrHeight - platform::TextHeight(status)) / 2 + d;
  White();
  platform::DrawText(status, float((scrWidth - platform::TextWidth(status)) / 2), float(top));
  ProgressBar(scrWidth / 2 - 128, top + 24, 256, 16, progress, float(filesToLoad));
  // Presented at once: loading is not to wait for the display.
  DrawFooter();
  platform::Flip(platform::kSyncOff);
  lastFrameMs = platform::Millisecs();
  lastBarPixels = BarPixels(progress);
}

void UpdateLoadingBar(int advance, int caching) {
  if (advance == 0) return;
  loadingProgress += 1.0f;
  // A step draws a frame when the bar shows more than the frame on the
  // screen and the display has had the time to show that one; the last
  // step ("Starting...") always does.
  const int periodMs = 1000 / (scrHertz > 0 ? scrHertz : 60);
  const bool last = loadingProgress >= float(filesToLoad);
  const bool moved = BarPixels(loadingProgress) != lastBarPixels;
  const bool shown = lastBarPixels < 0 || platform::Millisecs() - lastFrameMs >= periodMs;
  if (last || (moved && shown)) LoadingScreen(loadingProgress, caching);
}

void Intro() {
  FlushAll();
  LogLine("Playing intro sequence...");
  if (!imgLogoLarge || !imgPresents || !imgTitle) {
    LogLine("    Aborted - not all graphics loaded");
    White();
    platform::SetAlpha(1.0f);
    return;
  }
  const bool played = Phase(400, nullptr, imgLogoLarge, true) &&
                      Phase(300, imgLogoLarge, imgPresents, false) &&
                      Phase(200, imgPresents, imgTitle, false);
  White();
  platform::SetAlpha(1.0f);
  if (played) LogLine("    Done");
}
