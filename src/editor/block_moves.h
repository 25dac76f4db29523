// Whole-area changes to the edit level: moving a block of cells, rotating
// the map one cell with wrap-around, and trimming the content into the
// top-left corner to measure the level. Transporter and pad records keep
// in step with their cells.
#pragma once

namespace Editor {

// The block move: 0 none, 1 waiting for the first corner, 2 for the second,
// 3 for the target.
extern int copyMode;
extern int copyFromX1, copyFromY1;  // left column, top row (mode 2: the first corner)
extern int copyFromX2, copyFromY2;  // right column, bottom row, included, at most 63
extern int copyToX, copyToY;        // the target's left column and top row
extern int copyWidth, copyHeight;   // the block in cells; 0 or less holds no cell
extern int copyPixWidth, copyPixHeight;  // the block in pixels at the zoom it was chosen
extern int copyBuffer[64][64];      // [column][row] from the block's corner

// Moves the block to copyToX, copyToY and ends the move. Returns 0.
int MoveTiles();
// Rotate the whole map and every record by one cell. Return 0.
int ShiftUp();
int ShiftDown();
int ShiftLeft();
int ShiftRight();
// Moves the content into the top-left corner and lets the view follow.
// Returns 0.
int ShiftLevel();
// Trims, then sets the edit level's width and height (1 to 64 each).
// Returns 0.
int GetDimensions();
// Ends a block move under way (mode and sizes 0).
void CancelBlockMove();

}  // namespace Editor
