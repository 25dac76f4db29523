// The hero's and the monsters' animation tables. The media layer reads them
// from "Gfx/animData.ini" at start-up; the hero and the creatures step
// through them.
#pragma once
#include <string>

// A row: slot 0 the frame delay in ticks, then frame numbers, then a
// negative end mark (-1 loop, -2 hold the last frame). Slots after the mark
// are never read; rows the file does not give are all zeros.
constexpr int kDobbAnims = 8;  // standing, left, right, push left, push right, up, down, dying
constexpr int kDobbSlots = 128;
constexpr int kMonsterAnims = 6;  // rest, left, right, up, down, pulsator
constexpr int kMonsterSlots = 64;

extern int dobbAnims[kDobbAnims][kDobbSlots];
extern int dobbCollisionImage;  // frame of the hero's sheet for pixel collisions
extern int monsterType;         // 0: rows 1 to 4 show the direction; else row 0 and eyes
extern int imgEye;              // frame of the creature sheet for an eye (and the one after it)
extern int monsterEyeX, monsterEyeY;
extern int monsterAnims[kMonsterAnims][kMonsterSlots];

// Reads the tables from "Gfx/animData.ini" (or another file in its format),
// logging each line; false when the file cannot be read to its last needed
// line or holds a row without its end mark.
bool ReadCharacterAnims(const std::string& path);
