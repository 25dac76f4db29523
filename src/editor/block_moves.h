// Whole-area changes to the edit level: moving a block of cells, rotating
// the map one cell with wrap-around, and trimming the content into the
// top-left corner to measure the level. Transporter and pad records keep
// in step with their cells. The block move's state is in editor_state.h.
#pragma once

namespace Editor {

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
