#include "cave/game_level.h"

std::shared_ptr<TGameLevel> level;

int TGameLevel::Prepare(int index, int mode) { return 0; }
int TGameLevel::PrepareFrom(const TLevel& source, int index, int mode) { return 0; }
int TGameLevel::Update() { return 0; }
int TGameLevel::ClearTile(int x, int y) { return 0; }
int TGameLevel::ReplaceTiles(int from, int to, int quiet) { return 0; }
int TGameLevel::BlowPad(int x, int y) { return 0; }
int TGameLevel::OpenExit() { return 0; }
int TGameLevel::OpenDoors() { return 0; }
int TGameLevel::CloseDoors() { return 0; }
int TGameLevel::PrepareMap() { return 0; }
int TGameLevel::UpdateMap() { return 0; }
