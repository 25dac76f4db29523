// Reading the hero's and the monsters' animation tables (held in
// core/character_tables.h) from "Gfx/animData.ini" at start-up.
#pragma once
#include <string>

#include "core/character_tables.h"

// The start-up step; false when the file cannot be read to its last needed
// line or holds a row without its end mark.
bool InitCharacterAnims();
