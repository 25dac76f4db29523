// Player profiles: the profile record with its progress, the ".profile"
// file, and choosing, creating, renaming and deleting profiles.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/controls.h"

constexpr int kProgressLevels = 100;
// The most level sets a profile records progress in.
constexpr size_t kMaxProgressSets = 20000;

// A profile's progress in one level set: per level index the version of the
// level when it was completed, 0 when not completed.
class TProfileSet {
 public:
  std::string name;  // the set's filename
  std::array<int, kProgressLevels> played{};
};

class TProfile {
 public:
  std::string name;
  int autoplay = 0;
  int controller = 0;
  int controllerConfig[kDevices][kControls] = {};
  std::optional<std::vector<std::shared_ptr<TProfileSet>>> setList;
  int dev = 0;
  // The profile's file in the profile folder, without ".profile": the file
  // it was read from, else ProfileFileName(name). Each profile owns its own.
  std::string fileName;

  int MaxLevel();
  int AddLevel(int levelIndex);
  std::shared_ptr<TProfileSet> FindSet();

  static int count;
  static std::optional<std::vector<std::shared_ptr<TProfile>>> profileList;

  // Reads every profile file and makes one profile current. Always 0.
  static int Init();
  static std::vector<std::string> ObtainNameList();
  // 1 when the profile of exactly that name is current (found or created);
  // 0 when only a name differing in letter case exists, or when a new
  // profile would share another's file name or hold a control character.
  static int Load(const std::string& name);
  // As Load, but a stored profile whose name differs only in letter case is
  // chosen by its stored name (for the "[last_profile]" entry).
  static int LoadAnyCase(const std::string& name);
  static int Store();
  // Writes every profile; false when any could not be written (its old
  // file stays as it was).
  static bool Save();
  // Stores the settings in use into the current profile and writes it
  // alone; true when written, and when there is no current profile.
  static bool SaveCurrent();
  // Writes one profile to its file; false on failure (old file kept).
  static bool SaveProfile(TProfile& p);
  // The text of a profile's file (draws from the shared generator when the
  // profile has progress).
  static std::string FileText(const TProfile& p);
  static std::shared_ptr<TProfile> LoadProfile(const std::string& fileName);
  static int Kill(const std::string& name);
  // 1 when renamed (or no profile has that name); 0 when refused because the
  // new name would share another profile's file or holds a control character.
  static int Rename(const std::string& oldName, const std::string& newName);
  static int Present(const std::string& name);
};

extern std::shared_ptr<TProfile> profile;  // the current profile, or null
extern int autoPlay;                       // the auto-play setting in use

// The characters of text that may appear in a file name.
std::string StripSymbols(const std::string& text);
// The profile file name without folder and ".profile": StripSymbols of the
// name, at most 64 characters, "Player" when nothing is left.
std::string ProfileFileName(const std::string& name);
// The developer access code: BRIMVALE_DEVCODE, 58046 when unset.
int DeveloperCode();
