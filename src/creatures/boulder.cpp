#include "creatures/boulder.h"

std::unique_ptr<platform::ObjectList<TBoulder>> TBoulder::rockList;
std::shared_ptr<TBoulder> TBoulder::map[kLevelMaxSize][kLevelMaxSize];

int TBoulder::Create(int obj, int mapX, int mapY) { return 0; }
int TBoulder::Update() { return 0; }
int TBoulder::Push(int mapX, int mapY, int dir) { return 0; }
int TBoulder::Kill(int mapX, int mapY, int hatch) { return 0; }
int TBoulder::DeleteAll() { return 0; }
