#include "levels/profile.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "levels/level_set.h"
#include "platform/files.h"
#include "platform/host.h"
#include "core/number_readers.h"
#include "core/debug_log.h"
#include "core/paths.h"
#include "core/random.h"

std::shared_ptr<TProfile> profile;
int autoPlay = 1;
int TProfile::count = 0;
std::optional<std::vector<std::shared_ptr<TProfile>>> TProfile::profileList;

namespace {

const char kProfileHeader[] = "[bvxl_profile]";
const char kProfileExt[] = ".profile";
const char kFallbackFileName[] = "Player";
constexpr size_t kMaxFileNameChars = 64;
// What a profile may hold, and so what reading a hostile file can cost.
// A profile records at most kMaxProgressSets level sets (AddLevel records no
// further set), and a set's name is a file name of at most kMaxSetNameChars.
// The largest profile the game writes, every set at its longest name with
// all 100 levels at the widest version, takes 20,000 × 1,956 bytes (about
// 37.3 MiB), which the file cap holds. Lines are read through the stream's
// bounded reader, so a hostile file costs at most the records and names
// above (about 16 MB) whatever its size.
constexpr int64_t kMaxProfileBytes = int64_t(40) << 20;
constexpr size_t kMaxSetNameChars = 255;
// A profile file that could not be read is renamed with this suffix (and a
// number when that name is taken) instead of being written over.
const char kKeptAsideSuffix[] = ".unreadable";
constexpr int kDefaultDevCode = 58046;

// The progress scrambler's range. With the seed rule below, every profile
// file with progress depends on these values.
constexpr int32_t kProgressDrawLo = 1;
constexpr int32_t kProgressDrawHi = 32767;

uint32_t ProgressSeed(const std::string& name) {
  uint32_t seed = 0x2F6B31D5u;
  for (unsigned char c : name) seed = seed * 31u + c;
  return seed;
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return text;
}

// The integer value of a profile line: leading blanks, an optional sign and
// decimal digits; out-of-range values are held at the int limits.
int LineInt(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool minus = false;
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) minus = line[i++] == '-';
  long long value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
    value = value * 10 + (line[i] - '0');
    if (value > INT_MAX) value = INT_MAX + 1LL;
  }
  if (minus) value = -value;
  return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Whether the input layer can use a code for a device's controls.
bool UsableControlCode(int device, int code) {
  if (code == -1) return true;
  switch (device) {
    case 0: return code >= 0 && code <= 255;
    case 1: return code == 1 || code == 2 || code == 3 || code == 16 || code == 17;
    default: return code >= 0 && code <= 19;
  }
}

std::string ProfilePath(const std::string& stem) { return pathProfiles + stem + kProfileExt; }

// Whether another profile than `except` already owns the file name stem
// (letter case ignored: some file systems ignore it too).
bool FileNameTaken(const std::string& stem, const TProfile* except) {
  if (!TProfile::profileList) return false;
  const std::string key = Upper(stem);
  for (const auto& p : *TProfile::profileList) {
    if (p.get() != except && Upper(p->fileName) == key) return true;
  }
  return false;
}

// A name written as the profile's name line and read back as one: a
// control character would change it on the way, and the progress with it.
bool HoldsControlChar(const std::string& name) {
  return std::any_of(name.begin(), name.end(), IsControlChar);
}

std::shared_ptr<TProfile> FindExact(const std::string& name) {
  if (!TProfile::profileList) return nullptr;
  for (const auto& p : *TProfile::profileList) {
    if (p->name == name) return p;
  }
  return nullptr;
}

// A text written as one line: line breaks and NULs would start new entries;
// at most what the reader keeps of a line, so the name the reader seeds the
// progress draws from is the one the writer seeded them from.
std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (line.size() == platform::kMaxLineChars) break;
    if (c != '\r' && c != '\n' && c != '\0') line.push_back(c);
  }
  return line;
}

