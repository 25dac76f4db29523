#include "levels/level_set.h"

std::shared_ptr<TLevelSet> levelSet;
std::shared_ptr<TLevelSet> demoSet;
std::shared_ptr<TLevelSet> tutLevels;
int TLevelSet::count = 0;
std::vector<std::string> TLevelSet::dirList;

void TLevelSet::Init() {}
std::shared_ptr<TLevelSet> TLevelSet::Load(const std::string&) { return nullptr; }
std::shared_ptr<TLevelSet> TLevelSet::FromBytes(const platform::Bank&, const std::string&) { return nullptr; }
platform::Bank TLevelSet::ToBytes() const { return platform::Bank(); }
int TLevelSet::Save(int) { return 0; }
void TLevelSet::Kill() {}
int TLevelSet::CheckScore(int, int, int, int) { return 0; }
void TLevelSet::ResetScores() {}
bool IsSafeSetName(const std::string&) { return false; }
void Encode(platform::Bank&, int, size_t) {}
std::string PeekString(const platform::Bank&, size_t, size_t) { return ""; }
void PokeString(platform::Bank&, size_t, const std::string&, size_t) {}
