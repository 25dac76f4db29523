#include "creatures/gloop.h"

int TGloop::Draw(int mapX, int mapY, int px, int py) { return 0; }
