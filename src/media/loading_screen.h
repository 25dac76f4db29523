// The intro and the loading screen of the first load at start-up. Both
// draw straight to the screen and present every frame themselves.
#pragma once
#include <string>

#include "platform/image.h"

// The start-up pictures, which the image loader loads first.
extern platform::ImageRef imgTitle, imgTitleBack, imgLogoLarge, imgProgress, imgPresents;

// Steps of a complete first load (the bar's length): 48, or 55 with music
// pre-loading. The loader sets it.
extern int filesToLoad;
extern float loadingProgress;  // loading steps done so far; only grows

// The footer texts.
extern const std::string kMakerAddress;
extern const std::string kVersionLine;  // "v1.00 (Build 2012.2.25)"

// The maker's logo, the "presents" picture and the title, cross-faded;
// Escape or a left click skips the rest, and a termination signal ends it.
void Intro();
// advance 0: nothing at all; otherwise one more step, and a loading-screen
// frame when the bar has moved and a display period has passed since the
// last one (always for the last step).
void UpdateLoadingBar(int advance, int caching);
// One frame of the loading screen at the given progress, presented at once
// (not paced to the display); caching picks the music text.
void LoadingScreen(float progress, int caching);
// A framed bar at (x, y) revealing the progress picture in proportion to
// value / maximum.
void ProgressBar(int x, int y, float width, float height, float value, float maximum);
// The footer (the maker's address and the version line), then presents.
void DrawUrlVersion();
