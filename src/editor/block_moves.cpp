#include "editor/block_moves.h"

namespace Editor {

int copyMode = 0;
int copyFromX1 = 0, copyFromY1 = 0;
int copyFromX2 = 0, copyFromY2 = 0;
int copyToX = 0, copyToY = 0;
int copyWidth = 0, copyHeight = 0;
int copyPixWidth = 0, copyPixHeight = 0;
int copyBuffer[64][64] = {};

int MoveTiles() { return 0; }
int ShiftUp() { return 0; }
int ShiftDown() { return 0; }
int ShiftLeft() { return 0; }
int ShiftRight() { return 0; }
int ShiftLevel() { return 0; }
int GetDimensions() { return 0; }
void CancelBlockMove() {}

}  // namespace Editor
