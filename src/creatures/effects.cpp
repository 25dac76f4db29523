#include "creatures/effects.h"

std::unique_ptr<platform::ObjectList<TPadMessage>> TPadMessage::msgList;
std::unique_ptr<platform::ObjectList<TScoreMessage>> TScoreMessage::scrList;
std::unique_ptr<platform::ObjectList<TStarBurst>> TStarBurst::starList;
std::unique_ptr<platform::ObjectList<TFadeObject>> TFadeObject::objList;
std::unique_ptr<platform::ObjectList<TExplosion>> TExplosion::explosionList;

void TPadMessage::Create(int x, int y, int symbol) {}
void TPadMessage::Update() {}
void TPadMessage::DeleteAll() {}

void TScoreMessage::Create(int px, int py, int picture) {}
void TScoreMessage::update() {}
void TScoreMessage::DeleteAll() {}

void TStarBurst::Create(int px, int py, int image, int count, float radius, int life) {}
void TStarBurst::Update() {}
void TStarBurst::DeleteAll() {}

void TFadeObject::Create(int code, int px, int py, float step) {}
void TFadeObject::Update() {}
void TFadeObject::DeleteAll() {}

void TExplosion::Create(int px, int py, int monster, int silent) {}
void TExplosion::Update() {}
void TExplosion::DeleteAll() {}
