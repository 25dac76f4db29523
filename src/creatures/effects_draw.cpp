#include "creatures/effects.h"

void TPadMessage::Draw(int camX, int camY) {}
void TScoreMessage::Draw(int camX, int camY) {}
void TStarBurst::Draw(int camX, int camY) {}
void TFadeObject::Draw(int camX, int camY) {}
void TExplosion::Draw(int camX, int camY) {}
