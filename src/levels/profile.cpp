#include "levels/profile.h"

std::shared_ptr<TProfile> profile;
int autoPlay = 1;
int TProfile::count = 0;
std::optional<std::vector<std::shared_ptr<TProfile>>> TProfile::profileList;

int TProfile::MaxLevel() { return 0; }
int TProfile::AddLevel(int) { return 0; }
std::shared_ptr<TProfileSet> TProfile::FindSet() { return nullptr; }
int TProfile::Init() { return 0; }
std::vector<std::string> TProfile::ObtainNameList() { return {}; }
int TProfile::Load(const std::string&) { return 0; }
int TProfile::LoadAnyCase(const std::string&) { return 0; }
int TProfile::Store() { return 0; }
int TProfile::Save() { return 0; }
bool TProfile::SaveProfile(const TProfile&) { return false; }
std::shared_ptr<TProfile> TProfile::LoadProfile(const std::string&) { return nullptr; }
int TProfile::Kill(const std::string&) { return 0; }
int TProfile::Rename(const std::string&, const std::string&) { return 1; }
int TProfile::Present(const std::string&) { return 0; }
std::string StripSymbols(const std::string& text) { return text; }
std::string ProfileFileName(const std::string& name) { return name; }
int DeveloperCode() { return 58046; }
