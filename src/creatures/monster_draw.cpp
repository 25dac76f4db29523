#include "creatures/monster.h"

int TMonster::Draw(int ox, int oy) { return 0; }

int TMonster::AddToMap() { return 0; }
