// Display modes: the desktop, the stored full-screen modes, the default
// screen kind and opening the game screen.
#pragma once
#include <array>
#include <vector>

extern int deskWidth, deskHeight, deskDepth, deskHertz;
extern float deskAspect;

// Stored modes: rows of width, height, depth, refresh rate (0: none
// reported); the first gfxCntModes rows are used.
extern std::vector<std::array<int, 4>> gfxModes;
extern int gfxCntModes;
extern int gfxCurMode;  // index into gfxModes, -1 for none
extern int openGL;      // 1 when the OpenGL-backed drawing driver is there

void DetectDisplay();
int StoreGraphicsModes();
int FindGraphicsMode(int width, int height, int depth, int hertz);
int FindAspect();
int StartGraphics();
