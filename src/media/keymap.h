// Keyboard layouts: the display names of the key codes.
#pragma once
#include <array>
#include <memory>
#include <string>

class TKeymap {
 public:
  static constexpr int kKeyNames = 255;
  static constexpr int kMaxLayouts = 32;

  std::array<std::string, kKeyNames> names{};
  std::string country;
  int countryID = 0;
  std::string location;
  std::string filename;

  int LoadConfig(const std::string& layout);

  static std::shared_ptr<TKeymap> map;
  static std::array<std::string, kMaxLayouts> list;
  static int count;

  static int Init();  // 1 on success
  static void SaveConfig();
  static std::string GetKeyName(int key);
};
