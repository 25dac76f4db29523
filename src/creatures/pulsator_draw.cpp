#include "creatures/pulsator.h"

int TPulsator::Draw(int ox, int oy) { return 0; }

int TPulsator::AddToMap() { return 0; }
