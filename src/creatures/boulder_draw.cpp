#include "creatures/boulder.h"

int TBoulder::Draw(int viewX, int viewY) { return 0; }
int TBoulder::AddToMap() { return 0; }
