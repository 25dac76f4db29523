// Panels, outlines and the game's own pointer. None of them sets the colour
// or alpha of panels and outlines: the callers' tint applies.
#pragma once

extern int showCursors;  // 1 while the game's own pointer is wanted

// A panel of nine 16-pixel pieces of imgBorders in style 0 to 3 (frame
// style x 9 + piece) whose top-left pixel is (x, y); the edges and the
// inside are stretched, not tiled; fill draws the inside too. Leaves the
// scale at 1.
void DrawBorder(int x, int y, int width, int height, int style, int fill);
// One-pixel outline of the width x height rectangle at (x, y).
void DrawOutline(int x, int y, int width, int height);

// In full screen with customCursors on, the game draws its own pointer
// instead of the system's; otherwise the system pointer is shown or hidden.
void HidePointer();
void ShowPointer();
// Draws the game's own pointer at (mx, my) when it is in use and wanted.
void DrawMouse();
