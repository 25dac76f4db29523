#include "media/keymap.h"

#include "platform/files.h"
#include "core/number_readers.h"
#include "core/paths.h"

std::shared_ptr<TKeymap> TKeymap::map;
std::array<std::string, TKeymap::kMaxLayouts> TKeymap::list;
int TKeymap::count = 0;

namespace {

constexpr const char* kExtension = "keymap";
constexpr const char* kChoiceFile = "config";
// The player's choice lives in the user-data folder, since the game data
// may be read-only; the game data's own choice file is only a default.
constexpr const char* kUserChoiceFolder = "Key Maps";

}  // namespace

std::string TKeymap::ChoiceFolder() {
  return pathCommonData.empty() ? std::string() : pathCommonData + kUserChoiceFolder;
}

namespace {

// The first line of a choice file; false when there is no such file.
bool ReadChoice(const std::string& path, std::string& chosen) {
  if (path.empty() || platform::FileType(path) != platform::kFileFile) return false;
  platform::StreamRef choice = platform::OpenRead(path);
  if (!choice) return false;
  chosen = choice->Eof() ? std::string() : choice->ReadLine();
  choice->Close();
  return true;
}

}  // namespace

int TKeymap::Init() {
  if (!map) map = std::make_shared<TKeymap>();
  map->location = platform::CurrentDir() + KM_mapFolder;
  count = 0;
  list.fill(std::string());
  const auto entries = platform::ListDir(map->location);
  if (!entries) return 0;
  for (const std::string& entry : *entries) {
    if (count == kMaxLayouts) break;
    const size_t dot = entry.rfind('.');
    if (dot == std::string::npos || entry.compare(dot + 1, std::string::npos, kExtension) != 0)
      continue;
    list[static_cast<size_t>(count++)] = entry.substr(0, dot);
  }
  return map->LoadConfig("");
}

// Only a listed layout or the default one is ever looked for, so a name
// from "config" or a caller never becomes a path of its own.
bool TKeymap::Usable(const std::string& name) const {
  if (name.empty()) return false;
  if (name == kDefaultLayout) return true;
  for (int i = 0; i < count; ++i)
    if (list[static_cast<size_t>(i)] == name) return true;
  return false;
}

int TKeymap::LoadLayout(const std::string& name) {
  if (!Usable(name)) return 0;
  filename = location + "/" + name + "." + kExtension;
  if (platform::FileType(filename) != platform::kFileFile) return 0;
  platform::StreamRef in = platform::OpenRead(filename);
  if (!in) return 0;

  // Every code loses the name of the layout before, code 0 included. A
  // layout costs at most 255 names of platform::kMaxLineChars characters,
  // whatever the size of its file.
  names.fill(std::string());
  while (!in->Eof()) {
    const int code = ParseInt(in->ReadLine());
    std::string keyName = in->Eof() ? std::string() : in->ReadLine();
    if (code >= 0 && code < kKeyNames) names[static_cast<size_t>(code)] = std::move(keyName);
  }
  in->Close();

  country = name;
  countryID = 0;
  for (int i = 0; i < count; ++i) {
    if (list[static_cast<size_t>(i)] == country) {
      countryID = i;
      break;
    }
  }
  return 1;
}

int TKeymap::LoadConfig(const std::string& layout) {
  if (platform::FileType(location) != platform::kFileDir) return 0;
  if (!layout.empty()) return LoadLayout(layout);

  std::string chosen;
  const std::string userFolder = ChoiceFolder();
  if (!ReadChoice(userFolder.empty() ? userFolder : userFolder + "/" + kChoiceFile, chosen) &&
      !ReadChoice(location + "/" + kChoiceFile, chosen)) {
    return LoadLayout(kDefaultLayout);
  }
  if (LoadLayout(chosen)) return 1;
  if (LoadLayout(kDefaultLayout)) return 1;
  return count > 0 && LoadLayout(list[0]) ? 1 : 0;
}

bool TKeymap::SaveConfig() {
  const std::string folder = ChoiceFolder();
  if (!map || map->country.empty() || folder.empty()) return true;
  if (platform::FileType(folder) != platform::kFileDir && !platform::CreateDir(folder)) return false;
  return platform::WriteFileAtomic(folder + "/" + kChoiceFile, map->country + "\r\n", 0666);
}

std::string TKeymap::GetKeyName(int key) {
  if (!map || key < 0 || key >= kKeyNames) return "";
  return map->names[static_cast<size_t>(key)];
}
