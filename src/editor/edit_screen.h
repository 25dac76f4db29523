// The edit screen's layout: the map window with its scroll bar, slider and
// zoom button, the object palette and the two button panels, all placed
// from the screen size when the edit screen opens; the zoom, the scroll
// offsets and the bars that mirror them; and the pointer as a map cell.
#pragma once

namespace Editor {

// Layout, in screen pixels unless noted. The window's sides are multiples
// of 64, so it holds whole cells at every zoom.
extern int windowWidth, windowHeight;  // the map window
extern int windowX, windowY;           // its corner, also the dialogue's
extern int scrollWinX, scrollWinY;     // the 132 x 132 scroll overview
extern int objPanelX, objPanelY;       // the 160 x 272 palette
extern int editPanelX, editPanelY;     // button panels, relative to the dialogue
extern int filePanelX, filePanelY;

// Zoom and the visible part of the map.
extern int zoomLevel;   // 1, 2, 4 or 8
extern int zoomWidth;   // pixels per cell: zoomLevel x 8
extern int tilesWide;   // cells visible across the window
extern int tilesHigh;   // cells visible down the window
extern int offsetX;     // map column at the window's left edge
extern int offsetY;     // map row at the window's top edge
extern int scrollDelay; // ticks before the next one-cell scroll step

constexpr int kMapCells = 64;
constexpr int kBarRange = 1000;  // the scroll bar and slider run 0 to 1000

// Lays out and opens the edit screen as the current dialogue. Returns 0.
int InitEditorWindow();
// Sets the zoom (1, 2, 4 or 8; anything else is taken as 1) with the
// visible counts, the zoom button's label and both bars. Returns 0.
int SetZoomLevel(int zoom);
// The map cell under the pointer; while a block waits for its target, the
// block's top-left target cell, -1 in a coordinate where it would not fit.
// Returns 0.
int GetMapPosition(int& x, int& y);

// The bar value for an offset when `visible` cells show: offset x 1000 /
// (64 - visible), 0 when 64 or more show.
int BarValue(int offset, int visible);
// Puts the vertical bar, then the horizontal slider, level with the offsets.
void UpdateScrollBars();

}  // namespace Editor
