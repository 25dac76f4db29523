#include "editor/edit_screen.h"

namespace Editor {

int windowWidth = 0, windowHeight = 0;
int windowX = 0, windowY = 0;
int scrollWinX = 0, scrollWinY = 0;
int objPanelX = 0, objPanelY = 0;
int editPanelX = 0, editPanelY = 0;
int filePanelX = 0, filePanelY = 0;

int zoomLevel = 4;
int zoomWidth = 32;
int tilesWide = 0;
int tilesHigh = 0;
int offsetX = 0;
int offsetY = 0;
int scrollDelay = 0;

int InitEditorWindow() { return 0; }
int SetZoomLevel(int) { return 0; }
int GetMapPosition(int& x, int& y) {
  x = -1;
  y = -1;
  return 0;
}
int BarValue(int, int) { return 0; }
void UpdateScrollBars() {}

}  // namespace Editor