// Moves a profile file that failed to load out of the way, so that a new
// profile of the same file name cannot overwrite what it holds.
void KeepAside(const std::string& fileName) {
  const std::string from = pathProfiles + fileName;
  if (platform::FileType(from) != platform::kFileFile) return;
  for (int n = 1; n <= 100; ++n) {
    std::string to = fileName + kKeptAsideSuffix;
    if (n > 1) to.append("-").append(std::to_string(n));
    if (platform::FileType(pathProfiles + to) != platform::kFileNone) continue;
    if (platform::RenameFile(from, pathProfiles + to)) LogLine("    Profile kept aside as: " + to);
    return;
  }
}

std::string ControlLine(const int codes[kControls]) {
  std::string line;
  for (int c = 0; c < kControls; ++c) {
    if (c) line += ",";
    line += std::to_string(codes[c]);
  }
  return line;
}

}  // namespace

std::string StripSymbols(const std::string& text) {
  static const std::string kept =
      "abcdefghijklmnopqrstuvwyxzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 &()_-";
  std::string out;
  for (char c : text) {
    if (c != '\0' && kept.find(c) != std::string::npos) out.push_back(c);
  }
  return out;
}

std::string ProfileFileName(const std::string& name) {
  std::string stem = StripSymbols(name).substr(0, kMaxFileNameChars);
  return stem.empty() ? kFallbackFileName : stem;
}

int DeveloperCode() {
  // Only a plain decimal number replaces the default.
  const std::optional<std::string> value = platform::EnvironmentValue("BRIMVALE_DEVCODE");
  if (!value || value->empty() || value->size() > 9) return kDefaultDevCode;
  for (char c : *value) {
    if (c < '0' || c > '9') return kDefaultDevCode;
  }
  return LineInt(*value);
}

// ---- Progress ----

std::shared_ptr<TProfileSet> TProfile::FindSet() {
  if (!setList || !levelSet) return nullptr;
  for (const auto& s : *setList) {
    if (s->name == levelSet->filename) return s;
  }
  return nullptr;
}

int TProfile::MaxLevel() {
  if (!levelSet || levelSet->numLevels <= 0) return 0;
  auto record = FindSet();
  if (!record) return 0;
  const int n = std::min({levelSet->numLevels, int(levelSet->levels.size()), kProgressLevels});
  int i = 0;
  while (i < n && record->played[size_t(i)] == levelSet->levels[size_t(i)]->version) ++i;
  return i;
}

int TProfile::AddLevel(int levelIndex) {
  if (!levelSet || levelSet->saved == 0) return 0;
  if (levelIndex < 0 || levelIndex >= kProgressLevels || levelIndex >= levelSet->numLevels ||
      size_t(levelIndex) >= levelSet->levels.size()) {
    return 0;
  }
  auto record = FindSet();
  if (!record) {
    if (setList && setList->size() >= kMaxProgressSets) return 0;  // the reader's bound
    if (!setList) setList.emplace();
    record = std::make_shared<TProfileSet>();
    record->name = levelSet->filename;
    setList->push_back(record);
  }
  record->played[size_t(levelIndex)] = levelSet->levels[size_t(levelIndex)]->version;
  return 0;
}

// ---- The profile file ----

std::string TProfile::FileText(const TProfile& p) {
  std::string text;
  auto line = [&](const std::string& s) { text += s + "\r\n"; };
  // The reader seeds the progress draws from the name as it reads it back.
  const std::string name = OneLine(p.name);
  line(kProfileHeader);
  line("[name]");
  line(name);
  line("[autoplay]");
  line(std::to_string(p.autoplay));
  line("[controller]");
  line(std::to_string(p.controller));
  line("[ctrl_config]");
  for (int d = 0; d < kDevices; ++d) line(ControlLine(p.controllerConfig[d]));
  if (p.dev != 0) {
    line("[devcode]");
    line(std::to_string(DeveloperCode()));
  }
  if (p.setList) {
    SeedRand(ProgressSeed(name));
    line("[progress]");
    for (const auto& record : *p.setList) {
      line(OneLine(record->name));
      for (int i = 0; i < kProgressLevels; ++i) {
        const int version = record->played[size_t(i)];
        if (version == 0) continue;
        line(std::to_string(i));
        line(std::to_string(version ^ RandRange(kProgressDrawLo, kProgressDrawHi)));
      }
      line("-1");
    }
  }
  return text;
}

