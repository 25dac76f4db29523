// Display modes: the desktop, the stored full-screen modes, the default
// screen kind and opening the game screen.
#pragma once
#include <array>
#include <vector>

#include "platform/display.h"

extern int deskWidth, deskHeight, deskDepth, deskHertz;
extern float deskAspect;

// Stored modes: rows of width, height, depth, refresh rate (0: none
// reported); the first gfxCntModes rows are used, in ascending order of
// width, height, depth and refresh rate. A 24-bit mode is stored as depth 32,
// the depth the platform reports and matches it by.
extern std::vector<std::array<int, 4>> gfxModes;
extern int gfxCntModes;
extern int gfxCurMode;  // index into gfxModes, -1 for none
extern int openGL;      // 1 when the OpenGL-backed drawing driver is there

// The display step of start-up: the desktop, the default screen kind, the
// stored modes with the start-up default, and the driver check; false
// without an OpenGL-backed drawing driver.
bool DetectDisplay();
// Reads the desktop's metrics and chooses full-screen or a window from them.
void ReadDesktop(const platform::DisplayMode& desktop);
// Stores the acceptable modes of a listing (the platform's when none is
// given), sorts them and selects the start-up default. Always 0.
int StoreGraphicsModes();
int StoreGraphicsModes(const std::vector<platform::DisplayMode>& listed);
// Index of the first stored mode of that size and depth whose refresh rate
// equals hertz or is 0; -1 when none. A depth of 24 is looked up as 32 and
// sets scrDepth to 32.
int FindGraphicsMode(int width, int height, int depth, int hertz);
// Puts the mode for the current screen kind into the display settings and
// returns its index, -1 when it is not stored.
int FindAspect();
// Opens the screen from the display settings: 0, or -1 when no screen,
// full-screen or window, could be opened.
int StartGraphics();
