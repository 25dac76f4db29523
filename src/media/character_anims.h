// The hero's and the monsters' animation tables.
#pragma once

void InitCharacterAnims();