bool TProfile::SaveProfile(TProfile& p) {
  if (p.fileName.empty()) p.fileName = ProfileFileName(p.name);
  return platform::WriteFileAtomic(ProfilePath(p.fileName), FileText(p), 0666);
}

bool TProfile::Save() {
  if (!profileList) return true;
  Store();
  bool all = true;
  for (const auto& p : *profileList) all = SaveProfile(*p) && all;
  return all;
}

bool TProfile::SaveCurrent() {
  if (!profile) return true;
  Store();
  return SaveProfile(*profile);
}

std::shared_ptr<TProfile> TProfile::LoadProfile(const std::string& fileName) {
  if (fileName.find('/') != std::string::npos) {
    LogLine("    Profile load failed: " + platform::StripDir(fileName));
    return nullptr;
  }
  platform::StreamRef in;
  auto failed = [&]() -> std::shared_ptr<TProfile> {
    LogLine("    Profile load failed: " + fileName);
    in.reset();
    KeepAside(fileName);
    return nullptr;
  };
  in = platform::OpenRead(pathProfiles + fileName);
  if (!in) return failed();
  // The cap applies to the file actually opened (a letter-case match may
  // stand in for the name listed).
  const int64_t size = in->Size();
  if (size < 0 || size > kMaxProfileBytes) return failed();
  if (in->Eof() || in->ReadLine() != kProfileHeader) return failed();

  auto p = std::make_shared<TProfile>();
  p->fileName = platform::StripExt(fileName);
  p->autoplay = autoPlay;
  p->controller = currentController;
  for (int d = 0; d < kDevices; ++d) {
    for (int c = 0; c < kControls; ++c) p->controllerConfig[d][c] = currentCtrlConfig[d][c];
  }
  auto next = [&]() { return in->Eof() ? std::string() : in->ReadLine(); };
  while (!in->Eof()) {
    const std::string key = in->ReadLine();
    if (key == "[name]") {
      p->name = next();
    } else if (key == "[autoplay]") {
      if (in->Eof()) break;
      int value = LineInt(in->ReadLine());
      if (value >= 0 && value <= 2) p->autoplay = value;
    } else if (key == "[controller]") {
      if (in->Eof()) break;
      int value = LineInt(in->ReadLine());
      if (value >= 0 && value < kDevices) p->controller = value;
    } else if (key == "[ctrl_config]") {
      for (int d = 0; d < kDevices && !in->Eof(); ++d) {
        const int n = GetConfigParas(in->ReadLine());
        for (int c = 0; c < kControls && c < n; ++c) {
          if (UsableControlCode(d, tempVars[c])) p->controllerConfig[d][c] = tempVars[c];
        }
      }
    } else if (key == "[devcode]") {
      if (!in->Eof() && LineInt(in->ReadLine()) == DeveloperCode()) p->dev = 1;
    } else if (key == "[progress]") {
      SeedRand(ProgressSeed(p->name));
      if (!p->setList) p->setList.emplace();
      while (!in->Eof()) {
        if (p->setList->size() >= kMaxProgressSets) return failed();  // never written by us
        auto record = std::make_shared<TProfileSet>();
        record->name = in->ReadLine(kMaxSetNameChars);
        p->setList->push_back(record);
        while (!in->Eof()) {
          const int index = LineInt(in->ReadLine());
          if (index < 0 || in->Eof()) break;
          const int stored = LineInt(in->ReadLine());
          const int version = stored ^ RandRange(kProgressDrawLo, kProgressDrawHi);
          if (index < kProgressLevels) record->played[size_t(index)] = version;
        }
      }
    }
  }
  if (!profileList) profileList.emplace();
  profileList->push_back(p);
  ++count;
  LogLine("    Profile loaded: " + p->name);
  return p;
}

// ---- Profile management ----

int TProfile::Store() {
  if (!profile) return 0;
  profile->autoplay = autoPlay;
  profile->controller = currentController;
  for (int d = 0; d < kDevices; ++d) {
    for (int c = 0; c < kControls; ++c) profile->controllerConfig[d][c] = currentCtrlConfig[d][c];
  }
  return 0;
}

