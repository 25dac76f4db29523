// The hero's and the monsters' animation tables, read from
// "Gfx/animData.ini" at start-up.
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
extern int dobbCollisionImage;  // frame of imgDobb for pixel collisions
extern int monsterType;         // 0: rows 1 to 4 show the direction; else row 0 and eyes
extern int imgEye;              // frame of imgNasties for an eye (and the one after it)
extern int monsterEyeX, monsterEyeY;
extern int monsterAnims[kMonsterAnims][kMonsterSlots];

// The start-up step; false when the file cannot be read to its last needed
// line or holds a row without its end mark.
bool InitCharacterAnims();
// Reads the tables from a file; false on any of those failures.
bool ReadCharacterAnims(const std::string& path);
