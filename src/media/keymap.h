// Keyboard layouts: the display names of the key codes. The layouts are the
// ".keymap" files of one folder (pairs of lines: decimal key code, key
// name). The chosen one is named by the first line of "Key Maps/config" in
// the user-data folder, or, while that file is missing, by the layout
// folder's own "config".
#pragma once
#include <array>
#include <memory>
#include <string>

class TKeymap {
 public:
  static constexpr int kKeyNames = 255;  // codes 0 to 254
  static constexpr int kMaxLayouts = 32;
  static constexpr const char* kDefaultLayout = "United Kingdom";

  std::array<std::string, kKeyNames> names{};  // "" where the layout names no key
  std::string country;   // the loaded layout's name (its file name without extension)
  int countryID = 0;     // its place in list (0 when it is not listed)
  std::string location;  // the layout folder, absolute, no trailing "/"
  std::string filename;  // the layout file last looked for

  // Loads a layout into this instance; 1 on success. A name must be one of
  // the listed layouts or the default one. An empty name takes the chosen
  // layout (the default one when no choice file is there); when the choice
  // is empty or names a layout that is not there, the default layout and
  // then the first listed one are tried. On failure nothing of the loaded
  // layout changes.
  int LoadConfig(const std::string& layout);

  static std::shared_ptr<TKeymap> map;  // the current layout, null before Init
  static std::array<std::string, kMaxLayouts> list;
  static int count;

  // Lists the layouts of the current directory + KM_mapFolder (the first 32
  // the listing gives) and loads the chosen one; 1 on success.
  static int Init();
  // Writes the user-data folder's "Key Maps/config" with the current
  // layout's name (mode 0666), making the folder when needed. False when
  // it could not be written (the old file stays); true also when there is
  // no layout to name.
  static bool SaveConfig();
  // The user-data folder's "Key Maps", where SaveConfig writes; "" before
  // the user-data folder is known.
  static std::string ChoiceFolder();
  // "" for a code the layout does not name or outside 0 to 254.
  static std::string GetKeyName(int key);

 private:
  bool Usable(const std::string& name) const;
  int LoadLayout(const std::string& name);
};
