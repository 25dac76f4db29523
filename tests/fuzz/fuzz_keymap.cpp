// Keyboard layouts: the names a layout file gives, written back as pairs of
// lines, read again to the same names.
#include <filesystem>
#include <string>

#include "core/paths.h"
#include "fuzz_support.h"
#include "media/keymap.h"
#include "platform/files.h"

namespace {

void Load(const uint8_t* data, size_t size) {
  bvfuzz::WriteFile(bvfuzz::Scratch() + "Layouts/United Kingdom.keymap", data, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The layout folder is found below the working directory, which stays
  // where the fuzzer was started (it writes its findings there).
  static const bool ready = [] {
    platform::CreateDir(bvfuzz::Scratch() + "Layouts");
    KM_mapFolder = std::string("/").append(
        std::filesystem::relative(bvfuzz::Scratch() + "Layouts", platform::CurrentDir()).string());
    return true;
  }();
  (void)ready;
  Load(data, size);
  TKeymap::map.reset();
  if (TKeymap::Init() != 1) return 0;
  const auto names = TKeymap::map->names;
  std::string text;
  for (int code = 0; code < TKeymap::kKeyNames; ++code) {
    if (names[size_t(code)].empty()) continue;
    text.append(std::to_string(code)).append("\r\n").append(names[size_t(code)]).append("\r\n");
  }
  Load(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  TKeymap::map.reset();
  BV_FUZZ_CHECK(TKeymap::Init() == 1);
  BV_FUZZ_CHECK(TKeymap::map->names == names);
  return 0;
}
