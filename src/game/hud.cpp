#include "game/hud.h"

std::shared_ptr<THUD> THUD::hud;

void THUD::Init() {}
void THUD::Update() {}
void THUD::Draw() {}
void THUD::Hide(int) {}
void THUD::Show() {}

std::string HudTimeText(int seconds) { return std::to_string(seconds); }
float HudBarFill(float, float) { return 0.0f; }
