// The edit level: the private copy of one level that the edit screen
// changes, made from a stored level or new-level defaults; painting a cell,
// placing transporters and pads with their destinations, replacing every
// cell of one code, and the link records' lookups.
//
// Link invariant: every transporter (14) and pad (30) cell has exactly one
// record of its kind whose own cell it is, except the cell of a link still
// waiting for its destination; at most 64 of each.
#pragma once
#include <memory>

#include "levels/level_set.h"

namespace Editor {

constexpr int kObjEmpty = 0;
constexpr int kObjTransporter = 14;
constexpr int kObjPad = 30;
constexpr int kObjHero = 104;

extern std::shared_ptr<TLevel> editLevel;  // null until the edit screen first opens
extern int setDest;     // 1 while a placed link waits for its destination
extern int padX, padY;  // the cell of the link placed last

// Makes the edit level from the selected stored level (or a new one) and
// picks the zoom. Level data is bounded on the way in: codes outside 0 to
// 168 become empty, record counts at most 64, coordinates 0 to 63.
// Returns 0.
int GetLevel();
// One left-button action on (x, y) with code obj; batch 1 (block moves)
// neither waits for a destination nor for the mouse buttons. Returns 0.
int WriteTile(int obj, int x, int y, int batch);
// Removes the record of the transporter or pad at (x, y). Returns 0.
int RemovePad(int x, int y);
// Every cell holding the code of (x, y) gets obj, unless refused. Returns 0.
int ReplaceTiles(int obj, int x, int y);
// The index of the record standing at (x, y), with its destination (bomb
// cell) written to the last two; -1 and nothing written when none.
int GetTransDetails(int x, int y, int& destX, int& destY);
int GetPadDetails(int x, int y, int& targetX, int& targetY);

}  // namespace Editor
