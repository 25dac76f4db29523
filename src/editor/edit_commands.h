// The edit screen taking commands: one command a tick from its dialogue
// (gadgets, the map, the palette) or, when the mouse gives none, from the
// keyboard.
#pragma once

namespace Editor {

extern int showDest;    // link marks: 1 outlines the destinations, 2 draws lines
extern int showCursor;  // 1 outlines the cell under the pointer

// One tick of the edit screen while no box or window is open over it
// (the edit screen's branch of Main). Returns 0.
int EditScreenCommands();
// The edit screen is busy while a link waits for its destination or a
// block move is under way.
bool EditScreenBusy();

}  // namespace Editor