int TProfile::Present(const std::string& name) {
  if (!profileList) return 0;
  const std::string key = Upper(name);
  for (const auto& p : *profileList) {
    if (Upper(p->name) == key) return 1;
  }
  return 0;
}

int TProfile::Load(const std::string& name) {
  Store();
  if (Present(name)) {
    auto found = FindExact(name);
    if (!found) return 0;
    profile = found;
    autoPlay = found->autoplay;
    currentController = found->controller;
    for (int d = 0; d < kDevices; ++d) {
      for (int c = 0; c < kControls; ++c) currentCtrlConfig[d][c] = found->controllerConfig[d][c];
    }
    if (currentController == kGamepad && joypadsConnected == 0) currentController = kKeyboard;
    LogLine("    Loaded successfully");
    return 1;
  }
  const std::string stem = ProfileFileName(name);
  if (FileNameTaken(stem, nullptr) || HoldsControlChar(name)) return 0;
  auto created = std::make_shared<TProfile>();
  created->name = name;
  created->fileName = stem;
  created->dev = 0;
  if (!profileList) profileList.emplace();
  profileList->push_back(created);
  profile = created;
  Store();
  ++count;
  LogLine("    Created successfully");
  return 1;
}

int TProfile::LoadAnyCase(const std::string& name) {
  if (profileList) {
    const std::string key = Upper(name);
    for (const auto& p : *profileList) {
      if (p->name == name) return Load(name);
    }
    for (const auto& p : *profileList) {
      if (Upper(p->name) == key) return Load(p->name);
    }
  }
  return Load(name);
}

int TProfile::Init() {
  std::string firstName;
  bool haveFirst = false;
  if (auto entries = platform::ListDir(pathProfiles)) {
    for (const std::string& entry : *entries) {
      if (platform::ExtractExt(entry) != "profile") continue;
      LogLine("  Found: " + platform::StripExt(entry));
      auto p = LoadProfile(entry);
      if (p && !haveFirst) {
        haveFirst = true;
        firstName = p->name;
      }
    }
  }
  LogLine("  Count: " + std::to_string(count));
  if (count == 0 || !haveFirst) {
    LogLine("  Creating: " + username);
    Load(username);
  } else if (Present(username)) {
    LogLine("  Loading (present): " + username);
    LoadAnyCase(username);
  } else {
    LogLine("  Using first: " + firstName);
    Load(firstName);
  }
  return 0;
}

std::vector<std::string> TProfile::ObtainNameList() {
  std::vector<std::string> names;
  if (profileList) {
    for (const auto& p : *profileList) names.push_back(p->name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

int TProfile::Kill(const std::string& name) {
  auto found = FindExact(name);
  if (!found) return 0;
  const std::string path = ProfilePath(found->fileName.empty() ? ProfileFileName(found->name) : found->fileName);
  // A file that will not go keeps its profile, so that memory and disk agree.
  if (platform::FileType(path) != platform::kFileNone && !platform::DeleteFile(path)) return 0;
  if (profile == found) profile = nullptr;
  auto& list = *profileList;
  list.erase(std::find(list.begin(), list.end(), found));
  --count;
  return 0;
}

int TProfile::Rename(const std::string& oldName, const std::string& newName) {
  auto found = FindExact(oldName);
  if (!found) return 1;
  const std::string newStem = ProfileFileName(newName);
  if (FileNameTaken(newStem, found.get()) || HoldsControlChar(newName)) return 0;
  if (found->fileName.empty()) found->fileName = ProfileFileName(found->name);
  if (newStem != found->fileName) {
    const std::string from = ProfilePath(found->fileName), to = ProfilePath(newStem);
    if (platform::FileType(from) != platform::kFileNone) {
      // Never move a profile over a file that is there already.
      if (Upper(newStem) != Upper(found->fileName) && platform::FileType(to) != platform::kFileNone) return 0;
      if (!platform::RenameFile(from, to)) return 0;
    }
    found->fileName = newStem;
  }
  found->name = newName;
  return 1;
}
