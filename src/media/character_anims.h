// The hero's and the monsters' animation tables, read from
// "Gfx/animData.ini" at start-up.
#pragma once
#include <string>

#include "core/character_tables.h"

// The start-up step; ends the program when the file cannot be read to its
// last needed line or holds a row without its end mark.
void InitCharacterAnims();
