#include "cave/player.h"

void TPlayer::Draw() {}
